// The snaps in whole sessions: the right button and the typed snaps end the running
// segment on existing geometry, and the chain goes on from there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/store.h"
#include "support/session.h"

namespace {

using Record = std::vector<float>;

// The line records of the dump without pen and layer.
std::vector<Record> Lines(const Session& s)
{
    std::vector<Record> lines;
    for (const nlohmann::json& row : s.dump["lines"]) {
        lines.push_back({row[0].get<float>(), row[1].get<float>(), row[2].get<float>(), row[3].get<float>()});
    }
    return lines;
}

// Two chains of one segment each, for the snaps to find.
const char* const CrossingLines =
    "click left 100 100\nclick left 300 300\nclick middle\n"
    "click left 100 300\nclick left 300 100\nclick middle\n";

}  // namespace

TEST(SnapSession, ARightClickEndsTheSegmentOnTheNearestEndpointAndTheChainGoesOn)
{
    // The right click at (205, 160) lies about 11 units from (200, 150). Its segment runs from
    // (300, 300) to that end but is recorded with the smaller x first, hence {200, 150, 300, 300};
    // the next one starts from (200, 150).
    Session s = RunSession("click left 100 100\nclick left 200 150\nclick middle\n"
                           "click left 300 300\nclick right 205 160\nclick left 250 50\nclick middle\n");
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(Lines(s), (std::vector<Record>{{100, 100, 200, 150}, {200, 150, 300, 300}, {200, 150, 250, 50}}));
    EXPECT_TRUE(s.Traced("MovePointer 200 150"));
}

TEST(SnapSession, ARightClickWithNoChainStartsOneOnTheNearestEndpoint)
{
    // (95, 110) is nearest to the end (100, 100), and that end, not the clicked point, becomes the
    // start of the new chain.
    Session s = RunSession("click left 100 100\nclick left 200 150\nclick middle\n"
                           "click right 95 110\nclick left 100 300\nclick middle\n");
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(Lines(s), (std::vector<Record>{{100, 100, 200, 150}, {100, 100, 100, 300}}));
}

TEST(SnapSession, ARightClickOnAnEmptyDrawingIsIgnored)
{
    // The chain's start at (100, 100) is not yet a record, so the right click finds no endpoint;
    // the chain keeps its start and the next left click ends the segment.
    Session s = RunSession("click left 100 100\nclick right 150 150\nclick left 200 100\nclick middle\n");
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(Lines(s), (std::vector<Record>{{100, 100, 200, 100}}));
    EXPECT_TRUE(s.TraceWith("MovePointer").empty());
}

TEST(SnapSession, TypedSnapsEndTheSegmentOnTheirPoint)
{
    struct Case {
        const char* name;
        std::string script;   // after the crossing lines: a chain from (50, 350) and the snap
        Record segment;       // the third record
    };
    // The lines cross at (200, 200), which is also the midpoint of both. The midpoint case clicks
    // at (120, 125), close to the first line but far from its middle, so the click only has to
    // choose the line.
    const Case cases[] = {
        {"midpoint", "type SM\nclick left 120 125\n", {50, 350, 200, 200}},
        {"intersection", "type SI\nclick left 205 200\n", {50, 350, 200, 200}},
        {"nearest endpoint typed", "type NP\nclick left 290 110\n", {50, 350, 300, 100}},
    };
    for (const Case& c : cases) {
        Session s = RunSession(std::string(CrossingLines) + "click left 50 350\n" + c.script + "click middle\n");
        ASSERT_EQ(s.status, 0) << c.name;
        std::vector<Record> lines = Lines(s);
        ASSERT_EQ(lines.size(), 3u) << c.name;
        EXPECT_EQ(lines[2], c.segment) << c.name;
        EXPECT_EQ(s.dump["tones"], 0) << c.name;
    }
}

