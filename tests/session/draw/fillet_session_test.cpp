// Fillets, chamfers, extending and trimming through whole sessions: which parts of the picked
// lines stay, the chords of a rounded or cut corner, what the screen shows afterwards, and the
// picks that change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/records.h"
#include "support/session.h"

namespace {

using Record = std::vector<float>;

// Takes the two end points of a dumped line row and leaves out the values after them, so a
// comparison with a four-value Record checks position only. The comparison is exact, without a
// tolerance, which works because the expected coordinates in these tests are whole numbers that a
// float holds exactly.
Record Ends(const nlohmann::json& row)
{
    return {row[0].get<float>(), row[1].get<float>(), row[2].get<float>(), row[3].get<float>()};
}

// Records put straight into the store before start-up (the view maps drawing units 1:1 onto
// the screen's pixels), pen 15 on layer 1 unless given.
SessionOptions WithLines(const std::vector<Record>& records, float cornerValue = 0.0f)
{
    SessionOptions options;
    // The lambda is stored in the options and runs after this function has returned, so it keeps
    // its own copies of both arguments. References would dangle, since many tests pass a temporary
    // list of records.
    options.prepare = [records, cornerValue](Program& p) {
        for (const Record& r : records) {
            // The size is checked before r[4] is read, because most records here hold just the
            // four coordinates and reading past them would be undefined.
            PutLineRecord(p, r[0], r[1], r[2], r[3], r.size() > 4 ? r[4] : 15.0f, 1.0f);
        }
        // The sign selects the kind of corner: 5 gives a fillet of radius 5, -5 a chamfer of
        // distance 5, and the default 0 a sharp corner.
        p.draw.CornerValue = cornerValue;
    };
    return options;
}

// The script takes whole pixels, so a fraction is cut off by the cast. The line break at the end
// completes the script step, which is why clicks can be joined with + and followed directly by a
// "key" or "type" step.
std::string Click(float x, float y)
{
    return "click left " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) + "\n";
}

// Counts this one beep in the trace. The tests below expect it once when two picked lines have no
// crossing, and not at all when the user simply ends the command.
int Tones(const Session& s)
{
    return static_cast<int>(s.TraceWith("Tone 2000 2").size());
}

// A horizontal line (100, 200)-(300, 200) and a vertical one (250, 100)-(250, 300) crossing
// at (250, 200).
const std::vector<Record> Cross = {{100, 200, 300, 200}, {250, 100, 250, 300}};

}  // namespace

// The corner value stays 0, so both lines are only cut at (250, 200). The side of the crossing on
// which a line was clicked decides what stays: a click at x 280 keeps 250 to 300 of the horizontal
// line, a click at y 150 keeps 100 to 200 of the vertical one. Y grows downwards, so "above" means
// the smaller y.
TEST(FilletSession, ASharpCornerKeepsThePickedPartOfEachLine)
{
    struct Case {
        const char* picks;
        float hx, hy, vx, vy;
        Record horizontal, vertical;
    };
    // The last case clicks one pixel off each line, at y 201 and x 251, and must give the same cut
    // as an exact hit.
    const Case cases[] = {
        {"left and above", 150, 200, 250, 150, {100, 200, 250, 200}, {250, 100, 250, 200}},
        {"left and below", 150, 200, 250, 260, {100, 200, 250, 200}, {250, 200, 250, 300}},
        {"right and above", 280, 200, 250, 150, {250, 200, 300, 200}, {250, 100, 250, 200}},
        {"right and below, beside the lines", 280, 201, 251, 260, {250, 200, 300, 200}, {250, 200, 250, 300}},
    };
    for (const Case& c : cases) {
        Session s = RunSession("type FL\n" + Click(c.hx, c.hy) + Click(c.vx, c.vy), WithLines(Cross));
        ASSERT_EQ(s.status, 0) << s.failure;
        // This has to be an ASSERT: the checks after it index rows 0 and 1 of the dump, and a
        // surplus row would mean that chords were added although the corner value is 0.
        ASSERT_EQ(s.dump["line_count"], 2) << c.picks << ": no arc for a sharp corner";
        EXPECT_EQ(Ends(s.dump["lines"][0]), c.horizontal) << c.picks;
        EXPECT_EQ(Ends(s.dump["lines"][1]), c.vertical) << c.picks;
        EXPECT_EQ(s.dump["drawing_changed"], true) << c.picks;
        // The cut-off parts are gone from the screen, the kept parts drawn in their pen.
        const int cutX = c.horizontal[0] == 100 ? 280 : 150;
        // The test point is put on the part that must have gone. If the kept vertical piece starts
        // at y 100 it is the upper one, so y 260 has to be blank; otherwise y 150 has to be.
        const int cutY = c.vertical[1] == 100 ? 260 : 150;
        EXPECT_EQ(s.Pixel(cutX, 200), 0) << c.picks;
        EXPECT_EQ(s.Pixel(250, cutY), 0) << c.picks;
        EXPECT_EQ(s.Pixel(c.horizontal[0] == 100 ? 150 : 280, 200), 15) << c.picks;
        EXPECT_EQ(s.Pixel(250, c.vertical[1] == 100 ? 150 : 260), 15) << c.picks;
        EXPECT_TRUE(s.Traced("DrawText \"Enter Command FL-Fillet\" 10 410 0 0")) << c.picks;
    }
}

