// Circles, polygons, arcs and curves through whole sessions: what each stores, how its points
// are given (clicks, the right button, typed points and values, commands typed during the
// two-point pick), and that previews and Esc leave the stores and the screen as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/records.h"
#include "support/session.h"

namespace {

using Record = std::vector<float>;

// Keeps the coordinates and drops the pen and layer that follow them in a row.
Record Ends(const nlohmann::json& row)
{
    return {row[0].get<float>(), row[1].get<float>(), row[2].get<float>(), row[3].get<float>()};
}

std::vector<Record> Lines(const Session& s)
{
    std::vector<Record> lines;
    for (const nlohmann::json& row : s.dump["lines"]) {
        lines.push_back(Ends(row));
    }
    return lines;
}

// The fields are centre x, centre y, radius and layer. The index counts from 0 and must be below
// circle_count, so the tests check the count first.
Record Circle(const Session& s, int k)
{
    const nlohmann::json& row = s.dump["circles"][k];
    return {row[0].get<float>(), row[1].get<float>(), row[2].get<float>(), row[3].get<float>()};
}

// The tolerance is an absolute difference and includes its limit. A value that isn't a number
// compares false and so fails the test.
bool Near(float a, float b, float tolerance = 1e-3f)
{
    return std::abs(a - b) <= tolerance;
}

float Distance(float ax, float ay, float bx, float by)
{
    return std::hypot(ax - bx, ay - by);
}

// Each record starts where the one before it ended.
void ExpectChained(const std::vector<Record>& lines, const std::string& what)
{
    // The comparison is exact, so neighbouring records must share the same stored point and not
    // two nearly equal results. An empty list or a single record passes, which is why the callers
    // check the number of records themselves.
    for (size_t k = 1; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k][0], lines[k - 1][2]) << what << " record " << k + 1;
        EXPECT_EQ(lines[k][1], lines[k - 1][3]) << what << " record " << k + 1;
    }
}

// The screen without the prompt box and the status area, where commands may leave text.
int DrawingAreaDifferences(const Session& a, const Session& b)
{
    int differences = 0;
    // Row 399 holds the top of the calculator keypad, which a redraw clears.
    for (int y = 14; y <= 398; ++y) {
        for (int x = 0; x < 640; ++x) {
            differences += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        }
    }
    return differences;
}

// A line across the places the figures below are drawn, so that previews cross it.
void PutCrossingLine(Program& p)
{
    // The line has colour 10, which no figure here uses. A preview that was erased by painting the
    // background would leave gaps in it.
    PutLineRecord(p, 150, 230, 400, 230, 10, 1);
}

}  // namespace

