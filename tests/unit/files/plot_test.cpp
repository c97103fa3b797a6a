// Plot files: items, commands, the reading into steps, the work file's text and the writer.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "files/files.h"
#include "files_fixture.h"
#include "store/store.h"

namespace {

// Coordinates here are in drawing units, not plotter units. The expectations below fix the scale:
// 20 plotter units make one drawing unit, and plotter y 0 lies at drawing y 350 with y running the
// other way. The plotter point 400,400 is therefore 20,330.
struct Seg {
    float x1, y1, x2, y2;
};

// Drops the pen, size and label steps and keeps the order of the rest, so a test can compare the
// drawn lines by index.
std::vector<Seg> Lines(const PlotReading& r)
{
    std::vector<Seg> lines;
    for (const PlotStep& s : r.steps) {
        if (s.kind == PlotStep::Kind::Line) {
            lines.push_back({s.x1, s.y1, s.x2, s.y2});
        }
    }
    return lines;
}

// Takes the same two stages as a caller with a whole text in memory: the text is split into items
// first, then the items are read into steps.
PlotReading Read(std::string_view text)
{
    return ReadPlotItems(SplitPlotItems(text));
}

// The pointers lead into r.steps, so the reading must outlive the result. Passing a temporary
// reading works only when the result is used up within the same expression, as with the empty()
// check in the text size test.
std::vector<const PlotStep*> Steps(const PlotReading& r, PlotStep::Kind kind)
{
    std::vector<const PlotStep*> found;
    for (const PlotStep& s : r.steps) {
        if (s.kind == kind) {
            found.push_back(&s);
        }
    }
    return found;
}

TEST(PlotItems, CommasAndLineEndsEndItemsSemicolonsDoNot)
{
    // A separator ends an item and does not start one, so a closing line end adds no empty item
    // while two separators in a row do: "A,,B" gives "A", "" and "B". CR LF counts as one end, but
    // two CRs are two ends and give two empty items.
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"PU0,0\nPD400,0", {"PU0", "0", "PD400", "0"}},
        {"PU0,0\r\nPD400,0\r\n", {"PU0", "0", "PD400", "0"}},
        {"IN;SP1;PU0,0;", {"IN;SP1;PU0", "0;"}},
        {"A,,B\n\nC", {"A", "", "B", "", "C"}},
        {"\r\r", {"", ""}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitPlotItems(c.text), c.items) << c.text;
    }
}

// Read from a file a piece at a time, the items are those of the whole text: a CR LF pair
// split between two pieces ends one item; an item longer than the limit is cut there.
TEST(PlotItems, AFileReadInPiecesGivesTheSameItems)
{
    // With 65535 letters in front, the CR is byte 65536 and the LF the first byte after it, so the
    // pair straddles a 64 KiB boundary. The first item must still come back whole, which needs
    // PlotItemLimit to be at least 65535.
    std::string text(65535, 'a');
    text += "\r\nPD1,2\n";
    text += std::string(PlotItemLimit + 10, 'b') + ",last";
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    PlotItemReader reader(file);
    std::vector<std::string> items;
    // Next returns false once there are no more items. The text does not end in a separator, so
    // this also shows that the unfinished last item is delivered.
    for (std::string item; reader.Next(item);) {
        items.push_back(item);
    }
    std::fclose(file);
    std::vector<std::string> expected = SplitPlotItems(text);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0].size(), 65535u);
    // SplitPlotItems has no limit, so its fourth item is cut by hand to match the reader. The ten
    // letters over the limit are dropped and do not turn up as an item of their own.
    expected[3].resize(PlotItemLimit);
    EXPECT_EQ(items, expected);
    // Bytes cut from the long item count as consumed too, so the figure reaches the full size of
    // the text.
    EXPECT_EQ(reader.Consumed(), static_cast<std::int64_t>(text.size()));
}

