// LS and LH in whole sessions: which records they hide and show, the hidden records put
// behind the visible ones, the current layer, the refusal to hide it, and the screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/records.h"
#include "support/session.h"
#include "unit/files/drawing_bytes.h"

namespace {

// Line k (from 1) runs from (100, 20k) to (300, 20k) on the k-th layer given; its x1 is k
// as well, so that the dump shows where each record went.
SessionOptions WithLineLayers(std::vector<float> layers, std::function<void(Program&)> then = {})
{
    SessionOptions options;
    // Both captures are by value, since the callback runs after this function has returned and its
    // parameters are gone.
    options.prepare = [layers, then](Program& p) {
        for (size_t k = 1; k <= layers.size(); ++k) {
            const float y = 20.0f * static_cast<float>(k);
            // The x1 of k serves as the record's identity once records change slots: with layers
            // {1, 5}, the second line runs from (2, 40) to (300, 40) on layer 5.
            PutLineRecord(p, static_cast<float>(k), y, 300, y, 15, layers[k - 1]);
        }
        // An empty std::function tests false, and calling it would throw. The extra records go in
        // after the lines.
        if (then) {
            then(p);
        }
    };
    return options;
}

// (record number, layer) of every dumped line, in slot order.
using Placed = std::vector<std::pair<int, float>>;
// A negative layer marks a hidden record: -5 is layer 5 hidden. The list is compared in order, so
// a case checks the slots as well as the layers.
Placed PlacedLines(const nlohmann::json& dump)
{
    Placed placed;
    for (const nlohmann::json& row : dump["lines"]) {
        placed.emplace_back(row[0].get<int>(), row[5].get<float>());
    }
    return placed;
}

std::string Entry(const std::string& code, const std::string& entry)
{
    // Entry("LH", "5") gives "type LH", "type 5" and "key enter". With an empty entry the middle
    // line is left out and Enter alone answers.
    return "type " + code + "\n" + (entry.empty() ? "" : "type " + entry + "\n") + "key enter\n";
}

}  // namespace

TEST(LayerSession, EntriesHideAndShowTheirLayersAndPutHiddenRecordsLast)
{
    struct Case {
        const char* name;
        std::vector<float> layers;
        std::string script;
        Placed placed;
        int currentLayer;
    };
    // For layers {1, 5, 1, 5}, LH 5 turns records 2 and 4 to -5 and moves them behind 1 and 3,
    // with the order inside both groups kept. A second LH 5 turns the sign back but not the order,
    // which stays 1, 3, 2, 4. Leaving LH or LS with Esc drops the typed number, yet the reordering
    // still takes place.
    const Case cases[] = {
        {"LH 5 hides both records of layer 5", {1, 5, 1, 5}, Entry("LH", "5"), {{1, 1}, {3, 1}, {2, -5}, {4, -5}}, 1},
        {"LH 5 twice shows them again", {1, 5, 1, 5}, Entry("LH", "5") + Entry("LH", "5"), {{1, 1}, {3, 1}, {2, 5}, {4, 5}}, 1},
        {"LH -5 is LH 5", {5, 1}, Entry("LH", "-5"), {{2, 1}, {1, -5}}, 1},
        {"LH 100 shows every layer", {-3, 2, -7}, Entry("LH", "100"), {{1, 3}, {2, 2}, {3, 7}}, 1},
        {"LH 0 changes no layer", {1, 5}, Entry("LH", "0"), {{1, 1}, {2, 5}}, 1},
        {"LH 101 changes no layer", {1, 5}, Entry("LH", "101"), {{1, 1}, {2, 5}}, 1},
        {"an abandoned LH still puts hidden records last", {-5, 1}, "type LH\ntype 5\nkey esc\n", {{2, 1}, {1, -5}}, 1},
        {"LS 4 shows layer 4 and makes it current", {1, -4, -4}, Entry("LS", "4"), {{1, 1}, {2, 4}, {3, 4}}, 4},
        {"LS 150 shows layer 150 and keeps the current layer", {1, -150}, Entry("LS", "150"), {{1, 1}, {2, 150}}, 1},
        {"LS 99 is the last layer that can be current", {1}, Entry("LS", "99"), {{1, 1}}, 99},
        {"an abandoned LS shows no layer but puts hidden records last", {-5, 1}, "type LS\ntype 5\nkey esc\n", {{2, 1}, {1, -5}}, 1},
    };
    for (const Case& c : cases) {
        Session s = RunSession(c.script, WithLineLayers(c.layers));
        ASSERT_EQ(s.status, 0) << c.name << ": " << s.failure;
        EXPECT_EQ(PlacedLines(s.dump), c.placed) << c.name;
        EXPECT_EQ(s.dump["current"]["layer"], c.currentLayer) << c.name;
        // No case here beeps, not even LH 101, which is out of range and simply changes nothing.
        EXPECT_EQ(s.dump["tones"], 0) << c.name;
    }
}

TEST(LayerSession, TextStrokesAndCirclesFollowTheirLayersToo)
{
    SessionOptions options = WithLineLayers({1}, [](Program& p) {
        // A stroke is given as x1, y1, x2, y2 and layer, a circle as x, y, radius and layer. Both
        // kinds start with the layer 5 record first, so the hiding must also swap the two.
        PutStrokeRecord(p, 1, 0, 2, 0, 5);
        PutStrokeRecord(p, 2, 0, 3, 0, 1);
        PutCircleRecord(p, 1, 0, 5, 5);
        PutCircleRecord(p, 2, 0, 5, 1);
    });
    options.emsPages = 0;  // strokes put in before start-up stay in the text arrays
    Session s = RunSession(Entry("LH", "5"), options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["text"], nlohmann::json::parse("[[2, 0, 3, 0, 1], [1, 0, 2, 0, -5]]"));
    EXPECT_EQ(s.dump["circles"], nlohmann::json::parse("[[2, 0, 5, 1], [1, 0, 5, -5]]"));
    // Hidden records still count; hiding changes the layer's sign and the slot, not the number of
    // records.
    EXPECT_EQ(s.dump["text_count"], 2);
    EXPECT_EQ(s.dump["circle_count"], 2);
}

