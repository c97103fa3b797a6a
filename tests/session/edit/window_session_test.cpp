// The window commands through whole sessions: the dialogue of each, what it gives the
// operation, the ways out with Esc, and a screen without a trace of the window outline or
// the rubber line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/records.h"
#include "support/session.h"

namespace {

using Record = std::vector<float>;

// Input and expected result share this shape: the tests compare it directly with what Lines,
// Circles and Strokes read back, so the field order here must match the order in the dump.
struct Drawing {
    std::vector<Record> lines;    // x1, y1, x2, y2 (pen 15, layer 1)
    std::vector<Record> circles;  // cx, cy, radius (layer 1)
    std::vector<Record> strokes;  // x1, y1, x2, y2 (layer 1)
};

// The records go straight into the stores before start-up, with the text store in
// conventional memory; the script starts by drawing them (RD).
SessionOptions WithDrawing(const Drawing& d)
{
    SessionOptions options;
    options.emsPages = 0;
    // The lambda captures the drawing by value because it runs later, inside RunSession, when a
    // drawing passed as a temporary may be gone.
    options.prepare = [d](Program& p) {
        for (const Record& r : d.lines) {
            PutLineRecord(p, r[0], r[1], r[2], r[3], 15, 1);
        }
        for (const Record& c : d.circles) {
            PutCircleRecord(p, c[0], c[1], c[2], 1);
        }
        for (const Record& s : d.strokes) {
            PutStrokeRecord(p, s[0], s[1], s[2], s[3], 1);
        }
    };
    return options;
}

// Keeps the first fields of each dump row and drops the rest. A line row also carries its pen at
// index 4, so a comparison made through Lines says nothing about colour or line type; the WG tests
// read that index themselves.
std::vector<Record> Rows(const nlohmann::json& rows, size_t fields)
{
    std::vector<Record> out;
    for (const nlohmann::json& row : rows) {
        Record r;
        for (size_t f = 0; f < fields; ++f) {
            r.push_back(row[f].get<float>());
        }
        out.push_back(r);
    }
    return out;
}

std::vector<Record> Lines(const Session& s) { return Rows(s.dump["lines"], 4); }
std::vector<Record> Circles(const Session& s) { return Rows(s.dump["circles"], 3); }
// The strokes of the text store are dumped under "text", one row for each stroke.
std::vector<Record> Strokes(const Session& s) { return Rows(s.dump["text"], 4); }

// Differing pixels of the drawing area (inside its frame) between a screenshot the script
// took and the screen at the end.
int DrawingAreaDifference(const Session& s, const std::string& png)
{
    Framebuffer before;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. If the file cannot be read, the failure is recorded and the count that
    // follows means nothing.
    EXPECT_TRUE(ReadPng(s.Path(png), before, error)) << error;
    int differing = 0;
    // The limits leave out the frame and everything beyond it, so prompts and typed answers
    // outside x 1..638, y 15..398 do not count as differences.
    for (int y = 15; y < 399; ++y) {
        for (int x = 1; x < 639; ++x) {
            differing += before.At(x, y) != s.Pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// The window (50, 50)-(300, 200) dragged from either corner; scale 1, so screen pixels are
// drawing units.
const std::string Window = "click left 50 50\nmove 200 120\nclick left 300 200\n";
// Starts at the top right corner and ends at the bottom left, so a command given this string must
// put the corners in order itself before it tests what is inside.
const std::string WindowBackwards = "click left 300 50\nmove 200 120\nclick left 50 200\n";

// Runs each command in a session of its own and compares all records afterwards, in store order:
// the sources first, changed or not, then what the command added. Screen y grows downwards while a
// typed y counts upwards, so 10,5 takes (100, 100) to (110, 95), and 0,-20 moves down by 20.
TEST(WindowSession, EachCommandDoesWhatItWasGiven)
{
    struct Case {
        const char* what;
        Drawing drawing;
        std::string script;  // after the window
        std::vector<Record> lines, circles;
    };
    // The line and the circle's centre both lie inside the window. The mirror case turns x into
    // 250 - x: the centre goes from 200 to 50, and the line comes back as (100, 120)-(150, 100),
    // with its left end first.
    const Drawing one{{{100, 100, 150, 120}}, {{200, 150, 10}}, {}};
    // In the WX case each copy is joined to the source and not to the copy before it: the second
    // copy, at y + 40, gets (100, 140)-(100, 100). In the RC case 3 copies and the source share
    // the full circle, so the step is 360 / 4 = 90 degrees, and the bare Enter accepts the 360. In
    // the WS case the end at (400, 100) is outside the window and stays put.
    const Case cases[] = {
        {"WC by click, 3 copies", one, "click left 100 100\nmove 110 100\nclick left 120 100\ntype 3\nkey enter\n",
         {{100, 100, 150, 120}, {120, 100, 170, 120}, {140, 100, 190, 120}, {160, 100, 210, 120}},
         {{200, 150, 10}, {220, 150, 10}, {240, 150, 10}, {260, 150, 10}}},
        {"WM typed 10,5: right and up", one, "click left 100 100\ntype 10,5\nkey enter\n",
         {{110, 95, 160, 115}}, {{210, 145, 10}}},
        {"WM reference snapped to the nearest end", one, "click right 148 118\nclick left 160 120\n",
         {{110, 100, 160, 120}}, {{210, 150, 10}}},
        {"WR in x = 125", one, "click left 100 100\nclick left 150 100\n",
         {{100, 100, 150, 120}, {100, 120, 150, 100}}, {{200, 150, 10}, {50, 150, 10}}},
        {"WX twice, joined to the source", {{{100, 100, 150, 120}}, {}, {}},
         "click left 100 100\ntype 0,-20\nkey enter\ntype 2\nkey enter\n",
         {{100, 100, 150, 120}, {100, 120, 150, 140}, {100, 120, 100, 100}, {150, 140, 150, 120},
          {100, 140, 150, 160}, {100, 140, 100, 100}, {150, 160, 150, 120}},
         {}},
        {"WZ x 2, y 0 (as x)", one, "click left 100 100\ntype 2\nkey enter\ntype 0\nkey enter\n",
         {{100, 100, 200, 140}}, {{300, 200, 20}}},
        {"WS around one end", {{{100, 100, 400, 100}}, {}, {}}, "click left 100 100\nclick left 110 90\n",
         {{110, 90, 400, 100}}, {}},
        {"RC 3 copies over 360", {{{110, 100, 120, 110}}, {}, {}},
         "click left 100 100\ntype 3\nkey enter\nkey enter\n",
         {{110, 100, 120, 110}, {100, 90, 110, 80}, {80, 90, 90, 100}, {90, 120, 100, 110}}, {}},
    };
    // Matched to the cases by position. A case added or moved above needs its code at the same
    // index here, or it runs under the wrong command; with fewer codes than cases the lookup would
    // run off the end of the array.
    const char* codes[] = {"WC", "WM", "WM", "WR", "WX", "WZ", "WS", "RC"};
    int k = 0;
    for (const Case& c : cases) {
        // RD puts the prepared records on the screen first; the code then starts the command, the
        // window answers its first two questions and the case's script answers the rest.
        Session s = RunSession("type RD\ntype " + std::string(codes[k++]) + "\n" + Window + c.script, WithDrawing(c.drawing));
        ASSERT_EQ(s.status, 0) << c.what << ": " << s.failure;
        const std::vector<Record> lines = Lines(s);
        // Fatal, because the loop below indexes the expected lines by the position of the actual
        // ones.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
        for (size_t i = 0; i < lines.size(); ++i) {
            for (int f = 0; f < 4; ++f) {
                // Rotated ends go through sines and cosines, so they are compared with a
                // tolerance. The circles below are compared exactly, which works because the one
                // rotating case has none.
                EXPECT_NEAR(lines[i][f], c.lines[i][f], 1e-3f) << c.what << ": line " << i + 1 << " field " << f;
            }
        }
        EXPECT_EQ(Circles(s), c.circles) << c.what;
        EXPECT_TRUE(s.dump["drawing_changed"].get<bool>()) << c.what;
    }
}

// The window edge decides: a line that ends on it is not taken, except by the rotation,
// whose test counts the edge as inside.
TEST(WindowSession, ALineEndingOnTheEdgeIsTakenOnlyByTheRotation)
{
    // The window's right edge is x = 300, so the first end is well inside and the second lies
    // exactly on the edge.
    const Drawing edge{{{100, 100, 300, 100}}, {}, {}};
    struct Case {
        const char* code;
        std::string script;
        bool changed;
    };
    // Each script answers every question of its command, with a move, factor or angle that would
    // visibly change the line if it were taken. An unchanged line therefore means that the window
    // test left it out, not that the command was cut short.
    const Case cases[] = {
        {"WE", "", false},
        {"WC", "click left 100 100\nclick left 100 120\ntype 1\nkey enter\n", false},
        {"WM", "click left 100 100\nclick left 100 120\n", false},
        {"WZ", "click left 100 100\ntype 2\nkey enter\nkey enter\n", false},
        {"RC", "click left 100 100\ntype 1\nkey enter\ntype 90\nkey enter\n", false},
        {"WO", "click left 100 100\ntype 90\nkey enter\n", true},
    };
    for (const Case& c : cases) {
        Session s = RunSession("type RD\ntype " + std::string(c.code) + "\n" + Window + c.script, WithDrawing(edge));
        ASSERT_EQ(s.status, 0) << c.code << ": " << s.failure;
        const std::vector<Record> unchanged{{100, 100, 300, 100}};
        // Compares two truths: whether the stored line differs from the one put in, and whether
        // this command should have changed it.
        EXPECT_EQ(Lines(s) != unchanged, c.changed) << c.code;
    }
    // The loop shows that WO changes the line; this run checks where it goes. The end (300, 100)
    // is 200 to the right of the centre, and 90 degrees turns that into 200 upwards, so y = 100 -
    // 200 = -100. The record keeps this value although it is off the screen.
    Session wo = RunSession("type RD\ntype WO\n" + Window + "click left 100 100\ntype 90\nkey enter\n", WithDrawing(edge));
    // Fatal, so that the index 0 below is valid.
    ASSERT_EQ(Lines(wo).size(), 1u);
    EXPECT_NEAR(Lines(wo)[0][2], 100.0f, 1e-3f) << "(300, 100) turned up the screen about (100, 100)";
    EXPECT_NEAR(Lines(wo)[0][3], -100.0f, 1e-3f);
}

TEST(WindowSession, EraseWindowRemovesLinesCirclesAndText)
{
    // Each store holds something inside the window and something to the right of it. The circle of
    // radius 80 about (200, 150) reaches down to y = 230, past the window's lower edge at 200, and
    // so shows that the centre decides and not the outline.
    const Drawing d{{{100, 100, 150, 100}, {400, 100, 450, 100}, {120, 150, 130, 160}},
                    {{200, 150, 80}, {500, 150, 5}},
                    {{110, 60, 100, 70}, {410, 60, 420, 70}, {60, 190, 70, 180}}};
    // Given the backwards window, so that erasing is tested with the corners in the other order
    // too; WE below gets the forward one.
    Session ew = RunSession("type RD\ntype EW\n" + WindowBackwards, WithDrawing(d));
    ASSERT_EQ(ew.status, 0) << ew.failure;
    EXPECT_EQ(Lines(ew), (std::vector<Record>{{400, 100, 450, 100}}));
    EXPECT_EQ(Circles(ew), (std::vector<Record>{{500, 150, 5}})) << "the big circle's centre is inside";
    EXPECT_EQ(Strokes(ew), (std::vector<Record>{{410, 60, 420, 70}}));
    // A point halfway along the erased line (100, 100)-(150, 100), where nothing else is drawn.
    EXPECT_EQ(ew.Pixel(125, 100), 0) << "erased from the screen";

    Session we = RunSession("type RD\ntype WE\n" + Window, WithDrawing(d));
    ASSERT_EQ(we.status, 0) << we.failure;
    EXPECT_EQ(Lines(we), (std::vector<Record>{{400, 100, 450, 100}}));
    EXPECT_EQ(Strokes(we).size(), 3u) << "WE leaves the text";
    // The stores must end with the capacities they had at start-up, whatever the command did with
    // them while it ran.
    EXPECT_EQ(we.dump["text_capacity"], InitialTextCapacity);
    EXPECT_EQ(we.dump["line_capacity"], InitialLineCapacity);
}

// The text pass runs with the strokes swapped in from expanded memory as well.
TEST(WindowSession, TextInExpandedMemoryIsCopiedAndTheLinesComeBack)
{
    // Uses the default options instead of WithDrawing, which would turn expanded memory off. The
    // line is therefore drawn by the script: two clicks for its ends and the middle button to
    // finish.
    Session s = RunSession("type RD\nclick left 100 100\nclick left 150 100\nclick middle\n"
                           "type WC\n" + Window + "click left 100 100\nclick left 100 120\ntype 2\nkey enter\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    // Without this the test could pass with the text in conventional memory and say nothing about
    // the swap.
    ASSERT_TRUE(s.dump["expanded_text"].get<bool>());
    // The offset from (100, 100) to (100, 120) is 20 down, so the two copies lie at y = 120 and
    // 140. The source must still be the first record once the text pass is over.
    EXPECT_EQ(Lines(s), (std::vector<Record>{{100, 100, 150, 100}, {100, 120, 150, 120}, {100, 140, 150, 140}}));
    EXPECT_EQ(s.dump["text_count"], 0);
    EXPECT_EQ(s.dump["line_capacity"], InitialLineCapacity);
}

// Esc at any step leaves the drawing and the screen as they were: the rubber rectangle, the
// outline and the rubber line all go.
TEST(WindowSession, EscAtEveryStepLeavesNoTrace)
{
    // The long line (60, 60)-(290, 190) runs through most of the window, so the rubber lines and
    // outlines are drawn over existing pixels. Taking them away must bring those pixels back and
    // not just blank them.
    const Drawing d{{{100, 100, 150, 120}, {60, 60, 290, 190}}, {{200, 150, 10}}, {{110, 60, 100, 70}}};
    // The picture is taken after the redraw and before the command starts, so it is the screen
    // that Esc has to restore.
    const std::string before = "type RD\nscreenshot before.png\n";
    struct Case {
        const char* step;
        std::string script;
    };
    // One way out for each question the commands ask. Several scripts move the pointer twice
    // before Esc, so that a rubber shape has been drawn, taken away and drawn again at a new place
    // by the time it must vanish.
    const Case cases[] = {
        {"first corner", "type WC\nmove 80 80\nkey esc\n"},
        {"second corner", "type WC\nclick left 50 50\nmove 200 120\nmove 220 130\nkey esc\n"},
        {"reference point", "type WM\n" + Window + "move 120 110\nkey esc\n"},
        {"destination", "type WM\n" + Window + "click left 100 100\nmove 130 140\nmove 170 110\nkey esc\n"},
        {"typed destination", "type WC\n" + Window + "click left 100 100\nmove 130 140\ntype 1,2\nkey esc\n"},
        {"count", "type WX\n" + Window + "click left 100 100\nmove 130 140\nclick left 170 110\ntype 4\nkey esc\n"},
        {"angle", "type WO\n" + Window + "click left 100 100\ntype 4\nkey esc\n"},
        {"y factor", "type WZ\n" + Window + "click left 100 100\ntype 2\nkey enter\nkey esc\n"},
        {"degrees", "type RC\n" + Window + "click left 100 100\ntype 2\nkey enter\nkey esc\n"},
        {"erase window", "type EW\nclick left 50 50\nmove 120 120\nkey esc\n"},
    };
    for (const Case& c : cases) {
        Session s = RunSession(before + c.script, WithDrawing(d));
        ASSERT_EQ(s.status, 0) << c.step << ": " << s.failure;
        // Whole lists are compared, so a record added, lost or put in another order fails as well
        // as one that moved.
        EXPECT_EQ(Lines(s), d.lines) << c.step;
        EXPECT_EQ(Circles(s), d.circles) << c.step;
        EXPECT_EQ(Strokes(s), d.strokes) << c.step;
        EXPECT_EQ(DrawingAreaDifference(s, "before.png"), 0) << c.step;
    }
}

// After an operation the screen shows what a redraw of the drawing shows: nothing is left of
// the outline or the rubber line (the records do not cross one another).
TEST(WindowSession, AfterAnOperationTheScreenIsTheDrawing)
{
    const Drawing d{{{100, 100, 150, 120}, {400, 300, 450, 320}}, {{200, 150, 10}}, {{110, 60, 100, 70}}};
    // The moves before the last click draw the rubber line at several places. WM carries the line
    // by (20, 140) to (120, 240)-(170, 260), well clear of its old place, so leftovers at either
    // end would show. WE asks nothing after the window.
    const std::string scripts[] = {
        "type WM\n" + Window + "click left 100 100\nmove 130 140\nmove 170 110\nclick left 120 240\n",
        "type WC\n" + WindowBackwards + "click left 100 100\nmove 130 140\nclick left 100 180\ntype 1\nkey enter\n",
        "type WO\n" + Window + "click left 100 100\ntype 180\nkey enter\n",
        "type WE\n" + Window,
    };
    for (const std::string& script : scripts) {
        // The roles are the reverse of the Esc test: the picture holds the screen the command
        // left, and the final RD supplies the correct one to compare it with.
        Session s = RunSession("type RD\n" + script + "screenshot after.png\ntype RD\n", WithDrawing(d));
        ASSERT_EQ(s.status, 0) << script << s.failure;
        EXPECT_EQ(DrawingAreaDifference(s, "after.png"), 0) << script;
    }
}

}  // namespace

namespace {

// WG on a dashed line and a solid one inside and one outside: the colour from the palette
// keeps each line's dashes, the line type keeps its colour; nothing outside changes.
TEST(WindowSession, ChangeGivesTheLinesInsideAColourOrALineType)
{
    SessionOptions options;
    options.emsPages = 0;
    options.prepare = [](Program& p) {
        // The whole part of a pen is the colour and the fraction the line type: 15.204 is colour
        // 15 dashed, 14 is colour 14 solid. The third line lies outside the window as a control.
        PutLineRecord(p, 100, 100, 200, 100, 15.204f, 1);
        PutLineRecord(p, 100, 150, 200, 150, 14, 1);
        PutLineRecord(p, 400, 300, 500, 300, 15, 1);
    };
    struct Case {
        const char* name;
        std::string answer;
        // Expected pens in the order of the records. Colour 4 makes 15.204 into 4.204 and 14 into
        // 4; the dashed type makes 14 into 14.204 and leaves 15.204 as it is.
        float pens[3];
    } const cases[] = {
        {"colour 4 from the palette", "click left 100 120\nclick left 480 49\n", {4.204f, 4, 15}},
        {"dashed, typed", "click right 100 120\ntype 1\nkey enter\n", {15.204f, 14.204f, 15}},
        {"solid, typed after a refused 2", "type 2\nkey enter\ntype 2\nkey enter\ntype 0\nkey enter\n", {15, 14, 15}},
        {"the palette left: the current colour", "click left 100 120\nkey esc\n", {15.204f, 15, 15}},
    };
    for (const Case& c : cases) {
        Session s = RunSession("type RD\ntype WG\n" + Window + "move 100 120\n" + c.answer, options);
        ASSERT_EQ(s.status, 0) << c.name << s.failure;
        ASSERT_EQ(s.dump["line_count"], 3) << c.name;
        for (int i = 0; i < 3; ++i) {
            // Index 4 of a line row is the pen, after the four coordinates.
            EXPECT_FLOAT_EQ(s.dump["lines"][i][4].get<float>(), c.pens[i]) << c.name << " line " << i + 1;
        }
        // A colour picked for the window must not become the colour for new lines.
        EXPECT_EQ(s.dump["current"]["colour"], 15) << c.name;
        // No record here is drawn in colour 7, so a pixel of that colour inside the frame could
        // come from nothing but the outline.
        EXPECT_EQ(s.CountPixels(7, 1, 15, 638, 398), 0) << c.name << ": no outline left";
    }
}

// Leaves WG by Esc at once, and again after a refused answer of 2, which must not have touched the
// pen on the way.
TEST(WindowSession, ChangeLeftWithEscChangesNothing)
{
    SessionOptions options;
    options.prepare = [](Program& p) { PutLineRecord(p, 100, 100, 200, 100, 15, 1); };
    for (const std::string& out : {std::string("key esc\n"), std::string("type 2\nkey enter\nkey esc\n")}) {
        Session s = RunSession("type RD\ntype WG\n" + Window + out, options);
        EXPECT_FLOAT_EQ(s.dump["lines"][0][4].get<float>(), 15) << out;
        EXPECT_EQ(s.CountPixels(7, 1, 15, 638, 398), 0) << out;
    }
}

}  // namespace
