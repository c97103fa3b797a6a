// The state dump: records slot by slot, reals that read back exactly, stores under their own names.
#include <gtest/gtest.h>

#include "dump.h"
#include "platform/pointer.h"
#include "platform/speaker.h"
#include "store/store.h"
#include "support/session.h"

namespace {

// Sets up a program on a test host, writes values straight into its stores and compares the JSON
// that DumpJson gives with them; no start-up, main loop or script runs. SetLine fills one slot and
// leaves LineCount alone, so a test sets the count itself to decide which slots are records.
// SaveToExpanded hands one column of values to the platform and gives back the handle a store
// needs to find it. Host, platform and program must stay declared in this order, since each is
// built on the one before.
struct Fresh {
    TestHost host;
    std::unique_ptr<Platform> sys = std::make_unique<Platform>(host);
    std::unique_ptr<Program> program = std::make_unique<Program>(*sys);
    Program& p = *program;

    nlohmann::json Dump() const { return nlohmann::json::parse(DumpJson(p)); }
    void SetLine(int i, std::array<float, 6> r)
    {
        LineStore& ls = p.lines;
        ls.X1[i] = r[0];
        ls.Y1[i] = r[1];
        ls.X2[i] = r[2];
        ls.Y2[i] = r[3];
        ls.Pen[i] = r[4];
        ls.Layer[i] = r[5];
    }
    int SaveToExpanded(std::vector<float> data)
    {
        int handle = sys->ems.nextHandle++;
        sys->ems.handles[handle].data = std::move(data);
        return handle;
    }
};

std::vector<float> Floats(const nlohmann::json& row)
{
    std::vector<float> out;
    for (const nlohmann::json& v : row) {
        out.push_back(v.get<float>());
    }
    return out;
}

} // namespace

TEST(Dump, RealsReadBackAsTheSameSinglePrecisionValues)
{
    // One third has no finite binary form, 3.4e38 lies just under the largest float, and 16777217
    // is 2^24 + 1, which the literal already rounds to 16777216.
    const float values[] = {0.1f, 1.0f / 3.0f, 15.204f, 123456.79f, 1e-7f, 3.4e38f, -2.5f, 16777217.0f, 7.0f};
    Fresh f;
    for (float v : values) {
        f.p.view.ViewScale = v;
        std::string text = DumpJson(f.p);
        nlohmann::json d = nlohmann::json::parse(text);
        EXPECT_EQ(d["view"]["scale"].get<float>(), v) << v;
    }
    f.p.view.ViewScale = 0.1f;
    f.p.lines.LineCount = 1;
    f.SetLine(1, {7, 2.5f, 15.204f, 0, 15.204f, 1});
    std::string text = DumpJson(f.p);
    // The text itself is searched, because parsing would hide surplus digits: 0.1f widened to
    // double could print as 0.10000000149011612 and still read back. The comma marks the end of
    // the number.
    EXPECT_NE(text.find("\"scale\": 0.1,"), std::string::npos);
    EXPECT_NE(text.find("[7, 2.5, 15.204, 0, 15.204, 1]"), std::string::npos) << text.substr(0, 300);
}

