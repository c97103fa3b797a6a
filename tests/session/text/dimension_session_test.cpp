// Measuring and dimensions through whole sessions: the result field, the records of DX, DY,
// DA and AD, the kind two points give, the placement preview, the fit, and the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "../../unit/text/text_fixture.h"
#include "support/session.h"

namespace {

// Digit d is one upright stroke d units long from (1,1); every other character is empty.
SessionOptions WithDigitFont()
{
    std::map<int, std::string> glyphs;
    for (int d = 0; d <= 9; ++d) {
        // The second point's last character is the digit itself, so '3' gets a stroke three units
        // long. For 0 both points coincide, yet the stroke still counts as a record: the tests
        // expect "200" to leave three of them.
        glyphs['0' + d] = GlyphBytes("MD", "00", std::string("0") + static_cast<char>('0' + d));
    }
    SessionOptions options;
    options.files["text.fnt"] = FontBytes(glyphs);
    return options;
}

// Builds the script for a command that asks one question. Answer("DP", "2") becomes "type DP",
// "type 2", "key enter", each on its own line; an empty answer leaves out the middle line, so
// Enter alone replies.
std::string Answer(const std::string& code, const std::string& typed)
{
    return "type " + code + "\n" + (typed.empty() ? "" : "type " + typed + "\n") + "key enter\n";
}

// Points keep their order, which matters because the commands take them as first point, second
// point, placement. Every line ends in a newline, so the result can be joined directly to further
// script text.
std::string Clicks(std::initializer_list<std::pair<int, int>> points)
{
    std::string script;
    for (const auto& [x, y] : points) {
        script += "click left " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    return script;
}

// The trace line of the result field (quotes in the text written as \").
std::string ResultLine(const std::string& text)
{
    // Only the double quote needs escaping here: the feet and inches result 5'-3 1/4" is looked up
    // as 5'-3 1/4\".
    std::string quoted;
    for (const char c : text) {
        quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    return "DrawText \"" + quoted + "\" 284 467 0 7";
}

// The lines of the dump as (x1, y1, x2, y2) with pen and layer checked to be a dimension's.
void ExpectDimensionPens(const nlohmann::json& dump, const char* what)
{
    // A dump without lines passes this loop unchecked, so a caller has to test line_count as well.
    for (const auto& row : dump["lines"]) {
        EXPECT_EQ(row[4].get<float>(), 7) << what << ": pen 7, colour 7 solid";
        EXPECT_EQ(row[5].get<float>(), 1) << what << ": the current layer";
        // Equality is allowed because the two ends of a vertical line share one X.
        EXPECT_LE(row[0].get<float>(), row[2].get<float>()) << what << ": X1 <= X2";
    }
}

}  // namespace

TEST(MeasureSession, ResultFieldShowsTheFormattedValue)
{
    // A typed pair after the first click is an offset from it, so 12.345,0 measures 12.345 and
    // shows as 12.35 with two places. 63.25 is 5 x 12 + 3.25, hence 5'-3 1/4". MX and MY each take
    // one axis of the same pair: 160 - 100 = 60 and 300 - 100 = 200. For MA the first click is the
    // vertex; y grows downwards, so turning from the right arm to the upper one gives 90, and
    // swapping the arms gives 270.
    const struct {
        std::string setup, command, points, shown;
    } cases[] = {
        {Answer("DU", "mm") + Answer("DP", "2"), "MD", "click left 100 100\ntype 12.345,0\nkey enter\n", "MD = 12.35mm"},
        {Answer("DU", "FI"), "MD", "click left 100 100\ntype 63.25,0\nkey enter\n", "MD = 5'-3 1/4\""},
        {Answer("DU", "fis"), "MX", Clicks({{100, 100}, {160, 300}}), "MX = 5-0-0"},
        {"", "MY", Clicks({{100, 100}, {160, 300}}), "MY = 200"},
        {"", "MX", Clicks({{100, 100}, {160, 300}}), "MX = 60"},
        {"", "MA", Clicks({{200, 200}, {300, 200}, {200, 100}}), " 90 degrees"},
        {"", "MA", Clicks({{200, 200}, {200, 100}, {300, 200}}), " 270 degrees"},
    };
    for (const auto& c : cases) {
        // A separate session for each case keeps the units and decimal places set by one from
        // reaching the next; the MY and MX cases rely on results without a unit.
        Session s = RunSession(c.setup + "type " + c.command + "\n" + c.points);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_TRUE(s.Traced(ResultLine(c.shown))) << c.command << ": " << c.shown;
        EXPECT_TRUE(s.Traced("DrawBox 284 467 514 477 0 -1")) << "the field is blanked first";
        EXPECT_EQ(s.dump["line_count"], 0) << "measuring stores nothing";
        // The counted rectangle is the one the blanking box covers, so this shows that the value
        // was drawn after the blanking and is still there at the end.
        EXPECT_GT(s.CountPixels(7, 284, 467, 514, 477), 0);
    }
    // Esc at the second point must take the prompt down, which shows as the same text drawn again
    // in colour 0, and must leave no result.
    Session esc = RunSession("type MD\nclick left 100 100\nkey esc\n");
    EXPECT_TRUE(esc.TraceWith("DrawText \"MD =").empty());
    EXPECT_TRUE(esc.Traced("DrawText \"Locate second point\" 10 418 0 0"));
}

// Every linear dimension is one dimension line, two extension lines and four barbs in pen 7,
// and its text.
TEST(DimensionSession, RecordSetsOfTheThreeKinds)
{
    // DX takes only the horizontal part, 300 - 100 = 200, and ignores the 50 between the two y
    // values; DY likewise ignores the 20 in x. DA measures along the pair: legs of 200 and 150
    // give 250. The last case repeats DX with stretch on and expects the same number of records.
    const struct {
        const char* what;
        std::string script;
        std::string result;
    } cases[] = {
        {"DX", "type DX\n" + Clicks({{100, 200}, {300, 150}, {200, 100}}), "DX =200"},
        {"DY", "type DY\n" + Clicks({{400, 100}, {420, 300}, {500, 200}}), "DY =200"},
        {"DA", "type DA\n" + Clicks({{100, 300}, {300, 300 - 150}, {150, 200}}), "DA =250"},
        {"DX, stretch on", Answer("DE", "") + "type DE\nkey s\nkey esc\ntype DX\n" + Clicks({{100, 200}, {300, 150}, {200, 100}}),
         "DX =200"},
    };
    for (const auto& c : cases) {
        Session s = RunSession(c.script, WithDigitFont());
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["line_count"], 7) << c.what;
        ExpectDimensionPens(s.dump, c.what);
        EXPECT_EQ(s.dump["text_count"], 3) << c.what << ": one stroke a digit";
        EXPECT_TRUE(s.Traced(ResultLine(c.result))) << c.what;
        EXPECT_TRUE(s.Traced("DrawText \"Locate placement of dimension\" 10 418 0 14")) << c.what;
        EXPECT_EQ(s.dump["text_settings"]["angle"], 0) << c.what << ": the text angle comes back";
    }
}

TEST(DimensionSession, DxTextSitsCentredAboveTheLine)
{
    Session s = RunSession("type DX\n" + Clicks({{100, 200}, {300, 150}, {200, 100}}), WithDigitFont());
    ASSERT_EQ(s.status, 0) << s.failure;
    // Record 0 is the dimension line: its X values come from the two measured points and its y
    // from the third click.
    const auto& line = s.dump["lines"][0];
    EXPECT_EQ(line, (nlohmann::json{100, 100, 300, 100, 7, 1})) << "at the placement's y";
    // Centre: 100 + 200 / 2 - 8 * 3 * 0.5 * 0.475 = 194.3, lifted 2 s; the strokes start one
    // unit in and one unit up from there.
    const auto& first = s.dump["text"][0];
    // The centred 194.3 is expected as the whole number 194. At size 0.5 one font unit is 0.5
    // across and 0.5 x 1.25 = 0.625 up, so the first stroke starts at 194.5 and, with the lift of
    // 2 x 0.5 from y 100, at 99 - 0.625.
    EXPECT_NEAR(first[0].get<float>(), 194 + 0.5f, 0.01f);
    EXPECT_NEAR(first[1].get<float>(), 99 - 0.625f, 0.01f);
    // Up means a smaller y, so start minus end is positive: two units of 0.625 make 1.25.
    EXPECT_NEAR(first[1].get<float>() - first[3].get<float>(), 2 * 0.625f, 0.01f) << "the digit 2";
}

TEST(DimensionSession, PointsOfOneXGiveAVerticalDimensionAndOnePointNone)
{
    // The horizontal distance of a vertical pair is 0: the dimension becomes a DY of 200.
    Session vertical = RunSession("type DX\n" + Clicks({{200, 100}, {200, 300}, {300, 200}}), WithDigitFont());
    ASSERT_EQ(vertical.status, 0) << vertical.failure;
    EXPECT_TRUE(vertical.Traced(ResultLine("DY =200")));
    EXPECT_EQ(vertical.dump["line_count"], 7);
    // The X of 300 comes from the placement click, while the two y values come from the measured
    // points.
    EXPECT_EQ(vertical.dump["lines"][0], (nlohmann::json{300, 300, 300, 100, 7, 1})) << "from its lower end";
    // The mirrored case: the points share one y, so the vertical distance is 0 and DY gives way to
    // a DX of 200.
    Session horizontal = RunSession("type DY\n" + Clicks({{100, 200}, {300, 200}, {200, 100}}), WithDigitFont());
    EXPECT_TRUE(horizontal.Traced(ResultLine("DX =200")));
    EXPECT_EQ(horizontal.dump["lines"][0], (nlohmann::json{100, 100, 300, 100, 7, 1}));

    for (const char* code : {"DX", "DY", "DA"}) {
        // The first two clicks fall on one point, so both distances are 0. The third click would
        // place a dimension if one were under way; the zero counts and the absent prompt show that
        // the command had already ended.
        Session one = RunSession(std::string("type ") + code + "\n" + Clicks({{200, 100}, {200, 100}, {300, 200}}));
        ASSERT_EQ(one.status, 0) << one.failure;
        EXPECT_EQ(one.dump["line_count"], 0) << code;
        EXPECT_EQ(one.dump["text_count"], 0) << code;
        EXPECT_TRUE(one.TraceWith("DrawText \"Locate placement of dimension\"").empty()) << code;
    }
}

TEST(DimensionSession, PlacementPreviewFollowsThePointerAndEscLeavesNothing)
{
    // Two moves without a click show the preview at y 100 and again at y 90, and Esc then abandons
    // it.
    Session s = RunSession("type DX\n" + Clicks({{100, 200}, {300, 150}}) + "move 200 100\nmove 200 90\nkey esc\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["line_count"], 0);
    Session fresh = RunSession("");
    // The line count alone would not reveal a record left outside the counted ones, so line_after
    // is compared with that of a session that did nothing.
    EXPECT_EQ(s.dump["line_after"], fresh.dump["line_after"]) << "no scratch record left behind";
    EXPECT_TRUE(s.Traced("DrawLine 100 100 300 100 14 0")) << "the dimension line at the pointer";
    EXPECT_TRUE(s.Traced("DrawLine 100 90 300 90 14 0"));
    EXPECT_FALSE(s.TraceWith("DrawLine").empty());
    int dashed = 0;
    for (const std::string& line : s.TraceWith("DrawLine ")) {
        // The two closing numbers tell the dashed outline from the dimension's solid lines, which
        // end in 14 0 in the traces above.
        dashed += line.ends_with(" 14 204") ? 1 : 0;
    }
    EXPECT_GE(dashed, 8) << "the text's outline, drawn and taken down";
    // The trace shows that lines were drawn, while only the pixels can show that they were also
    // removed.
    EXPECT_EQ(s.CountPixels(14, 0, 15, 638, 398), 0) << "nothing of the preview stays";
    EXPECT_TRUE(s.Traced("SetTextStyle 1 1 2"));
}

TEST(DimensionSession, PreviewComesBackAfterARedrawTypedMeanwhile)
{
    const std::string start = "type DX\n" + Clicks({{100, 200}, {300, 150}}) + "move 200 100\n";
    // Moving to y 101 and back ends both runs with the pointer at the same place, so their pixel
    // counts can be compared directly. The moves also give the preview a reason to be drawn again
    // after RD.
    Session plain = RunSession(start + "move 200 101\nmove 200 100\n");
    Session redrawn = RunSession(start + "type RD\nmove 200 101\nmove 200 100\n");
    ASSERT_EQ(redrawn.status, 0) << redrawn.failure;
    const int shown = plain.CountPixels(14, 0, 15, 638, 398);
    // Without this lower bound, two blank drawing areas would satisfy the equality below.
    EXPECT_GT(shown, 100);
    EXPECT_GT(plain.CountPixels(14, 10, 418, 270, 425), 100) << "the prompt shows beside the clipped preview";
    EXPECT_EQ(plain.CountPixels(14, 284, 420, 500, 426), 0) << "the usage field is blank meanwhile";
    EXPECT_EQ(redrawn.CountPixels(14, 0, 15, 638, 398), shown);
    // The placement goes on after the redraw.
    Session placed = RunSession(start + "type RD\nclick left 200 100\n");
    // RD was typed while the placement was pending, and the click still counts as its answer: all
    // seven lines are stored.
    EXPECT_EQ(placed.dump["line_count"], 7);
}

TEST(DimensionSession, TextThatDoesNotFitIsShrunkWithFOrPlacedByClick)
{
    // s = 3: "30" needs 2 x 7.6 x 3 units, more than the 30 between the arrows.
    const std::string start = Answer("TZ", "24") + "type DX\n" + Clicks({{100, 200}, {130, 200}, {115, 150}});
    // This script stops with the question unanswered, so the screen is examined while the prompt
    // is still up.
    Session asking = RunSession(start, WithDigitFont());
    EXPECT_GT(asking.CountPixels(14, 10, 418, 279, 425), 100) << "the fit prompt shows";
    Session fitted = RunSession(start + "key f\n", WithDigitFont());
    ASSERT_EQ(fitted.status, 0) << fitted.failure;
    EXPECT_TRUE(fitted.Traced("DrawText \"Locate text placement or F to fit\" 10 418 0 14"));
    EXPECT_EQ(fitted.dump["line_count"], 7);
    ASSERT_EQ(fitted.dump["text_count"], 2);
    // The shown size 24 is held as 24 / 8 = 3, and fitting must shrink only this one text, not the
    // setting.
    EXPECT_EQ(fitted.dump["text_settings"]["size"], 3) << "the size comes back";
    // The fit allows for three cells of 8 x 0.95 units although the text has two digits: 30 / 22.8
    // gives a size of about 1.316. The digit 3 is then 3 x 1.25 x 1.316, about 4.93 high, against
    // 11.25 at full size.
    const float shrunk = 30 / (24 * 0.95f);
    for (const auto& stroke : fitted.dump["text"]) {
        EXPECT_GT(stroke[0].get<float>(), 100) << "between the arrows";
        EXPECT_LT(stroke[0].get<float>(), 130);
    }
    EXPECT_NEAR(fitted.dump["text"][0][1].get<float>() - fitted.dump["text"][0][3].get<float>(), 3 * 1.25f * shrunk, 0.01f)
        << "the digit 3 at the fitted size";

    Session clicked = RunSession(start + "click left 400 300\n", WithDigitFont());
    ASSERT_EQ(clicked.dump["text_count"], 2);
    // The stroke starts one font unit in from the click, and at size 3 that unit is 3 wide.
    EXPECT_NEAR(clicked.dump["text"][0][0].get<float>(), 400 + 3, 0.01f) << "at the click, full size";
    EXPECT_NEAR(clicked.dump["text"][0][1].get<float>() - clicked.dump["text"][0][3].get<float>(), 3 * 1.25f * 3, 0.01f);

    // The x is neither F nor a click, so the question stays open until Esc. By then the
    // dimension's lines are stored, and Esc drops only the text.
    Session escaped = RunSession(start + "key x\nkey esc\n", WithDigitFont());
    EXPECT_EQ(escaped.dump["line_count"], 7) << "the lines are stored before the text";
    EXPECT_EQ(escaped.dump["text_count"], 0);
}

TEST(DimensionSession, TypedTextWhenDimensionTextIsOff)
{
    const std::string dx = "type DX\n" + Clicks({{100, 200}, {300, 150}, {200, 100}});
    // Two records instead of three show that the typed 75 replaced the measured 200. The first
    // stroke belongs to the 7, so its height is 7 x 0.625 = 4.375.
    Session typed = RunSession("type DT\n" + dx + "type 75\nkey enter\n", WithDigitFont());
    ASSERT_EQ(typed.status, 0) << typed.failure;
    EXPECT_TRUE(typed.Traced("DrawText \"Enter text \" 10 418 0 14"));
    ASSERT_EQ(typed.dump["text_count"], 2);
    EXPECT_NEAR(typed.dump["text"][0][1].get<float>() - typed.dump["text"][0][3].get<float>(), 7 * 0.625f, 0.01f);
    // With dimension text off the question comes before the lines are stored, so Esc cancels the
    // whole dimension, unlike Esc at the fit prompt.
    Session esc = RunSession("type DT\n" + dx + "key esc\n", WithDigitFont());
    EXPECT_EQ(esc.dump["line_count"], 0) << "Esc before anything is stored";
}

TEST(DimensionSession, DtTogglesTheStatusText)
{
    Session once = RunSession("type DT\n");
    EXPECT_EQ(once.dump["dimension"]["dim_text_off"], 1);
    // A toggle draws the old wording in colour 0 and then the new one in 14 at the same place. ON
    // carries an extra space, which makes both wordings twelve characters long.
    EXPECT_TRUE(once.Traced("DrawText \"Dim text  ON\" 284 428 0 0"));
    EXPECT_TRUE(once.Traced("DrawText \"Dim text OFF\" 284 428 0 14"));
    Session twice = RunSession("type DT\ntype DT\n");
    EXPECT_EQ(twice.dump["dimension"]["dim_text_off"], 0);
    EXPECT_TRUE(twice.Traced("DrawText \"Dim text OFF\" 284 428 0 0"));
    EXPECT_EQ(twice.TraceWith("DrawText \"Dim text  ON\" 284 428 0 14").size(), 2u) << "start-up and the second DT";
    Session fresh = RunSession("");
    EXPECT_EQ(twice.CountPixels(14, 284, 428, 400, 435), fresh.CountPixels(14, 284, 428, 400, 435))
        << "the field reads as at the start, nothing of \"OFF\" left";
    // This guards the comparison above: if both wordings lit the same number of pixels, equal
    // counts would prove nothing.
    EXPECT_NE(once.CountPixels(14, 284, 428, 400, 435), fresh.CountPixels(14, 284, 428, 400, 435));
}

TEST(AngleDimensionSession, ArcArrowheadsAndTextInPenSeven)
{
    // The first three clicks give the vertex and the two arms. The fourth, at (280, 200), sets a
    // radius of 80, so the arc runs to (200, 120) on the upper arm; the fifth places the text.
    Session s = RunSession(Answer("TZ", "24") + "type AD\n" +
                               Clicks({{200, 200}, {300, 200}, {200, 100}, {280, 200}, {300, 100}}),
                           WithDigitFont());
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 16 + 4) << "a quarter arc has 16 chords";
    for (const auto& row : s.dump["lines"]) {
        EXPECT_EQ(row[4].get<float>(), 7);
    }
    // The barbs start at the arc's two ends, (280, 200) and (200, 120).
    int atStart = 0, atEnd = 0;
    // The barbs follow the sixteen chords in the store. Either end of a record may be the tip, so
    // both ends are tested, with index 2 * e choosing X1, Y1 or X2, Y2.
    for (int i = 16; i < 20; ++i) {
        const auto& b = s.dump["lines"][i];
        for (int e = 0; e < 2; ++e) {
            const float x = b[2 * e].get<float>(), y = b[2 * e + 1].get<float>();
            atStart += std::abs(x - 280) < 0.01f && std::abs(y - 200) < 0.01f ? 1 : 0;
            atEnd += std::abs(x - 200) < 0.01f && std::abs(y - 120) < 0.01f ? 1 : 0;
        }
    }
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 2);
    EXPECT_TRUE(s.Traced("DrawText \"Locate text placement\" 10 418 0 14"));
    EXPECT_EQ(s.dump["text_count"], 2) << "\" 90\": a blank cell and two digits";
}

