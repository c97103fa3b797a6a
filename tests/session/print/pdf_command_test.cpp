// PF: the drawing as NAME.PDF beside it, through the save-name dialogue.
#include <gtest/gtest.h>

#include "store/store.h"
#include "support/session.h"

// The typed lower-case "plan" must come out as PLAN.PDF. The two records put in by the prepare
// hook give the print something to draw and leave the drawing marked as changed.
TEST(PdfCommand, WritesNamePdfBesideTheDrawingAndSaysSo)
{
    SessionOptions options;
    options.prepare = [](Program& p) {
        AddLine(p, 10, 10, 300, 200, 12.204f, 1);
        AddCircle(p, 150, 100, 40, 1);
    };
    Session s = RunSession("type PF\ntype plan\nkey enter\nwait 2\n", options);
    const std::string pdf = s.ReadFile("PLAN.PDF");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    EXPECT_TRUE(s.Traced("DrawText \"Written (PLAN.PDF)\" 10 418 0 15"));
    EXPECT_TRUE(s.Traced("DrawText \"Written (PLAN.PDF)\" 10 418 0 0"));   // and gone again
    EXPECT_EQ(s.dump["line_count"], 1);
    EXPECT_EQ(s.dump["drawing_changed"], true);   // a print is no save
}

TEST(PdfCommand, EscInTheNameWritesNothing)
{
    Session s = RunSession("type PF\ntype plan\nkey esc\n");
    // Both spellings are checked because on a case-sensitive file system they are two different
    // files.
    EXPECT_FALSE(std::filesystem::exists(s.Path("PLAN.PDF")));
    EXPECT_FALSE(std::filesystem::exists(s.Path("plan.PDF")));
}