TEST(PolygonSession, FourSidesMakeASquareThreeALevelBottomUnderTheApex)
{
    struct Case {
        int sides;
        std::vector<Record> expected;
    };
    // Centre (200, 200); the radius point (250, 200) puts every vertex 50 away.
    const float h = 50 * std::sqrt(0.5f), s3 = 25 * std::sqrt(3.0f);
    const Case cases[] = {
        {4, {{200 + h, 200 + h, 200 + h, 200 - h}, {200 + h, 200 - h, 200 - h, 200 - h},
             {200 - h, 200 - h, 200 - h, 200 + h}, {200 - h, 200 + h, 200 + h, 200 + h}}},
        {3, {{200 + s3, 225, 200, 150}, {200, 150, 200 - s3, 225}, {200 - s3, 225, 200 + s3, 225}}},
    };
    for (const Case& c : cases) {
        SessionOptions options;
        // A colour and a layer other than the usual ones show that the sides take the current
        // settings.
        options.prepare = [](Program& p) {
            p.current.CurrentColour = 11;
            p.current.CurrentLayer = 4;
        };
        // The move draws a preview of another size before the click. The click supplies just the
        // distance 50: it lies straight right of the centre, yet the square's vertices stay on the
        // diagonals.
        Session s = RunSession("type PO\nclick left 200 200\ntype " + std::to_string(c.sides) +
                                   "\nkey enter\nmove 240 230\nclick left 250 200\n",
                               options);
        ASSERT_EQ(s.status, 0) << s.failure;
        const std::vector<Record> lines = Lines(s);
        ASSERT_EQ(lines.size(), c.expected.size()) << c.sides;
        for (size_t k = 0; k < lines.size(); ++k) {
            for (int e = 0; e < 4; ++e) {
                EXPECT_TRUE(Near(lines[k][e], c.expected[k][e])) << c.sides << " sides, side " << k + 1 << ": "
                                                                 << lines[k][e] << " vs " << c.expected[k][e];
            }
            // Field 4 of a stored line is its pen and field 5 its layer.
            EXPECT_EQ(s.dump["lines"][k][4].get<float>(), 11);
            EXPECT_EQ(s.dump["lines"][k][5].get<float>(), 4);
        }
        ExpectChained(lines, std::to_string(c.sides) + " sides");
        EXPECT_TRUE(s.Traced("DrawText \"Locate center of polygon\" 10 418 0 14"));
        EXPECT_TRUE(s.Traced("DrawText \"Enter radius of polygon \" 10 418 0 14"));
        EXPECT_TRUE(s.Traced("MovePointer 200 200")) << "the pointer goes to the centre for the radius";
        EXPECT_EQ(s.Pixel(200, 200), 0) << "the centre's dot is gone";
        EXPECT_EQ(s.dump["drawing_changed"], true);
        // The store's filling is shown again after the sides are added, and so few lines still
        // round to 0 percent.
        EXPECT_TRUE(s.Traced("DrawText \"lines  0% Text 0%\" 284 420 0 14"));
    }
}