TEST(PlotCommands, MnemonicsParametersAndLabels)
{
    // Mnemonics are upper-cased and blanks before them skipped. The semicolon inside the label
    // belongs to its text, since only \x03 ends a label. The blank command vanishes, while a bare
    // number stays as a command with an empty mnemonic.
    const std::vector<PlotCommand> c = SplitPlotCommands("in;sp1; PU0;LBA;B\x03;PD7;  ;12");
    ASSERT_EQ(c.size(), 6u);
    const char* mnemonics[] = {"IN", "SP", "PU", "LB", "PD", ""};
    const char* parameters[] = {"", "1", "0", "A;B", "7", "12"};
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].mnemonic, mnemonics[i]) << i;
        EXPECT_EQ(c[i].parameters, parameters[i]) << i;
    }
    // A label without its terminator runs to the item's end.
    const std::vector<PlotCommand> open = SplitPlotCommands("LBno end;PD1");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].parameters, "no end;PD1");
}

TEST(PlotReading, PairsMapOntoTheDrawingAndFollowThePen)
{
    // A pair may be spread over several items, so the reader has to carry the command and the
    // half-read pair from one item to the next. Another command arriving in between drops the half
    // pair: after "PD400", "LT" the 0 completes nothing and no line is drawn.
    const struct {
        const char* text;
        std::vector<Seg> lines;
    } cases[] = {
        {"PU0,0\nPD400,0\n", {{0, 350, 20, 350}}},
        // Pairs after PA draw after PD and move after PU, as every plotter does.
        {"IN;\nSP1;\nPU0,0;\nPD;PA400,0,400,400;\nPU;PA800,800;\nPD;\nPA800,0;\n",
         {{0, 350, 20, 350}, {20, 350, 20, 330}, {40, 310, 40, 350}}},
        {"PU0,0,400,0\n", {}},
        // Pen-down pairs chain from the last point; the plotter starts at its origin.
        {"PD200,0,200,200\n", {{0, 350, 10, 350}, {10, 350, 10, 340}}},
        // Signs and decimals are read; other commands and their numbers are passed over.
        {"PU-200,20.5\nPD0,0\n", {{-10, 350 - 20.5f / 20, 0, 350}}},
        {"SC0,100,0,100\nPD40,0\n", {{0, 350, 2, 350}}},
        {"PR100,100\n100,100\nPD\n", {}},
        {"PD400\nLT\n0\n", {}},
        {"PU0 0 PD\n", {}},
        {"PD 400 0 400 400\n", {{0, 350, 20, 350}, {20, 350, 20, 330}}},
    };
    for (const auto& c : cases) {
        const PlotReading r = Read(c.text);
        const std::vector<Seg> lines = Lines(r);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        // The reading keeps its own count of lines beside the steps, and the two have to agree.
        EXPECT_EQ(r.lines, static_cast<int>(c.lines.size())) << c.text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_FLOAT_EQ(lines[i].x1, c.lines[i].x1) << c.text << " #" << i;
            EXPECT_FLOAT_EQ(lines[i].y1, c.lines[i].y1) << c.text << " #" << i;
            EXPECT_FLOAT_EQ(lines[i].x2, c.lines[i].x2) << c.text << " #" << i;
            EXPECT_FLOAT_EQ(lines[i].y2, c.lines[i].y2) << c.text << " #" << i;
        }
    }
}

TEST(PlotReading, PensBecomeColours)
{
    // Pens 2 to 15 are taken as colours of the same number. Pens 0 and 1, a missing number and
    // anything out of range become 14. A fraction is cut off, not rounded: 4.7 gives 4.
    const struct {
        const char* text;
        int colour;
    } cases[] = {{"SP0", 14}, {"SP1", 14}, {"SP", 14}, {"SP2", 2}, {"SP3", 3}, {"SP15", 15},
                 {"SP16", 14}, {"SP-3", 14}, {"SP 4.7", 4}, {"sp5;", 5}};
    for (const auto& c : cases) {
        const PlotReading r = Read(c.text);
        const auto colours = Steps(r, PlotStep::Kind::Colour);
        ASSERT_EQ(colours.size(), 1u) << c.text;
        EXPECT_EQ(colours[0]->colour, c.colour) << c.text;
    }
}

