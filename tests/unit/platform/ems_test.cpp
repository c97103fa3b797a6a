// Expanded memory: page accounting, refusal, save/load round trip, release; array extents.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ems.h"
#include "program.h"
#include "unit/platform/kit_test_host.h"

namespace {

// Each test gets a fresh host and platform, so a pool change in one cannot reach the next. Arrays
// go in through SaveArrayToExpanded, which returns a handle or 0 when refused, come back through
// LoadArrayFromExpanded, and give up their pages through FreeExpanded, with FreePages read between
// the steps. Some tests write to sys.ems directly to shrink the pool or take the manager away. The
// array extents test at the end uses no platform at all. host is declared before sys because sys
// is built from it.
struct EmsFixture : ::testing::Test {
    TestHost host;
    Platform sys{host};

    // The count starts at -1, which is no valid number of pages, so a state call that left it
    // unwritten would show up in the comparisons.
    int FreePages()
    {
        bool present = false;
        int freePages = -1;
        ExpandedMemoryState(sys, present, freePages);
        return freePages;
    }
};

TEST_F(EmsFixture, ArraysTakeWholePagesRoundedUp)
{
    struct Case {
        int count;
        int pages;
    };
    // A page is 16384 bytes, room for 4096 four-byte floats. 12000 values are 48000 bytes and
    // round up to 3 pages; 12289 values are 49156 bytes, 4 more than 3 pages hold, so they take 4.
    const Case cases[] = {
        {0, 1}, {1, 1}, {4096, 1}, {4097, 2}, {8192, 2}, {12000, 3}, {12001, 3}, {12289, 4},
    };
    for (const Case& c : cases) {
        // The spare element keeps data() pointing at real storage when count is 0, a case that
        // still takes one page.
        std::vector<float> values(static_cast<std::size_t>(c.count) + 1, 1.0f);
        const int before = FreePages();
        const int handle = SaveArrayToExpanded(sys, values.data(), c.count);
        ASSERT_NE(handle, 0) << c.count;
        EXPECT_EQ(before - FreePages(), c.pages) << c.count;
        FreeExpanded(sys, handle);
        EXPECT_EQ(FreePages(), before) << c.count;
    }
}

TEST_F(EmsFixture, StateReportsPresenceAndFreePages)
{
    bool present = false;
    int freePages = 0;
    ExpandedMemoryState(sys, present, freePages);
    EXPECT_TRUE(present);
    EXPECT_EQ(freePages, 256);

    sys.ems.present = false;
    ExpandedMemoryState(sys, present, freePages);
    EXPECT_FALSE(present);
    // freePages still held 256 from the call before, so the call has to write the 0 itself when no
    // manager is present.
    EXPECT_EQ(freePages, 0);
}

TEST_F(EmsFixture, RoundTripCopiesTheValuesAndHandlesAreDistinct)
{
    const std::vector<float> first = {1.5f, -2.25f, 3e7f, 0.0f, 1.0f / 3.0f};
    const std::vector<float> second = {7.0f, 8.0f};
    const int a = SaveArrayToExpanded(sys, first.data(), static_cast<int>(first.size()));
    const int b = SaveArrayToExpanded(sys, second.data(), static_cast<int>(second.size()));
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);

    std::vector<float> back(first.size() + 1, -99.0f);  // one sentinel past the count
    LoadArrayFromExpanded(sys, a, back.data(), static_cast<int>(first.size()));
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Exact comparison is right here because the values are copied, not recomputed; even the
        // rounded 1/3 must return unchanged.
        EXPECT_EQ(back[i], first[i]) << i;
    }
    EXPECT_EQ(back[first.size()], -99.0f);

    // Asking for more than was saved copies only what was saved.
    std::vector<float> wide(5, -1.0f);
    LoadArrayFromExpanded(sys, b, wide.data(), 5);
    EXPECT_EQ(wide, (std::vector<float>{7.0f, 8.0f, -1.0f, -1.0f, -1.0f}));

    // Asking for fewer copies only that many.
    std::vector<float> narrow(3, -1.0f);
    LoadArrayFromExpanded(sys, a, narrow.data(), 2);
    EXPECT_EQ(narrow, (std::vector<float>{1.5f, -2.25f, -1.0f}));
}