TEST(DimensionSettingsSession, AnswersSetTheSettingsByTheirRules)
{
    // Decimal places accept 0 to 6 among the values tried; 7, -1, an empty answer and Esc keep the
    // starting 2. Units differ: an empty answer clears them, and only Esc keeps them. PT takes
    // either letter case and ignores x. In DE, -2.5 is kept as 2.5 and 1e30 is refused. The first
    // Esc leaves the inner question and the second leaves DE, so both are needed where no Enter
    // came. S toggles in either case, and a pending arrow is used up by the next line.
    const struct {
        std::string script;
        const char* key;
        nlohmann::json value;
    } cases[] = {
        {Answer("DP", "4"), "decimal_places", 4},
        // The question leaves room for two characters.
        {Answer("DP", ".5"), "decimal_places", 0},
        {Answer("DP", "6."), "decimal_places", 6},
        {Answer("DP", "7"), "decimal_places", 2},
        {Answer("DP", "-1"), "decimal_places", 2},
        {Answer("DP", "0"), "decimal_places", 0},
        {Answer("DP", ""), "decimal_places", 2},
        {"type DP\ntype 4\nkey esc\n", "decimal_places", 2},
        {Answer("DU", "cm"), "units", "cm"},
        {Answer("DU", "cm") + Answer("DU", ""), "units", ""},
        {Answer("DU", "cm") + "type DU\ntype in\nkey esc\n", "units", "cm"},
        {Answer("PT", "l"), "placement", -1},
        {Answer("PT", "R"), "placement", 1},
        {Answer("PT", "R") + Answer("PT", "c"), "placement", 0},
        {Answer("PT", "R") + Answer("PT", "x"), "placement", 1},
        {"type DE\nkey a\ntype -2.5\nkey enter\nkey esc\n", "away", 2.5},
        {"type DE\nkey t\ntype 3\nkey enter\nkey esc\n", "toward", 3},
        {"type DE\nkey t\ntype 3\nkey esc\nkey esc\n", "toward", 1},
        {"type DE\nkey a\ntype 1e30\nkey enter\nkey esc\n", "away", 1},
        {"type DE\nkey s\nkey q\nkey esc\n", "stretch", -1},  // on is -1, as config.fil holds it
        {"type DE\nkey s\nkey S\nkey esc\n", "stretch", 0},
        {"", "arrow_pending", false},
        {"type AP\n", "arrow_pending", true},
        {"type AP\n" + Clicks({{100, 100}, {200, 100}}) + "click middle\n", "arrow_pending", false},
    };
    for (const auto& c : cases) {
        Session s = RunSession(c.script);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["dimension"][c.key], c.value) << c.script;
    }
}