TEST(PlotReading, CharacterWidthSetsTheTextSize)
{
    const PlotReading r = Read("SI.19,.27\n");
    const auto sizes = Steps(r, PlotStep::Kind::TextSize);
    ASSERT_EQ(sizes.size(), 1u);
    // Only the width counts, scaled so that 0.13 would give size 0.5; .19 comes to about 0.73. The
    // height .27 arrives as an item of its own and must not make a second step.
    EXPECT_FLOAT_EQ(sizes[0]->size, 0.19f * (0.5f / 0.13f));
    // Nothing usable: no step.
    for (const std::string& text : {std::string("SI\n"), std::string("SI0,0\n"), std::string("SI-1\n"),
                                   "SI1" + std::string(400, '0')}) {
        // The last text is a 1 with 400 zeros, beyond the range of a double, so a width that
        // overflows is ignored just as zero and negative ones are.
        EXPECT_TRUE(Steps(Read(text), PlotStep::Kind::TextSize).empty()) << text;
    }
}

TEST(PlotReading, LabelsStandAtThePenAndEndAtTheirTerminator)
{
    // The commas split this into "PU100", "200;LBHello\x03", "LBAB\x03;PD140", "200" and
    // ";LBlast". The first label thus follows the end of a pair within one item, and the last has
    // no terminator.
    const PlotReading r = Read("PU100,200;LBHello\x03\nLBAB\x03;PD140,200\n;LBlast");
    const auto labels = Steps(r, PlotStep::Kind::Label);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->text, "Hello");
    EXPECT_FLOAT_EQ(labels[0]->x1, 5.0f);
    EXPECT_FLOAT_EQ(labels[0]->y1, 340.0f);
    EXPECT_EQ(labels[1]->text, "AB");
    EXPECT_EQ(labels[2]->text, "last");
    EXPECT_FLOAT_EQ(labels[2]->x1, 7.0f);
    // The commands after the first label's terminator were read as commands.
    ASSERT_EQ(r.lines, 1);
    // A line carries the item that completed its pair. PD140 shares an item with the second label,
    // but its y stands in the next one, hence the difference of one.
    EXPECT_EQ(labels[1]->item + 1, Steps(r, PlotStep::Kind::Line)[0]->item);
}

TEST(PlotReading, CompoundItemsAreSeparatedForTheWorkFile)
{
    const std::vector<std::string> items = SplitPlotItems("IN;SP1;PU0,0;PD400,0;LBa,b\x03;PU;");
    const PlotReading first = ReadPlotItems(items);
    EXPECT_TRUE(first.compound);
    const std::string work = SeparatePlotCommands(items);
    // Each command and each further number gets a line of its own. The comma had already cut the
    // label in two, so its first half is given a terminator and "b\x03" stands alone as the next
    // item.
    EXPECT_EQ(work, "IN\r\nSP1\r\nPU 0\r\n0\r\nPD 400\r\n0\r\nLBa\x03\r\nb\x03\r\nPU\r\n");
    const PlotReading second = ReadPlotItems(SplitPlotItems(work));
    EXPECT_FALSE(second.compound);
    ASSERT_EQ(second.steps.size(), first.steps.size());
    for (std::size_t i = 0; i < first.steps.size(); ++i) {
        // Kind, end and text must survive the rewriting. The item numbers are not compared,
        // because the work text has more items than the original.
        EXPECT_EQ(second.steps[i].kind, first.steps[i].kind) << i;
        EXPECT_EQ(second.steps[i].x2, first.steps[i].x2) << i;
        EXPECT_EQ(second.steps[i].text, first.steps[i].text) << i;
    }
    EXPECT_FALSE(Read("PU0,0\nPD400,0\n").compound);
}

TEST(PlotReading, AnyBytesReadWithoutHarm)
{
    // The fixed seed makes every run try the same texts, so a failing round can be repeated.
    std::mt19937 random(7);
    const std::string alphabet = "PUDASILB;,.-+0123456789 \n\r\x03xyz";
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 300);
        for (int i = 0; i < length; ++i) {
            // Even rounds use characters that form commands, which gets deeper into the reader;
            // odd rounds use any byte value, NUL included.
            text.push_back(round % 2 == 0 ? alphabet[random() % alphabet.size()] : static_cast<char>(random()));
        }
        const std::vector<std::string> items = SplitPlotItems(text);
        const PlotReading r = ReadPlotItems(items);
        EXPECT_EQ(static_cast<std::size_t>(r.lines), Lines(r).size());
        // Separating must leave no compound item whatever the input was, since the work text is
        // read again item by item.
        EXPECT_FALSE(ReadPlotItems(SplitPlotItems(SeparatePlotCommands(items))).compound) << round;
    }
}

