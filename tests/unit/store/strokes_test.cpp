// The current strokes: wherever the store keeps them, and the stores put back on every way out.
#include <gtest/gtest.h>

#include "program.h"
#include "store/store.h"
#include "unit/store/store_fixture.h"

namespace {

// The members are built in the order declared, host, then platform, then program, because each is
// constructed from the one above it.
struct Stores {
    TestHost host;
    Platform sys{host};
    Program p{sys};

    // Four lines (10i, ...) and three strokes (-i, ...), in conventional or expanded memory.
    explicit Stores(bool expanded)
    {
        // The two ems fields have to be set before DetectExpandedMemory runs, so that one fixture
        // can build both memory cases.
        sys.ems.present = expanded;
        sys.ems.freePages = expanded ? 35 : 0;
        DetectExpandedMemory(p);
        for (int i = 1; i <= 4; ++i) {
            AddLine(p, 10.0f * i, 1, 2, 3, MakePen(i, 0), 1);
        }
        // This view stays alive while the strokes are added and ends with the constructor, so a
        // test starts with no view open.
        const CurrentStrokes s(p);
        for (int i = 1; i <= 3; ++i) {
            AddTextStroke(p, -1.0f * i, 1, 2, 3, 2);
        }
    }
};

}  // namespace

TEST(CurrentStrokes, GivesTheStrokesAndPutsTheStoresBackOnEveryWayOut)
{
    struct Case {
        const char* what;
        bool expanded;
        bool thrown;
    };
    const Case cases[] = {
        {"conventional memory", false, false},
        {"expanded memory", true, false},
        {"expanded memory, left by an exception", true, true},
    };
    for (const Case& c : cases) {
        Stores st(c.expanded);
        Program& p = st.p;
        // The view lives inside the try block, so it is destroyed both at the normal end and while
        // RunEnded unwinds. The checks below then see the stores as its destructor left them.
        try {
            CurrentStrokes s(p);
            ASSERT_EQ(s.count, 3) << c.what;
            for (int i = 1; i <= 3; ++i) {
                EXPECT_EQ(s.X1[i], -1.0f * i) << c.what;
                EXPECT_EQ(s.Layer[i], 2.0f) << c.what;
            }
            // 99 replaces -2 here and is looked for through a second view below, after this one is
            // gone.
            s.X1[2] = 99;
            if (c.thrown) {
                throw RunEnded{0};
            }
        } catch (const RunEnded&) {
        }
        EXPECT_FALSE(p.text.swappedIn) << c.what;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(p.lines.X1[i], 10.0f * i) << c.what << ": the lines are back";
        }
        const CurrentStrokes again(p);
        EXPECT_EQ(again.X1[2], 99.0f) << c.what << ": a change to a stroke is kept";
    }
}

TEST(CurrentStrokes, DuringATextPassAreWhereThePassPutThem)
{
    for (bool expanded : {false, true}) {
        Stores st(expanded);
        Program& p = st.p;
        {
            // The pass is opened first and, being destroyed in reverse order, ends after the view.
            const TextPass pass(p);
            const CurrentStrokes s(p);
            // Comparing addresses shows that the view refers to the line arrays themselves during
            // a pass, not to a copy.
            EXPECT_EQ(&s.X1, &p.lines.X1) << expanded;
            ASSERT_EQ(s.count, 3) << expanded;
            EXPECT_EQ(s.X1[3], -3.0f) << expanded;
        }
        EXPECT_FALSE(p.lines.TextExchanged) << expanded << ": the pass ended with its scope";
        EXPECT_EQ(p.lines.LineCount, 4) << expanded;
        EXPECT_EQ(p.lines.X1[4], 40.0f) << expanded;
    }
}