// The corner (250, 200) is rounded with radius 5 or cut 5 from it, for a horizontal line left
// of it and a vertical line above it (picked in either order).
TEST(FilletSession, ARadiusRoundsAndAChamferCutsTheCornerOfAHorizontalAndAVerticalLine)
{
    // The chords field is the number of records added behind the two lines: ten for a rounded
    // corner, a single one for a cut corner. They follow in slots 2 and up, while the shortened
    // lines stay in slots 0 and 1.
    struct Case {
        const char* what;
        float cornerValue;
        bool verticalFirst;
        int chords;
        const char* message;
    };
    const Case cases[] = {
        {"fillet", 5, false, 10, "Fillet Radius = 5"},
        {"fillet, vertical picked first", 5, true, 10, "Fillet Radius = 5"},
        {"chamfer", -5, false, 1, "Chamfer distance = 5"},
    };
    for (const Case& c : cases) {
        // Only the order of the clicks changes here. The expected records are the same for both
        // orders, so the chords must run from the vertical line to the horizontal one whichever
        // was picked first.
        const std::string picks = c.verticalFirst ? Click(250, 150) + Click(150, 200) : Click(150, 200) + Click(250, 150);
        Session s = RunSession("type FL\n" + picks, WithLines(Cross, c.cornerValue));
        ASSERT_EQ(s.status, 0) << s.failure;
        ASSERT_EQ(s.dump["line_count"], 2 + c.chords) << c.what;
        EXPECT_EQ(Ends(s.dump["lines"][0]), (Record{100, 200, 245, 200})) << c.what << ": 5 short of the corner";
        EXPECT_EQ(Ends(s.dump["lines"][1]), (Record{250, 100, 250, 195})) << c.what;
        // From the vertical line's end to the horizontal line's end, each chord on from the
        // last, every point 5 from the centre (245, 195).
        const nlohmann::json& lines = s.dump["lines"];
        EXPECT_NEAR(lines[2][0].get<float>(), 250, 1e-3) << c.what;
        EXPECT_NEAR(lines[2][1].get<float>(), 195, 1e-3) << c.what;
        // The last chord sits in slot 1 + chords, which is 11 for the fillet and 2 for the
        // chamfer, where the first and last chord are the same record.
        EXPECT_NEAR(lines[1 + c.chords][2].get<float>(), 245, 1e-3) << c.what;
        EXPECT_NEAR(lines[1 + c.chords][3].get<float>(), 200, 1e-3) << c.what;
        for (int k = 2; k < 2 + c.chords; ++k) {
            const Record r = Ends(lines[k]);
            // Neighbouring chords must share their joint to the last bit, hence the exact
            // comparison; the tolerances are kept for points that come out of a calculation. The
            // first chord has no predecessor, and its start was checked above.
            if (k > 2) {
                EXPECT_EQ(r[0], lines[k - 1][2].get<float>()) << c.what << ", chord " << k - 1;
                EXPECT_EQ(r[1], lines[k - 1][3].get<float>()) << c.what << ", chord " << k - 1;
            }
            // Measuring the end of each chord is enough, as its start is either the end of the one
            // before or the point checked first. The centre is the corner moved by 5 along both
            // kept lines: 250 - 5 and 200 - 5.
            EXPECT_NEAR(std::hypot(r[2] - 245, r[3] - 195), 5, 1e-3) << c.what << ", chord " << k - 1;
            // The distance alone would also accept an arc that takes the long way round the
            // circle. That one would pass through (240, 195), left of the centre, and fail here.
            EXPECT_GE(r[2], 245 - 1e-3) << c.what << ": inside the corner";
            EXPECT_LE(r[3], 200 + 1e-3) << c.what << ": inside the corner";
        }
        // The text stops just before the colour, so the same string finds the message both when it
        // is drawn in 15 and when it is drawn over in 0.
        const std::string shown = std::string("DrawText \"") + c.message + "\" 10 450 0 ";
        EXPECT_TRUE(s.Traced(shown + "15")) << c.what;
        EXPECT_TRUE(s.Traced(shown + "0")) << c.what << ": erased at the end";
        EXPECT_EQ(s.Pixel(40, 450), 0) << c.what << ": the message is gone from the screen";
        EXPECT_EQ(s.Pixel(250, 200), 0) << c.what << ": the sharp corner is gone from the screen";
        // This point and the next lie on the removed ends of the lines, and the new corner misses
        // both: at y 198 the arc is at x 249 and the chamfer at x 247, while at x 248 they are at
        // y 199 and y 197.
        EXPECT_EQ(s.Pixel(250, 198), 0) << c.what;
        EXPECT_EQ(s.Pixel(248, 200), 0) << c.what;
        EXPECT_EQ(s.Pixel(200, 200), 15) << c.what;
    }
}