TEST(SnapSession, AnIntersectionOfParallelLinesBeepsAndTheChainWaitsForItsClick)
{
    // The lines at y = 100 and y = 120 never meet, so the pick between them gives a beep and no
    // record. The snap is then over: the click at (60, 360) ends the segment as a plain point,
    // still from (50, 350).
    Session s = RunSession("click left 100 100\nclick left 300 100\nclick middle\n"
                           "click left 100 120\nclick left 300 120\nclick middle\n"
                           "click left 50 350\ntype SI\nclick left 200 110\nclick left 60 360\nclick middle\n");
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(s.dump["tones"], 1);
    EXPECT_TRUE(s.Traced("Tone 2000 2"));
    std::vector<Record> lines = Lines(s);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], (Record{50, 350, 60, 360}));
}

TEST(SnapSession, ParallelAndPerpendicularSnapsCompleteTheSegment)
{
    struct Case {
        const char* name;
        const char* line;     // the line to run along, drawn first
        const char* snap;     // with the pick and the end click
        Record segment;       // from the chain's start (100, 300)
    };
    // The first click of a snap picks the line, the second sets how far the segment runs along the
    // fixed direction. The sloped line gains 0.5 in y per unit of x, so from (100, 300) to x = 200
    // the parallel ends at 300 + 50 = 350 and the perpendicular, with slope -2, at 300 - 200 =
    // 100. Along a vertical direction the click's y is used instead, here 120.
    const Case cases[] = {
        {"parallel to a sloped line", "click left 100 100\nclick left 300 200\n", "type S=\nclick left 200 150\nclick left 200 50\n",
         {100, 300, 200, 350}},
        {"perpendicular to a sloped line", "click left 100 100\nclick left 300 200\n", "type S+\nclick left 200 150\nclick left 200 50\n",
         {100, 300, 200, 100}},
        {"parallel to a vertical line", "click left 400 50\nclick left 400 350\n", "type S=\nclick left 400 200\nclick left 250 120\n",
         {100, 300, 100, 120}},
        {"perpendicular to a vertical line", "click left 400 50\nclick left 400 350\n", "type S+\nclick left 400 200\nclick left 250 120\n",
         {100, 300, 250, 300}},
        {"parallel to a horizontal line", "click left 150 50\nclick left 450 50\n", "type S=\nclick left 300 50\nclick left 250 120\n",
         {100, 300, 250, 300}},
        {"perpendicular to a horizontal line", "click left 150 50\nclick left 450 50\n", "type S+\nclick left 300 50\nclick left 250 120\n",
         {100, 300, 100, 120}},
    };
    for (const Case& c : cases) {
        Session s = RunSession(std::string(c.line) + "click middle\nclick left 100 300\n" + c.snap + "click middle\n");
        ASSERT_EQ(s.status, 0) << c.name;
        std::vector<Record> lines = Lines(s);
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[1], c.segment) << c.name;
    }
}

TEST(SnapSession, EscAtAParallelSnapEndsTheChain)
{
    Session s = RunSession("click left 100 100\nclick left 300 200\nclick middle\n"
                           "click left 100 300\ntype S=\nclick left 200 150\nkey esc\nclick left 200 50\nclick middle\n");
    ASSERT_EQ(s.status, 0);
    // Had the chain survived Esc, the click at (200, 50) would have added a second record; as it
    // is, the middle click ends a chain with no segment.
    std::vector<Record> lines = Lines(s);
    EXPECT_EQ(lines.size(), 1u) << "the click after Esc only starts a new chain";
    EXPECT_EQ(s.dump["pending"], nlohmann::json::array({0, 0}));
}

TEST(SnapSession, AnEndpointRightOfTheNarrowedDrawingAreaStillEndsTheSegment)
{
    SessionOptions options;
    options.prepare = [](Program& p) {
        p.menus.SideMenuShown = true;
        AddLine(p, 100, 150, 600, 150, 15, 1);
    };
    Session s = RunSession("click left 100 300\nclick right 550 160\nclick middle\n", options);
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(Lines(s), (std::vector<Record>{{100, 150, 600, 150}, {100, 300, 600, 150}}));
    // The pointer is held at x = 545 while the segment ends at the true endpoint, x = 600, so the
    // record must not be taken from where the pointer stands.
    EXPECT_TRUE(s.Traced("MovePointer 545 150"));
}
