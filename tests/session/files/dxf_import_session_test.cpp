// DR through whole sessions: what DF writes comes back as the same drawing, files of other
// programs load what the stores can hold, and bad files leave the drawing as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "draw/draw.h"
#include "files/dxf_read.h"
#include "platform/dir.h"
#include "program.h"
#include "store/store.h"
#include "support/records.h"
#include "support/session.h"
#include "view/view.h"

namespace {

// Builds small DXF texts out of pairs of group code and value, or takes one DF has written, and
// reads them with DR in a fresh run. G makes one pair, Line one entity out of such pairs, and
// Entities wraps a body in the section and end marks of a whole file. ReadTyped gives the script
// that names the file. The tests then compare the dumped stores, and for full stores and bad files
// also the traced message, with what the text should give.
std::string G(int code, const std::string& value)
{
    // The code goes out unpadded, while DF pads it to three columns, so DR meets both forms in
    // these tests.
    return std::to_string(code) + "\n" + value + "\n";
}

std::string Entities(const std::string& body)
{
    return G(0, "SECTION") + G(2, "ENTITIES") + body + G(0, "ENDSEC") + G(0, "EOF");
}

std::string Line(double x1, double y1, double x2, double y2)
{
    return G(0, "LINE") + G(8, "0") + G(10, std::to_string(x1)) + G(20, std::to_string(y1)) +
           G(11, std::to_string(x2)) + G(21, std::to_string(y2));
}

// A typed name in the picker, as a user who knows the file would give it.
std::string ReadTyped(const std::string& name)
{
    return "type DR\ntype " + name + "\nkey enter\nwait 5\nkey x\n";
}

TEST(DxfImportSession, WhatTheDxfOutWritesReadsBackAsTheSameDrawing)
{
    SessionOptions options;
    options.prepare = [](Program& p) {
        PutLineRecord(p, 10, 20, 110, 20, 15, 1);
        PutLineRecord(p, 0, -5.5f, 3.25f, 7, 4.204f, 3);
        PutLineRecord(p, 1, 1, 2, 2, 2, -3);
        PutCircleRecord(p, 40, -30, 12.5f, 2);
    };
    Session written = RunSession("type DF\ntype PLAN\nkey enter\n", options);
    SessionOptions reading;
    // Only the DXF text passes between the two runs; the second has no prepare step, so whatever
    // its stores hold came through the file.
    reading.files["PLAN.DXF"] = written.ReadFile("PLAN.DXF");
    Session s = RunSession(ReadTyped("PLAN"), reading);
    EXPECT_EQ(s.dump["lines"], written.dump["lines"]);
    EXPECT_EQ(s.dump["circles"], written.dump["circles"]);
    EXPECT_EQ(s.dump["drawing_name"], "PLAN");
    EXPECT_EQ(s.dump["drawing_changed"], false);
}

TEST(DxfImportSession, EachEntityKindOfOtherProgramsLoads)
{
    const std::string text = G(0, "TEXT") + G(8, "NOTES") + G(10, "0") + G(20, "-40") + G(40, "7.5") + G(1, "AB");
    const std::string arc = G(0, "ARC") + G(8, "0") + G(10, "50") + G(20, "-50") + G(40, "10") + G(50, "0") + G(51, "90");
    const std::string circle = G(0, "CIRCLE") + G(8, "0") + G(10, "80") + G(20, "-20") + G(40, "5");
    // Code 70 with value 0 leaves the polyline open, so its three vertices give two sides, not
    // three.
    const std::string polyline = G(0, "LWPOLYLINE") + G(8, "0") + G(90, "3") + G(70, "0") + G(10, "0") + G(20, "0") +
                                 G(10, "30") + G(20, "0") + G(10, "30") + G(20, "-30");
    SessionOptions options;
    options.files["other.dxf"] = Entities(Line(0, 0, 100, 0) + arc + circle + polyline + text);
    Session s = RunSession("type DR\nclick left 10 19\nwait 1\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    // One line, 16 chords of the quarter arc, two polyline sides.
    EXPECT_EQ(s.dump["line_count"], 1 + 16 + 2);
    EXPECT_EQ(s.dump["circle_count"], 1);
    EXPECT_GT(s.dump["text_count"].get<int>(), 4);
    const nlohmann::json& stroke = s.dump["text"][0];
    EXPECT_EQ(stroke[4], 2);  // the layer NOTES, numbered after the default layer
    // Height 7.5 on a baseline at 40 reaches up to 32.5, so the lower bound of 29.9 leaves some
    // room.
    for (const nlohmann::json& t : s.dump["text"]) {
        EXPECT_GE(t[1].get<float>(), 29.9f);  // capitals stand on the baseline at y 40 (y down)
        EXPECT_LE(t[1].get<float>(), 40.1f);
    }
    EXPECT_EQ(s.dump["text_settings"]["size"], 0.5);  // the user's own settings are kept
    EXPECT_NE(s.dump["view"]["scale"], 1);            // fitted with zoom all
}

TEST(DxfImportSession, AFileLargerThanTheStoresStopsAtTheirLimitWithTheMessage)
{
    std::string body;
    for (int i = 0; i < 20000; ++i) {
        body += Line(i, 0, i, 10);
    }
    SessionOptions options;
    options.trace = true;
    options.files["BIG.DXF"] = Entities(body);
    Session s = RunSession(ReadTyped("BIG"), options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_GT(s.dump["line_count"].get<int>(), 11000);
    EXPECT_LT(s.dump["line_count"].get<int>(), 20000);
    // Line i stands at x = i, so a first x of 0 shows that the head of the file was kept.
    EXPECT_EQ(s.dump["lines"][0][0], 0);
    EXPECT_FALSE(s.TraceWith("DrawText \"Out of memory for lines\"").empty());
}

TEST(DxfImportSession, BadFilesAreRefusedAndTheDrawingStays)
{
    // The text is 95 bytes long. Its first 47 end right after a group code 20 that has no value;
    // its first 90 keep the whole LINE and lose only the EOF value.
    const std::string whole = Entities(Line(0, 0, 1, 1));
    struct Case {
        const char* name;
        // A std::string with a given length, since the binary case holds a zero byte, at which a C
        // string would end.
        std::string bytes;
        const char* message;
    } const cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2), "Damaged DXF not read"},
        {"cut before its end", whole.substr(0, whole.size() - 5), "Damaged DXF not read"},
        {"binary", std::string("AC binary DXF\r\n\x1a\0", 17) + std::string(64, '\x01'), "Binary DXF not read"},
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.files["BAD.DXF"] = c.bytes;
        Session s = RunSession("click left 100 100\nclick left 200 100\nclick middle\n" + ReadTyped("BAD"), options);
        ASSERT_EQ(s.status, 0) << c.name << s.failure;
        // The file cut before its end also holds one line, so this count has to be read together
        // with the message below.
        EXPECT_EQ(s.dump["line_count"], 1) << c.name;
        EXPECT_FALSE(s.TraceWith(std::string("DrawText \"") + c.message).empty()) << c.name;
    }
}

}  // namespace