TEST(DimensionSettingsSession, DeShowsItsLinesAndErasesThemOnEsc)
{
    Session s = RunSession("type DE\nkey s\nkey esc\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    // All three lines must be drawn in colour 14 and taken down in 0. The settings row is erased
    // with S=ON, the wording on screen at that moment; erasing with the older S=OFF text would
    // leave parts of the letters behind.
    EXPECT_TRUE(s.Traced("DrawText \"Enter (A)way-(T)oward-(S)tretch \" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"       A=1    T=1      S=OFF     \" 10 426 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"       A=1    T=1      S=ON      \" 10 426 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Press ESC to exit\" 10 434 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Press ESC to exit\" 10 434 0 0"));
    EXPECT_TRUE(s.Traced("DrawText \"       A=1    T=1      S=ON      \" 10 426 0 0"));
}

TEST(DrawingResizeSession, DoublesEverythingWithTheTextSizeCapped)
{
    const std::string line = "key space\n" + Clicks({{100, 100}, {200, 100}}) + "click middle\n";
    const std::string stamp = "type TT\nclick left 100 150\n";
    // The two clicks measure 100 and the typed 200 says what that length should be, so the factor
    // is 200 / 100 = 2.
    const std::string resize = "type DZ\n" + Clicks({{100, 100}, {200, 100}}) + "type 200\nkey enter\n";
    for (const int pages : {256, 0}) {  // the strokes in expanded memory, and in the arrays
        SessionOptions options = WithDigitFont();
        options.emsPages = pages;
        Session before = RunSession(line + stamp, options);
        Session after = RunSession(line + stamp + resize, options);
        ASSERT_EQ(after.status, 0) << after.failure;
        // Scaling is about the origin, so the start moves from (100, 100) to (200, 200) as well.
        // Pen and layer are not scaled.
        EXPECT_EQ(after.dump["lines"][0], (nlohmann::json{200, 200, 400, 200, 15, 1})) << pages;
        // With no strokes the loop below would compare nothing and still pass.
        ASSERT_GT(before.dump["text_count"].get<int>(), 0);
        ASSERT_EQ(after.dump["text_count"], before.dump["text_count"]);
        for (size_t i = 0; i < before.dump["text"].size(); ++i) {
            for (int k = 0; k < 4; ++k) {
                // Exact comparison works here because doubling a binary float changes only its
                // exponent and rounds nothing.
                EXPECT_EQ(after.dump["text"][i][k].get<float>(), 2 * before.dump["text"][i][k].get<float>()) << pages;
            }
        }
    }
    Session s = RunSession(line + Answer("TZ", "6") + resize);
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 1);
    // The setting is the shown size divided by 8: 6 is held as 0.75, doubling asks for 1.5, and
    // the cap of 9 / 8 gives 1.125.
    EXPECT_EQ(s.dump["text_settings"]["size"], 1.125) << "0.75 doubled, capped at shown size 9";
    EXPECT_TRUE(s.Traced("DrawText \"Checking size\" 10 443 0 15")) << "zoom all";
    EXPECT_NE(s.dump["view"]["scale"], 1);

    // The same factor below the cap: shown size 2 is held as 0.25 and doubles to 0.5.
    Session small = RunSession(line + Answer("TZ", "2") + "type DZ\n" + Clicks({{100, 100}, {200, 100}}) +
                               "type 200\nkey enter\n");
    EXPECT_EQ(small.dump["text_settings"]["size"], 0.5);

    // Zero and negative lengths, and Esc at the question, must leave the line where it was.
    for (const std::string& refused : {std::string("type 0\nkey enter\n"), std::string("type -5\nkey enter\n"),
                                       std::string("key esc\n")}) {
        Session none = RunSession(line + "type DZ\n" + Clicks({{100, 100}, {200, 100}}) + refused);
        EXPECT_EQ(none.dump["lines"][0], (nlohmann::json{100, 100, 200, 100, 15, 1})) << refused;
    }
    // One point measured twice gives no factor: a beep, nothing scaled.
    Session zero = RunSession(line + "type DZ\n" + Clicks({{100, 100}, {100, 100}}) + "type 5\nkey enter\n");
    EXPECT_EQ(zero.dump["lines"][0], (nlohmann::json{100, 100, 200, 100, 15, 1}));
    EXPECT_EQ(zero.dump["tones"], 1);
}