// With radius 10 the centre lies 10 from both lines, in the quarter between the two kept parts.
// Picking right and below, for example, gives (260, 210). Each line must then end level with the
// centre, which is why centreX and centreY also serve as the expected line ends.
TEST(FilletSession, EachCornerOfTheCrossGetsItsArcInsideIt)
{
    struct Case {
        const char* corner;
        float hx, vy;  // picks: on the horizontal line at x, on the vertical line at y
        float centreX, centreY;
    };
    const Case cases[] = {
        {"left, above", 150, 150, 240, 190},
        {"left, below", 150, 260, 240, 210},
        {"right, above", 280, 150, 260, 190},
        {"right, below", 280, 260, 260, 210},
    };
    for (const Case& c : cases) {
        Session s = RunSession("type FL\n" + Click(c.hx, 200) + Click(250, c.vy), WithLines(Cross, 10));
        ASSERT_EQ(s.status, 0) << s.failure;
        ASSERT_EQ(s.dump["line_count"], 12) << c.corner;
        const nlohmann::json& lines = s.dump["lines"];
        const Record h = Ends(lines[0]), v = Ends(lines[1]);
        // Chooses the end that faces the crossing. The left part of the horizontal line meets it
        // with its second point, the right part with its first; the next line does the same for
        // the vertical line by y.
        const float hEnd = c.hx < 250 ? h[2] : h[0];
        const float vEnd = c.vy < 200 ? v[3] : v[1];
        EXPECT_EQ(hEnd, c.centreX) << c.corner;
        EXPECT_EQ(vEnd, c.centreY) << c.corner;
        EXPECT_NEAR(lines[2][0].get<float>(), 250, 1e-3) << c.corner << ": starts on the vertical line";
        EXPECT_NEAR(lines[2][1].get<float>(), c.centreY, 1e-3) << c.corner;
        EXPECT_NEAR(lines[11][2].get<float>(), c.centreX, 1e-3) << c.corner << ": ends on the horizontal line";
        EXPECT_NEAR(lines[11][3].get<float>(), 200, 1e-3) << c.corner;
        // Slots 2 to 11 hold the ten chords, so slot 6 is the fifth and its end is the halfway
        // point. With equal chords it lies about 2.9 from both lines; an arc going the long way
        // round would put it about 17.1 away and fail the limit of 10.
        const Record mid = Ends(lines[6]);  // the arc's middle bulges towards the corner
        EXPECT_LT(std::abs(mid[2] - 250), 10) << c.corner;
        EXPECT_LT(std::abs(mid[3] - 200), 10) << c.corner;
    }
}