namespace {

std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(PLANDOR_TEST_DIR) + "/unit/files/fixtures/dxf/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// DR of a typed name, then a line drawn: the messages of the import wait for no key.
const char* const ReadThenDraw =
    "type DR\ntype IN\nkey enter\nwait 5\nclick left 100 100\nclick left 200 100\nclick middle\n";

TEST(DxfImportSession, KindsNotDrawnAreListedAndTheWorkGoesOn)
{
    SessionOptions options;
    options.files["IN.DXF"] = Entities(G(0, "IMAGE") + G(8, "0") + G(0, "IMAGE") + G(8, "0") + G(0, "WIPEOUT") +
                                       Line(0, 0, 50, 0) + G(0, "TEXT") + G(10, "0") + G(20, "0") + G(40, "1") +
                                       G(1, std::string(70000, 'x')));
    Session s = RunSession(ReadThenDraw, options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_FALSE(s.TraceWith("DrawText \"Left out: 2 IMAGE, 1 WIPEOUT\"").empty());
    EXPECT_FALSE(s.TraceWith("DrawText \"Bad records skipped: 1\"").empty());
    EXPECT_EQ(s.dump["line_count"], 2);  // the file's line and the one drawn after it
    EXPECT_EQ(s.dump["text_count"], 0);
}

TEST(DxfImportSession, ALongListKeepsToTwoRowsOfThePromptBox)
{
    std::string body;
    for (const char* kind : {"IMAGE", "REGION", "WIPEOUT", "LEADER", "MLINE", "TOLERANCE", "3DSOLID", "BODY"}) {
        body += G(0, kind) + G(8, "0");
    }
    SessionOptions options;
    options.files["IN.DXF"] = Entities(body + Line(0, 0, 50, 0));
    Session s = RunSession(ReadThenDraw, options);
    ASSERT_EQ(s.status, 0) << s.failure;
    const std::vector<std::string> first = s.TraceWith("DrawText \"Left out: 1 3DSOLID, 1 BODY");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("\" 10 418 "), std::string::npos) << first[0];
    bool second = false;
    for (const std::string& line : s.TraceWith("DrawText \"")) {
        const size_t end = line.find('"', 10);
        if (line.find(" 10 426 0 14") != std::string::npos) {
            second = true;
            EXPECT_EQ(line.substr(end - 3, 3), "...") << line;
        }
        if (line.find(" 10 418 0 14") != std::string::npos || line.find(" 10 426 0 14") != std::string::npos) {
            EXPECT_LE(end - 10, 33u) << line;  // within the prompt box
        }
    }
    EXPECT_TRUE(second);
    EXPECT_EQ(s.dump["line_count"], 2);
}

// A first row that only just holds its last piece still has room for the comma that
// breaks it: no piece is lost to a "..." while the second row has room.
TEST(DxfImportSession, AFirstRowFullToItsLastCharacterKeepsEveryPiece)
{
    std::string body;
    for (const char* kind : {"LEADER", "MESH", "RAY", "SHAPE", "XLINE"}) {
        body += G(0, kind) + G(8, "0");
    }
    SessionOptions options;
    options.files["IN.DXF"] = Entities(body + Line(0, 0, 50, 0));
    Session s = RunSession(ReadThenDraw, options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_FALSE(s.TraceWith("DrawText \"Left out: 1 LEADER, 1 MESH,\" 10 418 0 14").empty());
    EXPECT_FALSE(s.TraceWith("DrawText \"1 RAY, 1 SHAPE, 1 XLINE\" 10 426 0 14").empty());
}

TEST(DxfImportSession, EveryNewKindLoadsWithNothingLeftOut)
{
    const char* const names[] = {
        "dimension.dxf",       "ellipse.dxf",    "extrusion_r12.dxf",     "extrusion_r2000.dxf",
        "hatch.dxf",           "minsert.dxf",    "lwpolyline_two_bulges.dxf", "mtext_attachment.dxf",
        "mtext_unicode_escape.dxf", "point.dxf", "polyface.dxf",          "solid_3dface.dxf",
        "spline_control.dxf",  "spline_fit.dxf", "text_justified.dxf",    "text_unicode_r12.dxf",
        "text_utf8_r2007.dxf", "true_colour.dxf", "text_accents.dxf",
    };
    for (const char* name : names) {
        SessionOptions options;
        options.files["IN.DXF"] = Fixture(name);
        ASSERT_FALSE(options.files["IN.DXF"].empty()) << name;
        Session s = RunSession("type DR\ntype IN\nkey enter\nwait 5\n", options);
        ASSERT_EQ(s.status, 0) << name << s.failure;
        EXPECT_GT(s.dump["line_count"].get<int>() + s.dump["circle_count"].get<int>() +
                      s.dump["text_count"].get<int>(),
                  0)
            << name;
        EXPECT_TRUE(s.TraceWith("DrawText \"Left out").empty()) << name;
        EXPECT_TRUE(s.TraceWith("DrawText \"Bad records").empty()) << name;
    }
}

// Accented letters come in as their letters with the marks over them: the acute of a capital
// higher than a small letter's, each over its own letter and rising to the right. A user's font
// of the first 126 characters draws the same texts as their base letters and signs in letters.
TEST(DxfImportSession, AccentedLettersAreDrawnWithTheirMarks)
{
    SessionOptions options;
    options.files["IN.DXF"] = Fixture("text_accents.dxf");
    Session s = RunSession("type DR\ntype IN\nkey enter\nwait 5\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    // The first text stands on y 0 with capitals 5 high (y down); nothing else rises above them.
    std::vector<nlohmann::json> above;
    for (const nlohmann::json& t : s.dump["text"]) {
        if (std::min(t[1].get<float>(), t[3].get<float>()) < -5.2f) {
            above.push_back(t);
        }
    }
    ASSERT_EQ(above.size(), 2u) << "one acute over each e";
    struct Mark {
        float left, right, top, bottom;
    } const expected[] = {
        {0.0f, 2.9f, -7.6f, -6.6f},  // over the capital E, the first cell
        {7.3f, 9.7f, -5.9f, -4.9f},  // over the small e, the third
    };
    for (size_t k = 0; k < 2; ++k) {
        const nlohmann::json& t = above[k];
        const float x1 = t[0], y1 = t[1], x2 = t[2], y2 = t[3];
        EXPECT_TRUE(x1 > expected[k].left && x2 < expected[k].right) << t;
        EXPECT_TRUE(y2 > expected[k].top && y1 < expected[k].bottom) << t;
        EXPECT_TRUE(x2 > x1 && y2 < y1) << "an acute rises to the right: " << t;
    }

    std::ifstream shipped(ShippedDataDir() + "/text.fnt", std::ios::binary);
    std::string userFont(126 * 60, ' ');
    ASSERT_TRUE(shipped.read(userFont.data(), static_cast<std::streamsize>(userFont.size())));
    SessionOptions user;
    user.files["IN.DXF"] = Fixture("text_accents.dxf");
    user.files["text.fnt"] = userFont;
    Session withUserFont = RunSession("type DR\ntype IN\nkey enter\nwait 5\n", user);
    SessionOptions spelt;
    spelt.files["IN.DXF"] = Fixture("text_accents_spelt_out.dxf");
    Session speltOut = RunSession("type DR\ntype IN\nkey enter\nwait 5\n", spelt);
    ASSERT_EQ(withUserFont.status, 0) << withUserFont.failure;
    ASSERT_EQ(speltOut.status, 0) << speltOut.failure;
    EXPECT_GT(speltOut.dump["text_count"].get<int>(), 100);
    EXPECT_EQ(withUserFont.dump["text"], speltOut.dump["text"]);
}

TEST(DxfImportSession, EachKindIsStoredWhileItsStoreHasRoom)
{
    std::string body;
    for (int i = 0; i < 16000; ++i) {
        body += Line(i, 0, i, 10);
    }
    for (int i = 0; i < 250; ++i) {
        body += G(0, "CIRCLE") + G(10, std::to_string(i)) + G(20, "50") + G(40, "2");
    }
    for (int i = 0; i < 200; ++i) {
        body += G(0, "TEXT") + G(10, std::to_string(i * 20)) + G(20, "100") + G(40, "5") + G(1, "T");
    }
    SessionOptions options;
    options.files["BIG.DXF"] = Entities(body);
    Session s = RunSession(ReadTyped("BIG"), options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_LT(s.dump["line_count"].get<int>(), 16000);
    EXPECT_EQ(s.dump["circle_count"], 250);
    EXPECT_GE(s.dump["text_count"].get<int>(), 200 * 2);  // each T is two strokes
    EXPECT_FALSE(s.TraceWith("DrawText \"Out of memory for lines\"").empty());
    EXPECT_TRUE(s.TraceWith("DrawText \"No room for").empty());
}

// The screen pixel of a drawing point at the view the session ended with.
int PixelAt(const Session& s, float x, float y)
{
    const View& v = s.p().view;
    return s.Pixel(static_cast<int>(std::nearbyint(ToScreenX(v, x))), static_cast<int>(std::nearbyint(ToScreenY(v, y))));
}

TEST(DxfImportSession, SolidFillsAreRowsOfLinesAfterTheOutlinesAndLightTheirAreas)
{
    const std::string file = Fixture("solid_fill.dxf");
    const DxfContent read = ReadDxfText(file);
    ASSERT_EQ(read.fills.size(), 6u);
    int outline = static_cast<int>(read.segments.size());
    for (const DxfArc& a : read.arcs) {
        outline += ArcChordCount(a.sweep);
    }
    SessionOptions options;
    options.files["IN.DXF"] = file;
    Session s = RunSession("type DR\ntype IN\nkey enter\nwait 5\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    const LineStore& ls = s.p().lines;
    // The outlines first, as the file has them, from its line to the bulged square's last side.
    ASSERT_GT(ls.LineCount, outline + 6 * 20);
    EXPECT_EQ(ls.X1[1], 0);
    EXPECT_EQ(ls.Y1[1], 10);
    EXPECT_EQ(ls.X2[outline], 140);
    EXPECT_EQ(ls.Y2[outline], 0);
    // Then the fills: level lines in the fill's own colour, solid, a pixel apart or less; the
    // pattern hatch's lines rise at 45 degrees.
    for (int i = outline + 1; i <= ls.LineCount; ++i) {
        int colour = 0, type = 0;
        DecodePen(ls.Pen[i], colour, type);
        if (colour == read.fills[3].colour) {
            EXPECT_NEAR(ls.X2[i] - ls.X1[i], ls.Y1[i] - ls.Y2[i], 1e-3) << i;
        } else {
            ASSERT_EQ(ls.Y1[i], ls.Y2[i]) << i;
        }
        EXPECT_EQ(type, 0) << i;
        EXPECT_EQ(ls.Layer[i], 1) << i;
    }
    EXPECT_LT(std::fabs(ls.Y1[outline + 2] - ls.Y1[outline + 1]) * s.p().view.ViewScale, 1.0f);
    EXPECT_TRUE(s.TraceWith("DrawText \"Left out").empty());
    // The areas lit at the opening view in their colours, the island and the pattern hatch
    // between its lines open, the bow tie only above and below its crossing.
    struct Spot {
        const char* what;
        float x, y;
        int fill;  // the fill whose colour shows, or -1 for none
    } const spots[] = {
        {"square", 10, -10, 0},          {"ring", 32, -10, 1},
        {"island", 40, -10, -1},         {"bow tie above", 70, -3, 2},
        {"bow tie side", 62, -10, -1},   {"bow tie below", 70, -17, 2},
        {"pattern line", 99.8f, -10, 3}, {"between pattern lines", 102.05f, -10, -1},
        {"turned triangle", 126, -4, 4}, {"bulged square", 144, -10, 5},
        {"the bulge", 158, -10, -1},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(PixelAt(s, spot.x, spot.y), spot.fill < 0 ? 0 : read.fills[static_cast<size_t>(spot.fill)].colour)
            << spot.what;
    }
}

// The pieces of pattern lines of one colour, (x1, y1, x2, y2) with x1 <= x2.
std::vector<std::array<float, 4>> PiecesOf(const LineStore& ls, int from, int colour)
{
    std::vector<std::array<float, 4>> pieces;
    for (int i = from; i <= ls.LineCount; ++i) {
        int c = 0, type = 0;
        DecodePen(ls.Pen[i], c, type);
        EXPECT_EQ(type, 0) << i;
        EXPECT_EQ(ls.Layer[i], 1) << i;
        if (c == colour) {
            pieces.push_back(ls.X1[i] <= ls.X2[i] ? std::array<float, 4>{ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]}
                                                  : std::array<float, 4>{ls.X2[i], ls.Y2[i], ls.X1[i], ls.Y1[i]});
        }
    }
    return pieces;
}

TEST(DxfImportSession, PatternHatchesDrawTheirLinesInsideTheirAreasAfterTheOutlines)
{
    const std::string file = Fixture("pattern_fill.dxf");
    const DxfContent read = ReadDxfText(file);
    ASSERT_EQ(read.fills.size(), 3u);
    const int outline = static_cast<int>(read.segments.size());
    SessionOptions options;
    options.trace = true;
    options.files["IN.DXF"] = file;
    Session s = RunSession("type DR\ntype IN\nkey enter\nwait 5\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_TRUE(s.TraceWith("DrawText \"Left out").empty());
    const LineStore& ls = s.p().lines;
    ASSERT_EQ(ls.LineCount, outline + 22 + (2 * 5 + 3 * 6) + 4 + 5);

    // The section lines: 17 lines at 45 degrees across the square, the five that meet the
    // island broken at it, every end on an edge.
    const auto section = PiecesOf(ls, outline + 1, read.fills[0].colour);
    ASSERT_EQ(section.size(), 22u);
    auto onEdge = [](float v, std::initializer_list<float> edges) {
        for (float e : edges) {
            if (std::fabs(v - e) < 1e-3f) {
                return true;
            }
        }
        return false;
    };
    for (const auto& [x1, y1, x2, y2] : section) {
        EXPECT_NEAR(x2 - x1, y1 - y2, 1e-3);
        for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            const bool outer = onEdge(x, {0, 40}) || onEdge(y, {0, -40});
            const bool island =
                (onEdge(x, {15, 25}) && y <= -15 && y >= -25) || (onEdge(y, {-15, -25}) && x >= 15 && x <= 25);
            EXPECT_TRUE(outer || island) << x << " " << y;
        }
        const float mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        EXPECT_FALSE(mx > 15 && mx < 25 && my < -15 && my > -25) << mx << " " << my;
    }

    // The drawing's own pattern: level dashes of 3 and gaps of 1 every 4 from the bottom
    // edge, each row's dashes 2 on from the row's below; four upright lines every 5 from x 52.
    // Of the rows on the two level edges one is inside, as for a solid fill.
    const auto own = PiecesOf(ls, outline + 1, read.fills[1].colour);
    std::map<float, std::vector<std::pair<float, float>>> rows;
    int upright = 0;
    for (const auto& [x1, y1, x2, y2] : own) {
        if (x1 == x2) {
            EXPECT_NEAR(std::fabs(y2 - y1), 20, 1e-3);
            EXPECT_NEAR(std::fmod(x1 - 52, 5.0f), 0, 1e-3);
            ++upright;
        } else {
            EXPECT_EQ(y1, y2);
            rows[y1].emplace_back(x1, x2);
        }
    }
    EXPECT_EQ(upright, 4);
    using Row = std::vector<std::pair<float, float>>;
    EXPECT_EQ(rows.size(), 5u);
    const Row fromTheBase = {{50, 53}, {54, 57}, {58, 61}, {62, 65}, {66, 69}};
    const Row shifted = {{50, 51}, {52, 55}, {56, 59}, {60, 63}, {64, 67}, {68, 70}};
    EXPECT_EQ(rows[-4], shifted);
    EXPECT_EQ(rows[-8], fromTheBase);
    EXPECT_EQ(rows[-20], shifted);  // the top edge's row: the bottom edge's falls outside

    // The block's section lines through its insert: five at 135 degrees across (80, 0) to (100, 20).
    const auto placed = PiecesOf(ls, outline + 1, read.fills[2].colour);
    ASSERT_EQ(placed.size(), 5u);
    for (const auto& [x1, y1, x2, y2] : placed) {
        EXPECT_NEAR(x2 - x1, y2 - y1, 1e-3);
        EXPECT_GE(x1, 80 - 1e-3);
        EXPECT_LE(x2, 100 + 1e-3);
    }

    // On the screen: a section line lit in its colour (within a pixel: a slanted line's pixels
    // step), the gap beside it and the island dark, a dash lit and its gap dark.
    const View& v = s.p().view;
    const int sx = static_cast<int>(std::nearbyint(ToScreenX(v, 18.47f)));
    const int sy = static_cast<int>(std::nearbyint(ToScreenY(v, -5)));
    int lit = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            lit += s.Pixel(sx + dx, sy + dy) == read.fills[0].colour ? 1 : 0;
        }
    }
    EXPECT_GE(lit, 2);
    struct Spot {
        const char* what;
        float x, y;
        int colour;
    } const spots[] = {
        {"between section lines", 20.72f, -5, 0},
        {"island", 20, -20, 0},
        {"a dash", 51.5f, -8, read.fills[1].colour},
        {"a gap", 53.5f, -8, 0},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(PixelAt(s, spot.x, spot.y), spot.colour) << spot.what;
    }
}