TEST(Dump, ListsRecordsFromSlotOneAndTheSlotAfter)
{
    Fresh f;
    f.p.lines.LineCount = 2;
    f.SetLine(1, {1, 2, 3, 4, 15, 1});
    f.SetLine(2, {5, 6, 7, 8, 4.204f, -3});
    f.SetLine(3, {9, 9, 9, 9, 2, 1});  // an erased line, kept for unerase
    f.p.text.TextCount = 1;
    f.p.text.X1[1] = 0.5f;
    f.p.text.Layer[1] = 2;
    f.p.circles.CircleCount = 1;
    f.p.circles.CentreX[1] = 10;
    f.p.circles.Radius[1] = 4;
    f.p.circles.Layer[1] = -2;
    nlohmann::json d = f.Dump();
    ASSERT_EQ(d["lines"].size(), 2u);
    EXPECT_EQ(Floats(d["lines"][1]), (std::vector<float>{5, 6, 7, 8, 4.204f, -3}));
    EXPECT_EQ(Floats(d["line_after"]), (std::vector<float>{9, 9, 9, 9, 2, 1}));
    EXPECT_EQ(Floats(d["text"][0]), (std::vector<float>{0.5f, 0, 0, 0, 2}));
    EXPECT_EQ(Floats(d["circles"][0]), (std::vector<float>{10, 0, 4, -2}));
    EXPECT_EQ(d["circle_count"], 1);

    // With the count at capacity no slot follows the last record, so the dump must give null and
    // not read on.
    f.p.lines.LineCount = f.p.lines.LineCapacity;
    EXPECT_TRUE(f.Dump()["line_after"].is_null());
}

TEST(Dump, BlocksListTheirLinesFromTheBottomSlot)
{
    Fresh f;
    int top = f.p.lines.LineCapacity;
    f.SetLine(top, {1, 1, 2, 2, 15, 1});
    f.SetLine(top - 1, {3, 3, 4, 4, 14, 1});
    f.SetLine(top - 2, {5, 5, 6, 6, 13, 1});
    // Block lines sit at the high end of the line store: DOOR takes the top two slots and WIN the
    // one below. LineCount stays 0, so they are found by the block's own slot numbers.
    f.p.blocks.blocks.push_back({"DOOR", top, top - 1});
    f.p.blocks.blocks.push_back({"WIN", top - 2, top - 2});
    nlohmann::json d = f.Dump();
    ASSERT_EQ(d["blocks"].size(), 2u);
    EXPECT_EQ(d["blocks"][0]["name"], "DOOR");
    EXPECT_EQ(d["blocks"][0]["top"], top);
    EXPECT_EQ(d["blocks"][0]["bottom"], top - 1);
    ASSERT_EQ(d["blocks"][0]["lines"].size(), 2u);
    EXPECT_EQ(Floats(d["blocks"][0]["lines"][0]), (std::vector<float>{3, 3, 4, 4, 14}));
    EXPECT_EQ(Floats(d["blocks"][0]["lines"][1]), (std::vector<float>{1, 1, 2, 2, 15}));
    EXPECT_EQ(Floats(d["blocks"][1]["lines"][0]), (std::vector<float>{5, 5, 6, 6, 13}));
}

TEST(Dump, TextInExpandedMemoryIsShownAsTheTextStore)
{
    Fresh f;
    TextStore& ts = f.p.text;
    ts.ExpandedText = true;
    ts.TextCount = 2;
    for (int k = 0; k < 5; ++k) {
        // Each handle holds one column, so stroke 1 takes element 0 of all five: 10, 11, 12, 13,
        // 14. The store's own arrays are not filled here and could not give these numbers.
        ts.handles[k] = f.SaveToExpanded({10.0f + k, 20.0f + k});
    }
    nlohmann::json d = f.Dump();
    EXPECT_EQ(d["expanded_text"], true);
    ASSERT_EQ(d["text"].size(), 2u);
    EXPECT_EQ(Floats(d["text"][0]), (std::vector<float>{10, 11, 12, 13, 14}));
    EXPECT_EQ(Floats(d["text"][1]), (std::vector<float>{20, 21, 22, 23, 24}));
}