TEST(PolygonSession, TwoSidesOrFewerOrMoreThanAStoreHoldsAreAskedAgain)
{
    // More sides than a store could ever hold are asked again too.
    Session s = RunSession("type PO\nclick left 200 200\ntype 2\nkey enter\ntype 2.4\nkey enter\ntype 1e9\nkey enter\n"
                           "type 5\nkey enter\nclick left 250 200\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["line_count"], 5);
    EXPECT_TRUE(s.Traced("DrawText \"Enter number of sides 2\" 10 418 0 14"));
    int asked = 0;
    for (const std::string& line : s.TraceWith("DrawText \"Enter number of sides \" 10 418 0 14")) {
        // Comparing the whole line leaves out a question that already shows typed digits, such as
        // the one ending in 2 above.
        asked += line == "DrawText \"Enter number of sides \" 10 418 0 14" ? 1 : 0;
    }
    EXPECT_EQ(asked, 4);
}

TEST(PolygonSession, ATypedRadiusIsInDrawingUnits)
{
    SessionOptions options;
    // At scale 2 the screen point (200, 200) is (100, 100) in the drawing. The typed 10 must stay
    // 10 there; read as pixels it would come out as 5.
    options.prepare = [](Program& p) { p.view.ViewScale = 2; };
    Session s = RunSession("type PO\nclick left 200 200\ntype 4\nkey enter\ntype 10\nkey enter\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 4);
    const Record first = Ends(s.dump["lines"][0]);
    // The first vertex is measured from the centre, so the check doesn't depend on how the polygon
    // is turned.
    EXPECT_TRUE(Near(Distance(first[0], first[1], 100, 100), 10)) << "centre (100, 100) in the drawing";
}

TEST(ArcSession, SweepDecidesTheChordsFromTheFirstDirectionCounterClockwise)
{
    struct Case {
        const char* what;
        std::string third;
        size_t chords;
        float sweep;
    };
    // Centre (200, 200), first point to the right of it; the radius point 30 away.
    const Case cases[] = {
        {"the third point in the first point's direction", "click left 260 200\n", 8, 0},
        {"just clockwise of the first", "click left 250 201\n", 80, 358.85f},
        {"straight above", "click left 200 120\n", 16, 90},
        {"to the left", "click left 100 200\n", 24, 180},
        {"below and left", "click left 150 250\n", 40, 225},
    };
    for (const Case& c : cases) {
        // The second and third points give directions only; their distances of 50 to 100 from the
        // centre don't matter. The last click sets the radius to 30, after a move that draws a
        // preview.
        Session s = RunSession("type AR\nclick left 200 200\nclick left 250 200\n" + c.third +
                               "move 220 220\nclick left 230 200\n");
        ASSERT_EQ(s.status, 0) << s.failure;
        const std::vector<Record> lines = Lines(s);
        ASSERT_EQ(lines.size(), c.chords) << c.what;
        ExpectChained(lines, c.what);
        EXPECT_TRUE(Near(lines.front()[0], 230) && Near(lines.front()[1], 200)) << c.what << ": starts at the first direction";
        // Degrees to radians. The sine is subtracted below because the screen's y grows downwards:
        // a sweep of 90 ends at (200, 170).
        const float end = c.sweep * 0.017453292f;
        EXPECT_TRUE(Near(lines.back()[2], 200 + 30 * std::cos(end), 0.05f)) << c.what << ": " << lines.back()[2];
        EXPECT_TRUE(Near(lines.back()[3], 200 - 30 * std::sin(end), 0.05f)) << c.what << ": " << lines.back()[3];
        // With both directions equal the arc has no length, but its eight chords are still stored,
        // each a single point.
        if (c.sweep == 0) {
            for (const Record& r : lines) {
                EXPECT_EQ(r[0], r[2]) << c.what << ": zero-length chords";
                EXPECT_EQ(r[1], r[3]) << c.what;
            }
        }
        EXPECT_TRUE(s.Traced("DrawText \"Locate center point\" 10 418 0 14")) << c.what;
        EXPECT_TRUE(s.Traced("DrawText \"Locate second point\" 10 418 0 14")) << c.what;
        EXPECT_TRUE(s.Traced("DrawText \"Locate third point\" 10 418 0 14")) << c.what;
        EXPECT_TRUE(s.Traced("DrawText \"Enter radius point \" 10 418 0 14")) << c.what;
    }
}

TEST(ArcSession, ATypedRadiusAndTheRightButtonsEndpoint)
{
    struct Case {
        const char* what;
        std::string radius;
        float expected;
    };
    // The right button takes the line's end near the click and not the click itself. From (200,
    // 200) to (260, 280) is 60 across and 80 down, which makes a radius of 100.
    const Case cases[] = {
        {"typed", "type 40\nkey enter\n", 40},
        {"right button: the line's endpoint (260, 280)", "click right 255 270\n", 100},
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.prepare = [](Program& p) { PutLineRecord(p, 260, 280, 500, 380, 15, 1); };
        Session s = RunSession("type AR\nclick left 200 200\nclick left 250 200\nclick left 200 100\n" + c.radius, options);
        ASSERT_EQ(s.status, 0) << s.failure;
        // The prepared line is record 0, so the sixteen chords of the quarter circle start at
        // record 1.
        ASSERT_EQ(s.dump["line_count"], 1 + 16) << c.what;
        const Record first = Ends(s.dump["lines"][1]);
        EXPECT_TRUE(Near(first[0], 200 + c.expected) && Near(first[1], 200)) << c.what << ": " << first[0];
    }
}

TEST(ArcSession, CommandsTypedDuringTheTwoPointPickRunAndThePickGoesOn)
{
    // The midpoint snap gives the centre: the middle of the line, (300, 100).
    SessionOptions options;
    options.prepare = [](Program& p) { PutLineRecord(p, 200, 100, 400, 100, 15, 1); };
    // SM moves the click at (300, 102) to the middle of the line, (300, 100), and RD redraws while
    // the arc still waits for its second point. With radius 20 the quarter circle runs from (320,
    // 100) to (300, 80).
    Session s = RunSession("type AR\ntype SM\nclick left 300 102\ntype RD\nclick left 350 100\nclick left 300 50\n"
                           "type 20\nkey enter\n",
                           options);
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 1 + 16);
    const Record first = Ends(s.dump["lines"][1]);
    EXPECT_TRUE(Near(first[0], 320) && Near(first[1], 100)) << first[0] << ", " << first[1];
    const Record last = Ends(s.dump["lines"][16]);
    EXPECT_TRUE(Near(last[2], 300) && Near(last[3], 80)) << last[2] << ", " << last[3];
    // After RD the arc's command line and the pick's prompt are back.
    const std::vector<std::string> texts = s.TraceWith("DrawText \"");
    int commandLines = 0, prompts = 0;
    for (const std::string& t : texts) {
        commandLines += t == "DrawText \"Enter Command AR-Arc\" 10 410 0 14" ? 1 : 0;
        prompts += t == "DrawText \"Locate second point\" 10 418 0 14" ? 1 : 0;
    }
    EXPECT_GE(commandLines, 2);
    // The prompt is drawn once when the point is first asked for and once after RD. A third
    // drawing would mean the pick had started again.
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(s.dump["command_code"], "");
}

TEST(ArcSession, AClickAfterTheFirstLetterOfACodeBringsTheArcsCommandLineBack)
{
    // The Z is left half typed when the click arrives. The click must still count as the second
    // point, so the result is a full quarter circle of 16 chords.
    Session s = RunSession("type AR\nclick left 200 200\ntype Z\nclick left 250 200\nclick left 200 150\n"
                           "move 240 200\nclick left 230 200\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["line_count"], 16);
    const std::vector<std::string> lines = s.TraceWith("DrawText \"Enter Command ");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DrawText \"Enter Command Z\" 10 410 0 14"), lines.end());
    // After the half-typed code the arc's line is drawn again before the command ends.
    std::vector<std::string> shown;
    for (const std::string& line : lines) {
        // Texts in colour 14 are the ones shown. Erasures in colour 0 are left out, or the last
        // entry could be a line being removed.
        if (line.ends_with(" 14")) {
            shown.push_back(line);
        }
    }
    EXPECT_EQ(shown.back(), "DrawText \"Enter Command AR-Arc\" 10 410 0 14");
}