// Fills and the lines of patterns take at most half the room the line store had when the
// import began, and at most half the room left after every other record; what does not fit
// is left out whole and said.
TEST(DxfImportSession, FillsBeyondTheirShareOfTheLineStoreAreLeftOutWhole)
{
    const std::string square = G(0, "SOLID") + G(10, "0") + G(20, "0") + G(11, "100") + G(21, "0") +
                               G(12, "0") + G(22, "100") + G(13, "100") + G(23, "100");
    std::string strips;  // forty strips of the drawing's height: a row each pixel of it
    std::string halfTheStrips;
    for (int i = 0; i < 40; ++i) {
        if (i == 20) {
            halfTheStrips = strips;
        }
        const std::string x = std::to_string(2 * i), right = std::to_string(2 * i + 1);
        strips += G(0, "SOLID") + G(10, x) + G(20, "0") + G(11, right) + G(21, "0") + G(12, x) + G(22, "100") +
                  G(13, right) + G(23, "100");
    }
    std::string lines;  // all but 96 slots of the line store, and two thirds of it
    std::string twoThirds;
    for (int i = 0; i < 11900; ++i) {
        if (i == 8000) {
            twoThirds = lines;
        }
        lines += Line(0, 0, 100, 0);
    }
    // A hatch over the square with level pattern lines `pitch` apart, or with the name of its
    // pattern only.
    auto hatch = [](const std::string& pattern) {
        return G(0, "HATCH") + G(2, "LEVEL") + G(70, "0") + G(91, "1") + G(92, "2") + G(72, "0") + G(73, "1") +
               G(93, "4") + G(10, "0") + G(20, "0") + G(10, "100") + G(20, "0") + G(10, "100") + G(20, "100") +
               G(10, "0") + G(20, "100") + G(75, "1") + G(76, "1") + G(52, "0") + G(41, "1") + G(77, "0") + pattern;
    };
    auto level = [](double pitch) {
        char base[32], offset[32];
        std::snprintf(base, sizeof base, "%.17g", pitch / 2);
        std::snprintf(offset, sizeof offset, "%.17g", pitch);
        return G(78, "1") + G(53, "0") + G(43, "0") + G(44, base) + G(45, "0") + G(46, offset) + G(79, "0");
    };
    const std::string pattern5700 = hatch(level(1.0 / 57.0));  // 5,700 lines, all but 298 of the share
    // A pattern of 10,000 families of lines that miss its outline of 4,000 sides: more looks at
    // an edge than an import gives all patterns.
    std::string many =
        G(0, "HATCH") + G(2, "MANY") + G(70, "0") + G(91, "1") + G(92, "2") + G(72, "0") + G(73, "1") + G(93, "4000");
    for (int i = 0; i < 4000; ++i) {
        const double a = 2 * 3.141592653589793 * i / 4000;
        many += G(10, std::to_string(50 + 50 * std::cos(a))) + G(20, std::to_string(50 + 50 * std::sin(a)));
    }
    many += G(75, "1") + G(76, "1") + G(52, "0") + G(41, "1") + G(77, "0") + G(78, "10000");
    for (int i = 0; i < 10000; ++i) {
        many += G(53, "0") + G(43, "0") + G(44, "200") + G(45, "0") + G(46, "1000") + G(79, "0");
    }
    const int rows = 385;  // the drawing area's height in pixels
    struct Case {
        const char* what;
        std::string body;
        int lineCount;
        const char* message;
    } const cases[] = {
        {"more than half the store", strips, 40 * 4 + 15 * rows, "DrawText \"Left out: fill of 25 SOLID\""},
        {"more than half the room the outlines left", twoThirds + halfTheStrips, 8000 + 20 * 4 + 5 * rows,
         "DrawText \"Left out: fill of 15 SOLID\""},
        {"no room after the outlines", lines + square, 11900 + 4, "DrawText \"Left out: fill of 1 SOLID\""},
        {"a pattern beyond the share", hatch(level(0.001)), 4, "DrawText \"Left out: pattern of 1 HATCH\""},
        {"a pattern by its name only", hatch(G(78, "0")), 4, "DrawText \"Left out: pattern of 1 HATCH\""},
        {"a pattern in the fills' share", pattern5700 + square, 4 + 4 + 5700, "DrawText \"Left out: fill of 1 SOLID\""},
        {"a fill in the patterns' share", square + pattern5700, 4 + 4 + rows,
         "DrawText \"Left out: pattern of 1 HATCH\""},
        {"a pattern of too many looks, one after it", many + hatch(level(10)), 4000 + 4 + 10,
         "DrawText \"Left out: pattern of 1 HATCH\""},
        {"a pattern after the outlines", lines + hatch(level(1)), 11900 + 4,
         "DrawText \"Left out: pattern of 1 HATCH\""},
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.trace = true;
        options.files["IN.DXF"] = Entities(c.body);
        Session s = RunSession("type DR\ntype IN\nkey enter\nwait 5\n", options);
        ASSERT_EQ(s.status, 0) << c.what << s.failure;
        EXPECT_EQ(s.dump["line_count"], c.lineCount) << c.what;
        EXPECT_FALSE(s.TraceWith(c.message).empty()) << c.what;
        EXPECT_TRUE(s.TraceWith("DrawText \"Out of memory").empty()) << c.what;
    }
}