// A line store that holds three more records and cannot grow (the strokes are in expanded
// memory): the dimension keeps the lines that fitted and gets no text.
TEST(DimensionSession, FullLineStoreEndsTheDimensionWhereTheRecordsStop)
{
    SessionOptions options = WithDigitFont();
    // Raising the count leaves room for three of the seven lines a dimension needs. It has to
    // happen before the script runs, so that DX meets the nearly full store.
    options.prepare = [](Program& p) { p.lines.LineCount = p.lines.LineCapacity - 3; };
    Session s = RunSession("type DX\n" + Clicks({{100, 200}, {300, 150}, {200, 100}}), options);
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_TRUE(s.dump["expanded_text"].get<bool>());
    EXPECT_EQ(s.dump["line_count"], s.dump["line_capacity"]);
    const auto& lines = s.dump["lines"];
    const size_t n = lines.size();
    // The new records are the last three in the store, so the dimension line is found at n - 3,
    // and the pen check on n - 1 shows that the last free place was used too.
    EXPECT_EQ(lines[n - 3], (nlohmann::json{100, 100, 300, 100, 7, 1})) << "the dimension line first";
    EXPECT_EQ(lines[n - 1][4], 7);
    // The font has all the digits, so the missing strokes come from the dimension ending early and
    // not from empty glyphs.
    EXPECT_EQ(s.dump["text_count"], 0);
}