// The lines follow y = x and x + y = 400 and so meet at (200, 200). The first already ends there
// and stays as it is, while the second grows from (220, 180) to the corner. A radius of 5 is set
// on purpose, to show that it adds no chords when neither line is horizontal or vertical.
TEST(FilletSession, TwoSlopedLinesGetASharpCornerWhateverTheRadius)
{
    const std::vector<Record> sloped = {{100, 100, 200, 200}, {300, 100, 220, 180}};
    Session s = RunSession("type FL\n" + Click(150, 150) + Click(260, 140), WithLines(sloped, 5));
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 2) << "no arc";
    EXPECT_EQ(Ends(s.dump["lines"][0]), (Record{100, 100, 200, 200}));
    EXPECT_EQ(Ends(s.dump["lines"][1]), (Record{200, 200, 300, 100})) << "lengthened to the corner, X1 <= X2";
}

// The horizontal line stops 50 short of the vertical one and is carried on to x 250. The corner
// value of 5 would round this corner under FL, so two records and a full-length first line show
// that XT leaves the value out.
TEST(FilletSession, ExtendLengthensTheFirstLineOnlyAndShowsNoValue)
{
    const std::vector<Record> lines = {{100, 200, 200, 200}, {250, 100, 250, 300}};
    Session s = RunSession("type XT\n" + Click(150, 200) + Click(250, 150), WithLines(lines, 5));
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 2);
    EXPECT_EQ(Ends(s.dump["lines"][0]), (Record{100, 200, 250, 200}));
    EXPECT_EQ(Ends(s.dump["lines"][1]), lines[1]) << "the other line is unchanged";
    EXPECT_EQ(s.Pixel(230, 200), 15) << "the new part is drawn";
    // This point is on the far side of the crossing from the click at y 150, the part that FL
    // would have cut away.
    EXPECT_EQ(s.Pixel(250, 280), 15) << "the other line is drawn whole";
    EXPECT_TRUE(s.TraceWith("DrawText \"Fillet").empty());
}

// A short line and a short sloped line: XT brings the picked one to the other's line.
TEST(FilletSession, ExtendMovesTheNearerEndOfALineShortOfTheOther)
{
    struct Case {
        const char* what;
        Record line, other;
        float pickX, pickY;
        Record result;
    };
    // In each case one end lies between the other end and the cutter, and only that end moves. The
    // sloped line keeps its direction: it follows y = x up to x 300 and so arrives at (300, 300),
    // exactly the lower end of its cutter.
    const Case cases[] = {
        {"horizontal, cutter on its left", {200, 150, 300, 150}, {100, 100, 100, 300}, 250, 150, {100, 150, 300, 150}},
        {"vertical, cutter below it", {200, 100, 200, 180}, {100, 250, 300, 250}, 200, 140, {200, 100, 200, 250}},
        {"vertical, cutter above it", {200, 150, 200, 300}, {100, 100, 300, 100}, 200, 250, {200, 100, 200, 300}},
        {"sloped", {100, 100, 150, 150}, {300, 100, 300, 300}, 120, 120, {100, 100, 300, 300}},
    };
    for (const Case& c : cases) {
        // The second click is made at the cutter's first x and its middle y. For a vertical cutter
        // that is its midpoint, such as (100, 200); for a horizontal one it is the left end, such
        // as (100, 250). Both lie on the line.
        Session s = RunSession("type XT\n" + Click(c.pickX, c.pickY) + Click(c.other[0], (c.other[1] + c.other[3]) / 2),
                               WithLines({c.line, c.other}));
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(Ends(s.dump["lines"][0]), c.result) << c.what;
        EXPECT_EQ(Ends(s.dump["lines"][1]), c.other) << c.what;
    }
}

