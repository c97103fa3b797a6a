// Drawing-command lines: the code, the numbers (missing or text ones as 0, too many: no
// command), the origin line; and the writer's numbers read back by the reader unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "files/files.h"
#include "numbers.h"
#include "program.h"
#include "store/store.h"
#include "support/test_host.h"

namespace {

// The count is of places between commas, whether or not they hold a number: "PO 1,,3,x4" gives 4,
// with the empty place and x4 both read as 0. A bare code such as ZA still counts one place.
// Digits in front of other characters are kept, so "3cm" reads 3.
TEST(DataLine, ReadsTheCodeAndItsNumbers)
{
    struct Case {
        const char* line;
        const char* command;
        int count;
        std::array<float, 4> first;
    };
    const Case cases[] = {
        {"LI 0,0,10,10", "LI", 4, {0, 0, 10, 10}},
        {"li 1.5,-2,3e2,4\r", "LI", 4, {1.5f, -2, 300, 4}},
        {"CI 5,6", "CI", 2, {5, 6, 0, 0}},                 // a missing radius reads 0
        {"RE a,b,c,d", "RE", 4, {0, 0, 0, 0}},             // text where numbers belong
        {"PO 1,,3,x4", "PO", 4, {1, 0, 3, 0}},
        {"LC 3cm", "LC", 1, {3, 0, 0, 0}},
        {"ZA", "ZA", 1, {0, 0, 0, 0}},
        {"TP 1e39,nan,inf,-1e40", "TP", 4, {0, 0, 0, 0}},  // what the drawing cannot hold reads 0
        {"LI 1,2,3,4,5,6,7,8,9,10", "LI", 10, {1, 2, 3, 4}},
        {"LI 1,2,3,4,5,6,7,8,9,10,11", "", 0, {0, 0, 0, 0}},  // more than 10: skipped
        {"L", "", 0, {0, 0, 0, 0}},
        {"", "", 0, {0, 0, 0, 0}},
    };
    // Four numbers are compared whatever the count is, so places past the count must read 0 too.
    for (const Case& c : cases) {
        const DataLine d = ParseDataLine(c.line);
        EXPECT_EQ(d.command, c.command) << c.line;
        EXPECT_EQ(d.count, c.count) << c.line;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d.numbers[static_cast<std::size_t>(i)], c.first[static_cast<std::size_t>(i)]) << c.line << " #" << i;
        }
    }
    EXPECT_EQ(ParseDataLine("DU mm").text, "mm");
}

// An origin line with no usable numbers is still an origin line, at (0, 0); another command or an
// empty line gives no value at all.
TEST(DataLine, ReadsTheOriginLine)
{
    struct Case {
        const char* line;
        bool origin;
        float x, y;
    };
    const Case cases[] = {
        {"OR 100,50", true, 100, 50},
        {"OR100,50", true, 100, 50},
        {"or -3.5,2", true, -3.5f, 2},
        {"OR", true, 0, 0},
        {"OR x,1e40", true, 0, 0},
        {"LI 0,0,1,1", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<ScriptPoint> o = ParseOriginLine(c.line);
        ASSERT_EQ(o.has_value(), c.origin) << c.line;
        // The rows that expect no origin pass the assertion above with an empty optional, which
        // must not be dereferenced.
        if (o) {
            EXPECT_EQ(o->x, c.x) << c.line;
            EXPECT_EQ(o->y, c.y) << c.line;
        }
    }
}

// Every written command reads back to the values it was written from.
TEST(DrawingCommands, WriterNumbersReadBackUnchanged)
{
    TestHost host;
    Platform sys(host);
    Program p(sys);
    CreateStores(p);
    // Values that short decimals would lose. 16777217 is 2^24 + 1, which a float rounds to
    // 16777216. The comparison treats -0 and 0 as equal, so the sign of zero is not checked.
    const float awkward[] = {0.1f, -1.0f / 3.0f, 12345.678f, 1e-7f, 3e17f, -0.0f, 16777217.0f};
    for (const float v : awkward) {
        ASSERT_TRUE(AddLine(p, v, v, 2 * v, -v, MakePen(4, 204), 1));
    }
    ASSERT_TRUE(AddCircle(p, 0.3f, -7.25f, 1.1f, 1));
    const std::string text = EncodeDrawingCommands(p);
    std::vector<DataLine> lines;
    std::size_t start = 0;
    ASSERT_EQ(text.substr(0, 8), "OR 0,0\r\n");
    // Cutting at the line feed leaves the carriage return on the line, so the parser has to ignore
    // it.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(ParseDataLine(text.substr(start, end - start)));
    }
    int li = 0;
    for (const DataLine& d : lines) {
        if (d.command == "LI") {
            // Counted up before use because the store's first record is at index 1. The file's y
            // has the opposite sign to the store's, hence the minus signs below.
            ++li;
            EXPECT_EQ(d.numbers[0], p.lines.X1[li]);
            EXPECT_EQ(-d.numbers[1], p.lines.Y1[li]);
            EXPECT_EQ(d.numbers[2], p.lines.X2[li]);
            EXPECT_EQ(-d.numbers[3], p.lines.Y2[li]);
        } else if (d.command == "CI") {
            EXPECT_EQ(d.numbers[0], 0.3f);
            EXPECT_EQ(-d.numbers[1], -7.25f);
            EXPECT_EQ(d.numbers[2], 1.1f);
        }
    }
    // Without this count the test would pass if no line command came back.
    EXPECT_EQ(li, 7);
}

// LC and LT are written when the pen differs from the one before, so the second line has neither.
// Hidden records write nothing, not even a pen change.
TEST(DrawingCommands, PenChangesAndHiddenLayersLeftOut)
{
    TestHost host;
    Platform sys(host);
    Program p(sys);
    CreateStores(p);
    // The stroke still comes out in colour 7, not in this colour.
    p.current.CurrentColour = 15;
    AddLine(p, 0, 0, 1, 1, MakePen(15, 0), 1);
    AddLine(p, 0, 0, 2, 2, MakePen(15, 0), 1);
    AddLine(p, 0, 0, 3, 3, MakePen(3, 204), 1);
    AddLine(p, 0, 0, 4, 4, MakePen(3, 0), -2);   // hidden
    AddCircle(p, 5, 5, 1, -2);                   // hidden
    AddTextStroke(p, 0, 0, 6, 6, 1);
    EXPECT_EQ(EncodeDrawingCommands(p),
              "OR 0,0\r\nLC 15\r\nLT 0\r\n"
              "LI 0,0,1,-1\r\nLI 0,0,2,-2\r\n"
              "LC 3\r\nLT 1\r\nLI 0,0,3,-3\r\n"
              "LC 7\r\nLT 0\r\nLI 0,0,6,-6\r\n");
}

}  // namespace