TEST(Dump, SwappedInStrokesStillShowUnderTheTextStore)
{
    Fresh f;
    TextStore& ts = f.p.text;
    ts.ExpandedText = true;
    ts.swappedIn = true;
    ts.TextCount = 1;
    f.p.lines.LineCount = 1;
    f.SetLine(1, {0.5f, 0.25f, 1, 2, 15, 3});  // the working arrays hold the stroke; Pen keeps the line's
    for (int k = 0; k < 6; ++k) {
        // The handles hold the lines while their arrays are lent to the strokes. Column 4 gets 104
        // and 204, which must not appear: the pen is read from the line array, 15 for slot 1 and 0
        // for slot 2.
        ts.lineHandles[k] = f.SaveToExpanded({100.0f + k, 200.0f + k});
    }
    nlohmann::json d = f.Dump();
    EXPECT_EQ(Floats(d["text"][0]), (std::vector<float>{0.5f, 0.25f, 1, 2, 3}));
    EXPECT_EQ(Floats(d["lines"][0]), (std::vector<float>{100, 101, 102, 103, 15, 105}));
    EXPECT_EQ(Floats(d["line_after"]), (std::vector<float>{200, 201, 202, 203, 0, 205}));
}

TEST(Dump, TextsAreEscaped)
{
    Fresh f;
    f.p.drawing.DrawingName = "A\"B\\C";
    f.p.dimension.Units = std::string("\xF8mm\t");  // a degree sign of the PC's character set
    nlohmann::json d = f.Dump();
    EXPECT_EQ(d["drawing_name"], "A\"B\\C");
    // A lone F8 byte is not valid UTF-8 and would stop the parser, so the dump writes it as the
    // code point of the same number.
    EXPECT_EQ(d["dimension"]["units"], "\u00F8mm\t");
}

TEST(Dump, ShowsThePlatformState)
{
    Fresh f;
    SetPointerRange(*f.sys, AxisVertical, 14, 400);
    // The range is set first, so 450 is held at its upper end, 400; the horizontal range keeps its
    // start value of 0 to 639.
    MovePointer(*f.sys, 30, 450);
    Tone(*f.sys, 2000, 1);
    f.sys->kit.videoMode = 18;
    f.p.loop.PendingX = 1.5f;
    f.p.calculator.Memory[9] = 0.1f;
    nlohmann::json d = f.Dump();
    EXPECT_EQ(d["pointer"], nlohmann::json::parse(R"({"x": 30, "y": 400, "x_range": [0, 639], "y_range": [14, 400]})"));
    EXPECT_EQ(d["tones"], 1);
    EXPECT_EQ(d["video_mode"], 18);
    EXPECT_EQ(Floats(d["pending"]), (std::vector<float>{1.5f, 0}));
    EXPECT_EQ(d["calculator"]["memory"][9].get<float>(), 0.1f);
}

TEST(Dump, ATextPassLeavesEveryStoreUnderItsOwnName)
{
    for (bool expanded : {false, true}) {
        Fresh f;
        Program& p = f.p;
        if (expanded) {
            DetectExpandedMemory(p);
            ASSERT_TRUE(p.text.ExpandedText);
        }
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(AddLine(p, i, i + 0.5f, 10.0f * i, 0.25f, 15.0f - i, i));
        }
        EraseLast(p);  // the third line waits past the count
        SwapTextIn(p);
        ASSERT_TRUE(AddTextStroke(p, 7, 8, 9, 10, 2));
        ASSERT_TRUE(AddTextStroke(p, 0.1f, 0.2f, 0.3f, 0.4f, 3));
        ASSERT_TRUE(AddTextStroke(p, 1, 1, 1, 1, 1));  // counts of 2 and 3 cannot pass for each other
        SwapTextOut(p);
        const std::string before = DumpJson(p);
        BeginTextPass(p);
        EXPECT_EQ(DumpJson(p), before) << (expanded ? "expanded memory" : "conventional memory");
        EndTextPass(p);
        EXPECT_EQ(DumpJson(p), before);
        // Equality alone would also hold for a dump that is wrong in the same way each time, so
        // the contents are checked against the values added above.
        nlohmann::json d = nlohmann::json::parse(before);
        EXPECT_EQ(d["line_count"], 2);
        EXPECT_EQ(d["text_count"], 3);
        EXPECT_EQ(Floats(d["line_after"]), (std::vector<float>{3, 3.5f, 30, 0.25f, 12, 3}));
        EXPECT_EQ(Floats(d["text"][1]), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 3}));
    }
}