// Two ways of ending without a result are told apart. Lines with the same direction have no
// crossing, and the command beeps once; picking the same line twice or pressing Esc ends it
// silently. In both, the records must stay as they were and the drawing must not count as changed.
TEST(FilletSession, PicksThatCannotMeetBeepOrEndWithoutChange)
{
    struct Case {
        const char* what;
        std::string script;
        std::vector<Record> lines;
        int tones;
    };
    const std::vector<Record> parallel = {{100, 100, 300, 200}, {100, 150, 300, 250}};
    const std::vector<Record> horizontals = {{100, 100, 300, 100}, {100, 200, 300, 200}};
    const std::vector<Record> verticals = {{100, 100, 100, 300}, {200, 100, 200, 300}};
    const Case cases[] = {
        {"FL on parallel sloped lines", "type FL\n" + Click(200, 150) + Click(200, 200), parallel, 1},
        {"XT on two horizontal lines", "type XT\n" + Click(200, 100) + Click(200, 200), horizontals, 1},
        {"FL on two vertical lines", "type FL\n" + Click(100, 200) + Click(200, 200), verticals, 1},
        {"TR on two vertical lines", "type TR\n" + Click(100, 200) + Click(200, 200), verticals, 1},
        {"FL on one line twice", "type FL\n" + Click(100, 200) + Click(100, 250), verticals, 0},
        {"XT ended by Esc", "type XT\n" + Click(100, 200) + "key esc\n", verticals, 0},
        {"TR ended by Esc", "type TR\n" + Click(100, 200) + "key esc\n", verticals, 0},
    };
    for (const Case& c : cases) {
        // The radius of 5 is set so that a wrongly accepted pair would also leave chords, which
        // the line count would show.
        Session s = RunSession(c.script, WithLines(c.lines, 5));
        ASSERT_EQ(s.status, 0) << s.failure;
        ASSERT_EQ(s.dump["line_count"], 2) << c.what;
        EXPECT_EQ(Ends(s.dump["lines"][0]), c.lines[0]) << c.what;
        EXPECT_EQ(Ends(s.dump["lines"][1]), c.lines[1]) << c.what;
        EXPECT_EQ(Tones(s), c.tones) << c.what;
        EXPECT_EQ(s.dump["drawing_changed"], false) << c.what;
        // Both lines are back in their own colour (the first was highlighted).
        const int x0 = static_cast<int>((c.lines[0][0] + c.lines[0][2]) / 2);
        const int y0 = static_cast<int>((c.lines[0][1] + c.lines[0][3]) / 2);
        EXPECT_EQ(s.Pixel(x0, y0), 15) << c.what;
        EXPECT_EQ(s.Pixel(150, 450), 0) << c.what << ": no message left below the prompt";
    }
}

// The line has pen 12 because the highlight itself is drawn in 15; with the usual pen 15 a
// highlight left behind would look just like the restored line.
TEST(FilletSession, HighlightedFirstLineReturnsToItsOwnColour)
{
    Session s = RunSession("type FL\n" + Click(150, 200) + "key esc\n", WithLines({{100, 200, 300, 200, 12}}));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_TRUE(s.Traced("DrawLine 100 200 300 200 15 0")) << "highlighted";
    EXPECT_EQ(s.Pixel(200, 200), 12);
}