TEST_F(EmsFixture, SavedCopyIsIndependentOfTheSource)
{
    std::vector<float> values = {1.0f, 2.0f, 3.0f};
    const int handle = SaveArrayToExpanded(sys, values.data(), 3);
    // values is both source and destination, so clearing it leaves the expanded copy as the one
    // place 1, 2, 3 can come from.
    values.assign(3, 0.0f);
    LoadArrayFromExpanded(sys, handle, values.data(), 3);
    EXPECT_EQ(values, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST_F(EmsFixture, RefusedWithoutManagerOrWithoutRoom)
{
    std::vector<float> values(12000, 1.0f);  // 3 pages

    sys.ems.freePages = 2;
    EXPECT_EQ(SaveArrayToExpanded(sys, values.data(), 12000), 0);
    EXPECT_EQ(FreePages(), 2);
    // A refused save must leave neither a handle entry nor a smaller page count behind.
    EXPECT_TRUE(sys.ems.handles.empty());

    // The exact fit is the boundary: 3 pages wanted, 3 free, 0 left.
    sys.ems.freePages = 3;
    const int handle = SaveArrayToExpanded(sys, values.data(), 12000);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(FreePages(), 0);
    EXPECT_EQ(SaveArrayToExpanded(sys, values.data(), 1), 0);  // even one page is too many now

    sys.ems.present = false;
    // The pool is refilled so that the missing manager is the sole reason for the refusal.
    sys.ems.freePages = 256;
    EXPECT_EQ(SaveArrayToExpanded(sys, values.data(), 1), 0);
}

TEST_F(EmsFixture, FreeGivesPagesBackOnceAndIgnoresUnknownHandles)
{
    std::vector<float> values(5000, 2.0f);  // 2 pages
    const int handle = SaveArrayToExpanded(sys, values.data(), 5000);
    ASSERT_NE(handle, 0);
    // 5000 floats are 20000 bytes, hence 2 pages, and 256 - 2 = 254.
    EXPECT_EQ(FreePages(), 254);

    FreeExpanded(sys, handle);
    EXPECT_EQ(FreePages(), 256);
    FreeExpanded(sys, handle);  // twice: nothing more comes back
    // 0 is what a refused save returns, so freeing it has to be harmless.
    FreeExpanded(sys, 0);
    FreeExpanded(sys, 12345);
    EXPECT_EQ(FreePages(), 256);

    // A freed handle no longer loads anything.
    std::vector<float> back(3, -1.0f);
    LoadArrayFromExpanded(sys, handle, back.data(), 3);
    EXPECT_EQ(back, (std::vector<float>{-1.0f, -1.0f, -1.0f}));
}

TEST_F(EmsFixture, TheTextStoreSwapFitsInTheSmallestUsablePool)
{
    // Six arrays of a full 12000-line store (3 pages each) plus five text arrays must fit
    // in the 35 pages below which the program does not use expanded memory.
    sys.ems.freePages = 35;
    std::vector<float> values(12000, 0.0f);
    std::vector<int> handles;
    for (int i = 0; i < 11; ++i) {
        handles.push_back(SaveArrayToExpanded(sys, values.data(), 12000));
        ASSERT_NE(handles.back(), 0) << i;
    }
    // Eleven saves of 3 pages take 33 of the 35.
    EXPECT_EQ(FreePages(), 2);
    for (int handle : handles) {
        FreeExpanded(sys, handle);
    }
    EXPECT_EQ(FreePages(), 35);
}

TEST(ArrayExtents, SmallestAndLargestOfTheFirstCount)
{
    struct Case {
        std::vector<float> values;
        int count;
        float minimum, maximum;
    };
    // In the all-negative row the maximum is -0.5, which a search starting from 0 would miss.
    const Case cases[] = {
        {{5.0f}, 1, 5.0f, 5.0f},
        {{3.0f, -1.0f, 7.5f, 2.0f}, 4, -1.0f, 7.5f},
        {{3.0f, -1.0f, 7.5f, 2.0f}, 2, -1.0f, 3.0f},      // later elements are not looked at
        {{-4.0f, -9.0f, -0.5f}, 3, -9.0f, -0.5f},
        {{1e30f, -1e30f, 0.0f, 100.0f, -100.0f}, 5, -1e30f, 1e30f},
        {{0.0f, 0.0f, 42.0f}, 2, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArrayMinimum(c.values.data(), c.count), c.minimum) << c.count;
        EXPECT_EQ(ArrayMaximum(c.values.data(), c.count), c.maximum) << c.count;
    }
}

}  // namespace