TEST(ArcSession, PointsTypedDuringThePickCountFromThePointBeforeThem)
{
    // The first point 50 right of the centre, the third 80 up from the first.
    Session s = RunSession("type AR\nclick left 200 200\ntype 50,0\nkey enter\ntype 0,80\nkey enter\n"
                           "move 220 220\nclick left 230 200\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    const std::vector<Record> lines = Lines(s);
    ASSERT_EQ(lines.size(), 16u) << "atan(80 / 50) is between 45 and 90 degrees";
    EXPECT_TRUE(Near(lines.front()[0], 230) && Near(lines.front()[1], 200));
    // Seen from the centre the third point is 50 right and 80 up, a sweep of about 58 degrees.
    const float end = std::atan2(80.0f, 50.0f);
    EXPECT_TRUE(Near(lines.back()[2], 200 + 30 * std::cos(end), 0.05f)) << lines.back()[2];
    EXPECT_TRUE(Near(lines.back()[3], 200 - 30 * std::sin(end), 0.05f)) << lines.back()[3];
    EXPECT_TRUE(s.Traced("DrawText \"x,y 50,0\" 10 418 0 14"));
}

TEST(CircleSession, TheRadiusFromTheClickATypedValueOrThePointerForATypedZero)
{
    struct Case {
        const char* what;
        std::string radius;
        Record circle;
    };
    // Scale 2: the centre click (200, 200) is (100, 100) in the drawing.
    const Case cases[] = {
        {"click", "move 230 240\nclick left 260 280\n", {100, 100, 50, 3}},
        {"typed", "move 230 240\ntype 12.5\nkey enter\n", {100, 100, 12.5f, 3}},
        {"typed 0", "move 230 240\ntype 0\nkey enter\n", {100, 100, 25, 3}},
        {"typed negative", "type -7\nkey enter\n", {100, 100, 7, 3}},
        {"right button", "click right 330 200\n", {100, 100, 60, 3}},  // the endpoint (160, 100)
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.prepare = [](Program& p) {
            p.view.ViewScale = 2;
            p.current.CurrentLayer = 3;
            // The end (160, 100) appears at (320, 100 times 2) on the screen, ten pixels from the
            // right click at (330, 200).
            PutLineRecord(p, 160, 100, 180, 140, 15, 1);
        };
        Session s = RunSession("type CI\nclick left 200 200\n" + c.radius, options);
        ASSERT_EQ(s.status, 0) << s.failure;
        ASSERT_EQ(s.dump["circle_count"], 1) << c.what;
        const Record circle = Circle(s, 0);
        for (int e = 0; e < 4; ++e) {
            EXPECT_TRUE(Near(circle[e], c.circle[e])) << c.what << ": " << circle[e] << " vs " << c.circle[e];
        }
        EXPECT_EQ(s.dump["line_count"], 1) << c.what;
        EXPECT_TRUE(s.Traced("DrawText \"Locate center of circle\" 10 418 0 14"));
        EXPECT_TRUE(s.Traced("DrawText \"Enter radius of circle \" 10 418 0 14"));
        // Back to pixels for looking at the screen: the typed 12.5 gives 25, so the circle's
        // rightmost point is (225, 200).
        const int r = static_cast<int>(std::lround(c.circle[2] * 2));
        EXPECT_EQ(s.Pixel(200 + r, 200), 7) << c.what;
        EXPECT_EQ(s.Pixel(200, 200), 7) << c.what << ": the centre point, as a redraw shows it";
    }
}

TEST(CircleSession, ARunningChainEndsAndItsBandGoesFirst)
{
    // The first two clicks store one line and leave the chain open, with a band from (150, 100) to
    // the pointer at (150, 150). CI must end that chain, or its centre click would add a segment.
    Session s = RunSession("click left 100 100\nclick left 150 100\nmove 150 150\ntype CI\nclick left 300 200\n"
                           "move 310 200\nscreenshot mid.png\nclick left 320 200\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["line_count"], 1);
    EXPECT_EQ(s.dump["circle_count"], 1);
    EXPECT_EQ(s.dump["click_count"], 0);
    Framebuffer during;
    std::string error;
    ASSERT_TRUE(ReadPng(s.Path("mid.png"), during, error)) << error;
    // The point (150, 125) is halfway along the old band. It is looked at in the screenshot
    // because a final redraw could hide a band that stayed during the questions.
    EXPECT_EQ(during.At(150, 125), 0) << "the band from (150, 100) went before the circle's questions";
    EXPECT_EQ(s.CountPixels(7, 140, 101, 160, 160), 0);
}

TEST(CircleSession, ATypedCentreMovesThePointerForTheClick)
{
    // From the anchor (the last chain's start, 100, 100): 50 right and 30 up, then 10 right.
    Session s = RunSession("click left 100 100\nclick middle\ntype CI\ntype 50,30\nkey enter\ntype 10,0\nkey enter\n"
                           "click left\nclick left 160 100\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["circle_count"], 1);
    EXPECT_EQ(Circle(s, 0), (Record{160, 70, 30, 1}));
    // The first typed character appears behind the prompt before the entry is complete.
    EXPECT_TRUE(s.Traced("DrawText \"Locate center of circle 5\" 10 418 0 14"));
}

TEST(CircleSession, ARadiusBeyondSinglePrecisionBeepsAndTheWaitGoesOn)
{
    // A float reaches about 3.4e38, so 1e39 can't be stored. The circle is still waiting
    // afterwards and the click at (240, 200) gives it the radius 40.
    Session s = RunSession("type CI\nclick left 200 200\ntype 1e39\nkey enter\nmove 230 200\nclick left 240 200\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["circle_count"], 1);
    EXPECT_EQ(Circle(s, 0), (Record{200, 200, 40, 1}));
    EXPECT_EQ(s.dump["tones"], 1);
}

TEST(CircleSession, TheThreeHundredthCircleIsRefused)
{
    SessionOptions options;
    // The 298 circles are centred at (5000, 5000), far outside the screen, so they fill the store
    // without lighting a pixel.
    options.prepare = [](Program& p) {
        for (int k = 0; k < 298; ++k) {
            PutCircleRecord(p, 5000, 5000, 1, 1);
        }
    };
    Session s = RunSession("type CI\nclick left 100 100\nclick left 120 100\ntype CI\nclick left 300 100\nclick left 320 100\n",
                           options);
    ASSERT_EQ(s.status, 0) << s.failure;
    // The first CI takes the count to 299 and its circle is record 298. The second CI would be the
    // three hundredth and is refused.
    EXPECT_EQ(s.dump["circle_count"], 299);
    EXPECT_EQ(Circle(s, 298), (Record{100, 100, 20, 1}));
    EXPECT_EQ(s.Pixel(120, 100), 7);
    EXPECT_EQ(s.CountPixels(7, 270, 50, 350, 150), 0) << "the refused circle leaves nothing on the screen";
}

TEST(CurveSession, FortyRecordsThroughTheFirstAndFourthPoints)
{
    SessionOptions options;
    // The line supplies an end at (400, 300) for the right button to find near (395, 310).
    options.prepare = [](Program& p) {
        p.current.CurrentColour = 13;
        p.current.CurrentLineType = 204;
        PutLineRecord(p, 400, 300, 500, 300, 15, 1);
    };
    // The fourth point typed: 100 right of the third and 50 down; the third by the right button.
    Session s = RunSession("type CV\nclick left 100 300\nmove 150 200\nclick left 150 200\nclick right 395 310\n"
                           "type 100,-50\nkey enter\n",
                           options);
    ASSERT_EQ(s.status, 0) << s.failure;
    std::vector<Record> lines = Lines(s);
    ASSERT_EQ(lines.size(), 41u);
    // The prepared line isn't part of the curve and would break the chain check.
    lines.erase(lines.begin());
    ExpectChained(lines, "curve");
    EXPECT_EQ((Record{lines.front()[0], lines.front()[1]}), (Record{100, 300}));
    EXPECT_TRUE(Near(lines.back()[2], 500) && Near(lines.back()[3], 350)) << lines.back()[2] << ", " << lines.back()[3];
    // The pen holds two settings in one number: colour 13 before the decimal point and line type
    // 204 as thousandths after it. The index is 1 because the dump still has the prepared line at
    // 0.
    EXPECT_EQ(s.dump["lines"][1][4].get<float>(), 13.204f);
    for (const char* prompt : {"Locate first point", "Locate second point", "Locate third point", "Locate fourth point"}) {
        EXPECT_TRUE(s.Traced("DrawText \"" + std::string(prompt) + "\" 10 418 0 14")) << prompt;
    }
    EXPECT_GT(s.CountPixels(13, 1, 15, 638, 398), 100);
    EXPECT_EQ(s.CountPixels(7, 1, 15, 638, 398), 0) << "no preview left";
}

TEST(CurveSession, FourEqualPointsStoreFortyZeroLengthRecords)
{
    // The points span no distance at all, yet the number of records doesn't depend on the length:
    // forty are stored, each exactly at (200, 200).
    Session s = RunSession("type CV\nclick left 200 200\nclick left 200 200\nclick left 200 200\nclick left 200 200\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    const std::vector<Record> lines = Lines(s);
    ASSERT_EQ(lines.size(), 40u);
    for (const Record& r : lines) {
        EXPECT_EQ(r, (Record{200, 200, 200, 200}));
    }
}

TEST(FigureSession, PointsTypedTooFarToKeepAreRefusedAtEveryFigurePrompt)
{
    // 1e38 would still fit a float, unlike the 1e39 of the circle test, but a point that far away
    // is refused too. The prompt goes on waiting after the beep, so Esc is needed to end the
    // command.
    const std::string far = "type 1e38,0\nkey enter\nkey esc\n";
    // The clicks decide which prompt receives the far point: the first point or centre of a
    // figure, the arc's second point and the curve's third.
    const char* const scripts[] = {"type CV\n", "type CI\n", "type PO\n", "type AR\n", "type AR\nclick left 200 200\n",
                                   "type CV\nclick left 200 200\nclick left 250 200\n"};
    for (const char* script : scripts) {
        Session s = RunSession(script + far);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["tones"], 1) << script;
        EXPECT_EQ(s.dump["line_count"], 0) << script;
        EXPECT_EQ(s.dump["circle_count"], 0) << script;
    }
}

TEST(FigureSession, EscAtEveryPromptStoresNothingAndLeavesTheScreenAsItWas)
{
    struct Case {
        const char* what;
        std::string script;
    };
    // The moves before Esc put a preview on the screen at the prompts that have one, and several
    // scripts also leave an answer half typed. Both must be cleared.
    const Case cases[] = {
        {"CI centre", "type CI\nmove 200 200\nkey esc\n"},
        {"CI radius", "type CI\nclick left 200 200\nmove 260 240\nkey esc\n"},
        {"CI typed radius", "type CI\nclick left 200 200\nmove 260 240\ntype 12\nkey esc\n"},
        {"PO centre", "type PO\nkey esc\n"},
        {"PO sides", "type PO\nclick left 200 200\nkey esc\n"},
        {"PO typed sides", "type PO\nclick left 200 200\ntype 6\nkey esc\n"},
        {"PO radius", "type PO\nclick left 200 200\ntype 6\nkey enter\nmove 260 250\nmove 270 240\nkey esc\n"},
        {"PO typed radius", "type PO\nclick left 200 200\ntype 6\nkey enter\nmove 260 250\ntype 9\nkey esc\n"},
        {"AR centre", "type AR\nkey esc\n"},
        {"AR first point", "type AR\nclick left 200 200\nkey esc\n"},
        {"AR third point", "type AR\nclick left 200 200\nclick left 250 200\nkey esc\n"},
        {"AR radius", "type AR\nclick left 200 200\nclick left 250 200\nclick left 200 150\nmove 240 260\nkey esc\n"},
        {"AR typed radius",
         "type AR\nclick left 200 200\nclick left 250 200\nclick left 200 150\nmove 240 260\ntype 3\nkey esc\n"},
        {"CV first point", "type CV\nmove 250 250\nkey esc\n"},
        {"CV third point", "type CV\nclick left 100 300\nclick left 150 200\nmove 300 200\nkey esc\n"},
        {"CV fourth point",
         "type CV\nclick left 100 300\nclick left 150 200\nclick left 300 200\nmove 350 320\nkey esc\n"},
        {"CV typed point", "type CV\nclick left 100 300\nmove 350 320\ntype 5,5\nkey esc\n"},
    };
    SessionOptions options;
    options.prepare = PutCrossingLine;
    // The run to compare with has the same prepared line and ends with the same pointer move, so
    // the pointer's place can't account for a difference in the pixels.
    const Session before = RunSession("move 200 300\n", options);
    ASSERT_EQ(before.status, 0) << before.failure;
    for (const Case& c : cases) {
        Session s = RunSession(c.script + "move 200 300\n", options);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["line_count"], 1) << c.what;
        EXPECT_EQ(s.dump["circle_count"], 0) << c.what;
        // Equal to the run without any command, so a preview may not leave a changed value here
        // even though the number of lines is right.
        EXPECT_EQ(s.dump["line_after"], before.dump["line_after"]) << c.what;
        EXPECT_EQ(s.dump["drawing_changed"], false) << c.what;
        EXPECT_EQ(DrawingAreaDifferences(s, before), 0) << c.what;
        // The prompt box may hold other text in colour 14, so the count is compared with the plain
        // run and not with zero.
        EXPECT_EQ(s.CountPixels(14, 1, 401, 279, 478), before.CountPixels(14, 1, 401, 279, 478)) << c.what << ": prompts gone";
    }
}

TEST(FigureSession, PreviewsLeaveNoTraceBesideWhatIsStored)
{
    const char* scripts[] = {
        "type CI\nclick left 200 200\nmove 260 240\nmove 230 210\nclick left 240 200\n",
        "type PO\nclick left 200 200\ntype 5\nkey enter\nmove 260 250\nmove 230 240\nclick left 240 200\n",
        "type AR\nclick left 200 200\nclick left 250 200\nclick left 100 150\nmove 240 260\nmove 200 300\n"
        "click left 260 200\n",
        "type CV\nmove 120 280\nclick left 100 300\nmove 170 180\nclick left 150 200\nmove 310 190\n"
        "click left 300 200\nmove 360 330\nclick left 350 320\n",
    };
    for (const char* script : scripts) {
        Session drawn = RunSession(script);
        // RD paints the drawing again from the stores. If a preview left pixels behind, or its
        // removal cut into the figure, the two screens differ.
        Session redrawn = RunSession(std::string(script) + "type RD\n");
        ASSERT_EQ(drawn.status, 0) << drawn.failure;
        ASSERT_EQ(redrawn.status, 0) << redrawn.failure;
        // Without this, two blank screens would pass. Lines show in colour 15 and circles in 7, so
        // the sum covers the four figures.
        EXPECT_GT(drawn.CountPixels(15, 1, 15, 638, 398) + drawn.CountPixels(7, 1, 15, 638, 398), 50) << script;
        EXPECT_EQ(DrawingAreaDifferences(drawn, redrawn), 0) << script;
    }
}

TEST(FigureSession, TheAltCrosshairShowsInEveryDialogueAndGoes)
{
    std::string settle;
    // Forty short waits instead of one long one give the running dialogue repeated turns in which
    // to draw the crosshair before the screenshot, and to remove it after Alt is let go.
    for (int i = 0; i < 40; ++i) {
        settle += "wait 0.001\n";
    }
    // The pointer moves once more while Alt is held, so the crosshair has to follow it and then be
    // removed from its new place.
    const std::string crosshair = "hold alt\nmove 320 300\n" + settle + "screenshot cross.png\nmove 330 310\nfree alt\n" + settle;
    const struct {
        const char* what;
        std::string before, after;
    } cases[] = {
        {"CI centre", "type CI\n", "click left 200 200\nmove 240 200\nclick left 250 200\n"},
        {"PO radius", "type PO\nclick left 200 200\ntype 4\nkey enter\n", "move 240 200\nclick left 250 200\n"},
        {"AR second point", "type AR\nclick left 200 200\n",
         "click left 250 200\nclick left 200 150\nmove 240 200\nclick left 250 200\n"},
        {"CV third point", "type CV\nclick left 100 300\nclick left 150 200\n", "click left 300 200\nclick left 350 320\n"},
    };
    for (const auto& c : cases) {
        Session crossed = RunSession(c.before + crosshair + c.after);
        Session plain = RunSession(c.before + c.after);
        ASSERT_EQ(crossed.status, 0) << crossed.failure;
        Framebuffer during;
        std::string error;
        ASSERT_TRUE(ReadPng(crossed.Path("cross.png"), during, error)) << error;
        // The crosshair at (320, 300) reaches across the drawing area. One point is taken far
        // along its horizontal line and one near the top of its vertical line, both away from the
        // figures.
        EXPECT_EQ(during.At(10, 300), 7) << c.what;
        EXPECT_EQ(during.At(320, 20), 7) << c.what;
        // The moves made with Alt held may not change what is stored, so the same dialogue without
        // them must give identical records.
        EXPECT_EQ(crossed.dump["lines"], plain.dump["lines"]) << c.what;
        EXPECT_EQ(crossed.dump["circles"], plain.dump["circles"]) << c.what;
        EXPECT_EQ(DrawingAreaDifferences(crossed, plain), 0) << c.what;
    }
}

TEST(FigureSession, AnAbandonedPreviewLeavesTheErasedLineForUnerase)
{
    SessionOptions options;
    // Two different lines let the result show which one came back. ER takes away the last, (30,
    // 300)-(60, 350).
    options.prepare = [](Program& p) {
        PutLineRecord(p, 10, 10, 20, 20, 15, 1);
        PutLineRecord(p, 30, 300, 60, 350, 12, 2);
    };
    // The erased line's record has to survive for UE. The octagon's preview runs between ER and
    // UE, so a preview that wrote its sides into the line store would overwrite that record and UE
    // would bring back a side instead.
    Session s = RunSession("type ER\ntype PO\nclick left 200 200\ntype 8\nkey enter\nmove 260 250\nkey esc\ntype UE\n",
                           options);
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 2);
    EXPECT_EQ(Ends(s.dump["lines"][1]), (Record{30, 300, 60, 350}));
}