TEST(TrimSession, AHorizontalLineAcrossAVerticalCutterKeepsThePickedSide)
{
    struct Case {
        const char* side;
        float pickX;
        Record kept;
    };
    const Case cases[] = {
        {"left", 150, {100, 200, 250, 200}},
        {"right", 280, {250, 200, 300, 200}},
    };
    for (const Case& c : cases) {
        // TR takes the cutting line first and then goes on asking for lines to trim, so the script
        // needs Esc to finish. FL and XT take exactly two picks.
        Session s = RunSession("type TR\n" + Click(250, 150) + Click(c.pickX, 200) + "key esc\n", WithLines(Cross));
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(Ends(s.dump["lines"][0]), c.kept) << c.side;
        EXPECT_EQ(Ends(s.dump["lines"][1]), Cross[1]) << c.side << ": the cutting line stays";
        EXPECT_EQ(s.Pixel(c.pickX < 250 ? 280 : 150, 200), 0) << c.side << ": the cut part is erased";
        EXPECT_EQ(s.Pixel(250, 150), 15) << c.side << ": the cutting line back in its colour";
        EXPECT_TRUE(s.Traced("DrawText \"Object(s) to trim (esc% to exit)\" 10 418 0 14")) << c.side;
    }
}

// A vertical line's ends both lie straight above or below the crossing: the side of the pick
// decides by y.
TEST(TrimSession, AVerticalLineAcrossAHorizontalCutterKeepsThePickedSide)
{
    struct Case {
        const char* side;
        float pickY;
        Record kept;
    };
    const Case cases[] = {
        {"above", 150, {250, 100, 250, 200}},
        {"below", 260, {250, 200, 250, 300}},
    };
    for (const Case& c : cases) {
        const std::vector<Record> lines = {Cross[0], {250, 300, 250, 100}};  // drawn upwards
        Session s = RunSession("type TR\n" + Click(150, 200) + Click(250, c.pickY) + "key esc\n", WithLines(lines));
        ASSERT_EQ(s.status, 0) << s.failure;
        // The kept piece is stored with its smaller y first, although the line was put in from y
        // 300 to y 100.
        EXPECT_EQ(Ends(s.dump["lines"][1]), c.kept) << c.side;
        EXPECT_EQ(Ends(s.dump["lines"][0]), Cross[0]) << c.side;
    }
}

TEST(TrimSession, ManyLinesToOneCutterUntilTheCutterIsPickedAgain)
{
    // A vertical cutter at x 200; a line crossing it, one short of it, one sloped across it.
    const std::vector<Record> lines = {
        {200, 50, 200, 350}, {100, 100, 300, 100}, {100, 200, 150, 200}, {150, 250, 250, 350}, {250, 150, 300, 150}};
    // The picks share one cutter. The sloped line follows y = x + 100, so it is clicked at (170,
    // 270) and cut at (200, 300). The click at (200, 300) then has to find the cutter and end the
    // loop, although the shortened line ends at that very point.
    Session s = RunSession("type TR\n" + Click(200, 60) + Click(280, 100) + Click(120, 200) + Click(170, 270) +
                               Click(200, 300) + Click(280, 150) + "key esc\n",
                           WithLines(lines));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(Ends(s.dump["lines"][0]), lines[0]);
    EXPECT_EQ(Ends(s.dump["lines"][1]), (Record{200, 100, 300, 100})) << "cut back to the picked side";
    EXPECT_EQ(Ends(s.dump["lines"][2]), (Record{100, 200, 200, 200})) << "lengthened";
    EXPECT_EQ(Ends(s.dump["lines"][3]), (Record{150, 250, 200, 300}));
    // This line stops at x 250, short of the cutter. Had the loop still been running, the last
    // click would have lengthened it to x 200.
    EXPECT_EQ(Ends(s.dump["lines"][4]), lines[4]) << "the loop ended when the cutter was picked again";
    EXPECT_EQ(s.dump["command_code"], "");
}

