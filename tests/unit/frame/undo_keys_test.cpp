// Ctrl+Z and Ctrl+Y at the dispatcher: they run UN and UR, whatever letter of a code was
// typed before them.
#include <gtest/gtest.h>

#include <string>

#include "frame/frame.h"
#include "key_host.h"
#include "store/history.h"
#include "store/store.h"

namespace {

// A control key's code is its letter less '@' (64): Z is 90 - 64 = 26 and Y is 25.
const std::string CtrlZ(1, 'Z' - '@');
const std::string CtrlY(1, 'Y' - '@');

}  // namespace

TEST(UndoKeys, CtrlZAndCtrlYTakeBackAndRedoTheLastChange)
{
    KeyRun run;
    Program& p = run.p;
    run.host.msPerPoll = 10;
    // History starts on the empty drawing, so that the line added next is a change that can be
    // taken back.
    StartHistory(p);
    ASSERT_TRUE(AddLine(p, 1, 2, 3, 4, 15, 1));
    RecordHistory(p);
    struct Press {
        const char* typedBefore;
        const std::string& key;
        int lines;
        const char* code;
    };
    const Press presses[] = {{"", CtrlZ, 0, "UN"}, {"R", CtrlY, 1, "UR"}, {"q", CtrlZ, 0, "UN"}};
    for (const Press& press : presses) {
        SCOPED_TRACE(press.code);
        if (*press.typedBefore != 0) {
            // Leaves a half-typed code behind, which the control key must drop and not complete.
            Dispatch(p, press.typedBefore, 0, 0);
        }
        Dispatch(p, press.key, 0, 0);
        EXPECT_EQ(p.lines.LineCount, press.lines);
        EXPECT_EQ(p.prompt.LastCommand, press.code);
        EXPECT_EQ(p.prompt.CommandCode, "");
    }
    EXPECT_TRUE(run.host.tones.empty());
    // The presses ended on an undo, so history is back at its start: a further one only sounds a
    // tone.
    Dispatch(p, CtrlZ, 0, 0);
    EXPECT_EQ(run.host.tones.size(), 1u) << "nothing left to undo";
}