TEST(LayerSession, AfterLhTheLastLineErasedIsAHiddenOne)
{
    // ER takes the record in the last slot. Layers {1, 5, 1} stand as records 1, 3, 2 after LH 5,
    // so the hidden record 2 goes, although record 3 was stored last.
    Session s = RunSession(Entry("LH", "5") + "type ER\n", WithLineLayers({1, 5, 1}));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(PlacedLines(s.dump), (Placed{{1, 1}, {3, 1}}));
    // line_after is the slot just past the counted lines. The erased record can still be read
    // there, which identifies it by its x1 of 2 and layer -5.
    EXPECT_EQ(s.dump["line_after"][0], 2);
    EXPECT_EQ(s.dump["line_after"][5], -5);
}

TEST(LayerSession, TheCurrentLayerCannotBeHidden)
{
    // LS 3 has to come first: it makes layer 3 current, and that is what LH 3 is then refused for.
    // The refusal is one tone, the message, a pause, and the message blanked in colour 0.
    Session s = RunSession(Entry("LS", "3") + Entry("LH", "3"), WithLineLayers({-5, 3}));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["tones"], 1);
    EXPECT_TRUE(s.Traced("Tone 2000 2"));
    EXPECT_TRUE(s.Traced("DrawText \"Cannot hide current layer\" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Cannot hide current layer\" 10 418 0 0"));
    EXPECT_TRUE(s.Traced("Pause 1"));
    EXPECT_EQ(s.dump["current"]["layer"], 3);
    // LS put the hidden line last; the refusal changes nothing.
    EXPECT_EQ(PlacedLines(s.dump), (Placed{{2, 3}, {1, -5}}));
}

TEST(LayerSession, TheScreenIsRegeneratedWithoutTheHiddenLayer)
{
    // A line drawn on layer 5 and one on layer 1, then layer 5 hidden.
    Session s = RunSession(Entry("LS", "5") + "click left 100 100\nclick left 300 100\nclick middle\n" + Entry("LS", "1") +
                           "click left 100 200\nclick left 300 200\nclick middle\n" + Entry("LH", "5"));
    ASSERT_EQ(s.status, 0) << s.failure;
    // Pixel (200, 100) is the middle of the line on layer 5 and (200, 200) that of the line on
    // layer 1. The script selects layer 1 before LH 5, because the current layer cannot be hidden.
    EXPECT_EQ(s.Pixel(200, 100), 0);
    EXPECT_EQ(s.Pixel(200, 200), 15);
    EXPECT_TRUE(s.Traced("DrawText \"Line Type= solid, Layer= 1\" 284 404 0 15"));
    // The command line carries the command's name while it asks.
    EXPECT_TRUE(s.Traced("DrawText \"Enter Command LH-Layer Hide\" 10 410 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Select layer to hide \" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Enter Command LS-Layer Select\" 10 410 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Select current layer \" 10 418 0 14"));
}

TEST(LayerSession, NewRecordsTakeTheSelectedLayer)
{
    Session s = RunSession(Entry("LS", "7") + "click left 100 100\nclick left 300 100\nclick middle\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 1);
    // Field 5 is the layer; LS ran before the clicks, so the new line must carry 7.
    EXPECT_EQ(s.dump["lines"][0][5], 7);
    EXPECT_TRUE(s.Traced("DrawText \"Line Type= solid, Layer= 7\" 284 404 0 15"));
}

TEST(LayerSession, StrokesInExpandedMemoryAreHiddenAndShownThroughTheSwap)
{
    SessionOptions options;
    // LS 2 follows the load so that layer 1 is no longer current and LH 1 is accepted. The dump in
    // mid-script catches the hidden state, while s.dump shows the state after the second LH 1.
    options.files["HOUSE.DWG"] = ManyLinesFile(3);   // three lines, a stroke and a circle, all on layer 1
    Session s = RunSession("type DL\ntype HOUSE\nkey enter\n" + Entry("LS", "2") + Entry("LH", "1") + "dump hidden.json\n" +
                               Entry("LH", "1"),
                           options);
    ASSERT_EQ(s.status, 0) << s.failure;
    const nlohmann::json hidden = s.DumpFile("hidden.json");
    // Without this check the test could pass with the strokes in the ordinary arrays and say
    // nothing about the swap.
    ASSERT_TRUE(hidden["expanded_text"].get<bool>());
    EXPECT_EQ(hidden["text"], nlohmann::json::parse("[[1, 2, 3, 4, -1]]"));
    EXPECT_EQ(hidden["circles"], nlohmann::json::parse("[[5, 6, 7, -1]]"));
    EXPECT_EQ(hidden["lines"][0][5], -1);
    EXPECT_EQ(s.dump["text"], nlohmann::json::parse("[[1, 2, 3, 4, 1]]"));
    EXPECT_EQ(s.dump["line_count"], 3);
    EXPECT_EQ(s.dump["lines"][2], nlohmann::json::parse("[3, 1, 2, 3, 15, 1]"));
}