TEST(TrimSession, AFailedCrossingEndsTheCommandAndKeepsWhatWasTrimmed)
{
    const std::vector<Record> lines = {{200, 50, 200, 350}, {100, 100, 300, 100}, {250, 150, 250, 300},
                                       {100, 200, 150, 200}};
    // The third click picks a line parallel to the cutter, which has no crossing. That failure
    // ends the command by itself, so the script has no Esc, and the trim made before it must
    // survive.
    Session s = RunSession("type TR\n" + Click(200, 60) + Click(280, 100) + Click(250, 200) + Click(120, 200),
                           WithLines(lines));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(Tones(s), 1);
    EXPECT_EQ(Ends(s.dump["lines"][1]), (Record{200, 100, 300, 100}));
    EXPECT_EQ(Ends(s.dump["lines"][2]), lines[2]) << "parallel to the cutter: unchanged";
    EXPECT_EQ(Ends(s.dump["lines"][3]), lines[3]) << "the click after the failure is no trim";
    EXPECT_EQ(s.Pixel(250, 250), 15) << "the failed line is still drawn";
}

TEST(CornerValueSession, RadiusAndChamferSetTheValueAndEscKeepsIt)
{
    struct Case {
        const char* what;
        std::string script;
        float value;
    };
    // FR stores the number as typed and CH stores it negated, so one value carries both the size
    // and the kind of corner. Esc during CH leaves the earlier 3 in place. After 1e30 is refused,
    // the 2 is typed without another FR, because the same question is still open.
    const Case cases[] = {
        {"radius", "type FR\ntype 12.5\nkey enter\n", 12.5f},
        {"chamfer", "type CH\ntype 4\nkey enter\n", -4.0f},
        {"radius, then Esc at the chamfer", "type FR\ntype 3\nkey enter\ntype CH\ntype 7\nkey esc\n", 3.0f},
        {"a radius beyond the drawing asked again", "type FR\ntype 1e30\nkey enter\ntype 2\nkey enter\n", 2.0f},
    };
    for (const Case& c : cases) {
        Session s = RunSession(c.script);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["corner_value"].get<float>(), c.value) << c.what;
    }
}

TEST(FilletSession, DuringADoubleLineChainTheCornerStaysSharpAndTheChainGoesOn)
{
    // FL is typed between two points of the double-line chain. Its picks must not become chain
    // points, and the click at (500, 200) must carry on from (500, 100). Two crossing lines and
    // two pairs make six records; rounding with the set value of 10 would have added ten more.
    Session s = RunSession("type DD\nclick left 400 100\nclick left 500 100\ntype FL\n" + Click(150, 200) +
                               Click(250, 150) + "click left 500 200\nclick middle\n",
                           WithLines(Cross, 10));
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 6) << "no arc; the chain's second pair";
    EXPECT_EQ(Ends(s.dump["lines"][0]), (Record{100, 200, 250, 200}));
    EXPECT_EQ(Ends(s.dump["lines"][1]), (Record{250, 100, 250, 200}));
    EXPECT_EQ(Ends(s.dump["lines"][2]), (Record{400, 100, 500, 100})) << "joined to the pair after it";
    EXPECT_EQ(Ends(s.dump["lines"][4]), (Record{500, 100, 500, 200}));
}

TEST(FilletSession, ARunningLineChainEndsBeforeThePicks)
{
    for (const char* code : {"FL", "XT"}) {
        // The first click and the move put up a rubber band from (400, 300). The closing move is
        // there to expose a chain that survived: its band would be drawn again towards (500, 350),
        // through the area counted below.
        Session s = RunSession("click left 400 300\nmove 450 320\ntype " + std::string(code) + "\n" + Click(150, 200) +
                                   Click(250, 150) + "move 500 350\n",
                               WithLines(Cross));
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["click_count"], 0) << code;
        EXPECT_EQ(s.dump["line_count"], 2) << code << ": the picks are no segment";
        // Only the horizontal line is compared, since it ends up the same under both commands,
        // while FL also cuts the vertical line and XT leaves it whole.
        EXPECT_EQ(Ends(s.dump["lines"][0]), (Record{100, 200, 250, 200})) << code;
        EXPECT_EQ(s.CountPixels(7, 400, 300, 450, 320), 0) << code << ": the band is gone";
    }
}