class PlotWriterTest : public FilesTest {};

TEST_F(PlotWriterTest, ReadsBackAsItStandsToThePlottersResolution)
{
    PutLine(p, 10.0f, 20.0f, 110.5f, 20.0f, MakePen(3, 2), 1);
    PutLine(p, 110.5f, 20.0f, 50.26f, 300.04f, MakePen(3, 0), 2);
    PutLine(p, 0.0f, 0.0f, 5.0f, 5.0f, MakePen(9, 0), -3);  // a hidden layer is not plotted
    PutLine(p, -40.0f, 400.0f, 600.0f, -12.5f, MakePen(12, 0), 1);
    const std::string plot = EncodePlot(p);
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(plot.rfind("IN;\r\n", 0), 0u);
    EXPECT_TRUE(plot.ends_with("PU;\r\nSP0;\r\n"));
    // The second line starts where the first ended: no pen lift between them.
    EXPECT_NE(plot.find("SP3;\r\nPU200,6600;\r\nPD2210,6600;\r\nPD1005,999;\r\nSP12;\r\n"), std::string::npos) << plot;

    const PlotReading r = Read(plot);
    EXPECT_FALSE(r.compound);
    const std::vector<Seg> lines = Lines(r);
    const Seg expected[] = {{10, 20, 110.5f, 20}, {110.5f, 20, 50.26f, 300.04f}, {-40, 400, 600, -12.5f}};
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // One plotter unit is 0.05 drawing units, so rounding to the nearest moves a coordinate by
        // at most 0.025.
        EXPECT_NEAR(lines[i].x1, expected[i].x1, 0.025) << i;
        EXPECT_NEAR(lines[i].y1, expected[i].y1, 0.025) << i;
        EXPECT_NEAR(lines[i].x2, expected[i].x2, 0.025) << i;
        EXPECT_NEAR(lines[i].y2, expected[i].y2, 0.025) << i;
    }
    const auto colours = Steps(r, PlotStep::Kind::Colour);
    // The two lines in colour 3 share one pen selection, and the hidden line's colour 9 is never
    // selected.
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0]->colour, 3);
    EXPECT_EQ(colours[1]->colour, 12);
    EXPECT_EQ(colours[2]->colour, 14);  // the closing SP0
}

TEST_F(PlotWriterTest, StrokesAndCirclesArePenDownLinesInColourSeven)
{
    PutStroke(p, 1.0f, 2.0f, 3.0f, 4.0f, 1);
    PutCircle(p, 100.0f, 100.0f, 10.0f, 1);
    PutCircle(p, 200.0f, 100.0f, 10.0f, -1);
    const PlotReading r = Read(EncodePlot(p));
    const std::vector<Seg> lines = Lines(r);
    // One stroke and 72 chords of 5 degrees each; the circle on the negative layer adds none.
    ASSERT_EQ(lines.size(), 1u + 72u);
    EXPECT_NEAR(lines[0].x2, 3.0f, 0.025);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Both coordinates of a point may be off by 0.025, which moves it by up to about 0.035
        // from the circle, so the tolerance is wider than for a single coordinate.
        EXPECT_NEAR(std::hypot(lines[i].x1 - 100.0f, lines[i].y1 - 100.0f), 10.0f, 0.05) << i;
        if (i > 1) {
            // Exact equality holds because a chord starts at the very point where the pen stopped,
            // not at a second rounding of it.
            EXPECT_EQ(lines[i].x1, lines[i - 1].x2) << "chords chain " << i;
        }
    }
    EXPECT_NEAR(lines.back().x2, lines[1].x1, 0.025);
    EXPECT_EQ(Steps(r, PlotStep::Kind::Colour)[0]->colour, 7);
}

TEST_F(PlotWriterTest, AnEmptyDrawingIsAPlotOfNothing)
{
    EXPECT_EQ(EncodePlot(p), "IN;\r\nPU;\r\nSP0;\r\n");
}

}  // namespace
