// The start in a folder where an ended run kept its unsaved drawing says so on the prompt lines.
#include <gtest/gtest.h>

#include "support/session.h"
#include "unit/files/drawing_bytes.h"

TEST(RecoverySession, TheStartPointsOutAKeptDrawing)
{
    struct Case {
        const char* file;
        bool noticed;
    };
    const Case cases[] = {{"HOUSE.DWG.recovered", true}, {"HOUSE.DWG", false}, {"HOUSE.DWG.new", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SessionOptions options;
        options.files[c.file] = DrawingFixture("complete.dwg");
        Session s = RunSession("click left 100 100\nclick left 200 100\nclick middle\n", options);
        EXPECT_EQ(s.Traced("DrawText \"Recovered drawing kept in\" 10 418 0 15"), c.noticed);
        EXPECT_EQ(s.Traced(std::string("DrawText \"") + c.file + "\" 10 426 0 15"), c.noticed);
        EXPECT_EQ(s.dump["line_count"], 1);  // the notice is no obstacle to drawing
    }
}