TEST(DxfImportSession, EscWhileTheFileIsCheckedKeepsTheDrawing)
{
    std::string body;
    for (int i = 0; i < 30000; ++i) {
        body += Line(i, 0, i, 10);  // a few megabytes: the read asks for Esc between stretches
    }
    SessionOptions options;
    options.files["BIG.DXF"] = Entities(body);
    Session s = RunSession("click left 100 100\nclick left 200 100\nclick middle\n"
                           "type DR\ntype BIG\nkey enter\nkey esc\nwait 5\n",
                           options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["line_count"], 1);
    EXPECT_TRUE(s.TraceWith("DrawText \"Damaged").empty());
}

}  // namespace

// Letters of other alphabets come in with the shipped font's strokes: their own glyphs, Latin
// look-alikes, the stand-in only where no shape is given.
TEST(DxfImportSession, CyrillicLettersAreDrawnWithTheirOwnStrokes)
{
    struct Case {
        const char* value;
        int strokes;
    } const cases[] = {
        {"\\U+0416\\U+0438", 5 + 3},  // Zhe, small i: glyphs of their own
        {"\\U+0428", 4},               // Sha
        {"\\U+0410", 3},               // A, as the Latin A
        {"\\U+4E2D", 6},               // no shape: the question mark
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.files["other.dxf"] = Entities(G(0, "TEXT") + G(8, "0") + G(10, "0") + G(20, "0") + G(40, "5") + G(1, c.value));
        Session s = RunSession("type DR\nclick left 10 19\nwait 1\n", options);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["text_count"], c.strokes) << c.value;
    }
}
