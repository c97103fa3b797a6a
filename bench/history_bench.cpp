// One undo and one redo step on the largest drawing (a line store full to its 12000 slots),
// each with the record point's comparison of every slot, in conventional memory and with the
// text strokes in expanded memory; and the record point after a one-line command.
#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "program.h"
#include "store/history.h"
#include "store/store.h"

namespace {

class QuietHost : public Host {
public:
    void Poll(Platform&, InputRead) override {}
    std::int64_t NowMs() override { return 0; }
};

struct FullDrawing {
    QuietHost host;
    Platform sys{host};
    Program p{sys};

    FullDrawing(int emsPages, int strokes)
    {
        sys.ems.present = emsPages > 0;
        sys.ems.freePages = emsPages;
        DetectExpandedMemory(p);
        for (int i = 0; AddLine(p, static_cast<float>(i % 640), static_cast<float>(i % 400), static_cast<float>(i % 97),
                                static_cast<float>(i % 89), MakePen(i % 16, 0), 1.0f);
             ++i) {
        }
        {
            const CurrentStrokes s(p);
            for (int i = 0; i < strokes; ++i) {
                AddTextStroke(p, static_cast<float>(i), 1, static_cast<float>(i + 1), 2, 1);
            }
        }
        StartHistory(p);
        // The step to take back and forth: the last line moved, as an edit would.
        p.lines.X1[p.lines.LineCount] += 5;
        RecordHistory(p);
    }
};

void UndoAndRedo(benchmark::State& state, int emsPages, int strokes)
{
    FullDrawing d(emsPages, strokes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(UndoStep(d.p));
        benchmark::DoNotOptimize(RedoStep(d.p));
    }
    state.SetItemsProcessed(2 * state.iterations());  // steps
    state.counters["lines"] = d.p.lines.LineCount;
}

void BM_HistoryUndoRedoFullDrawing(benchmark::State& state)
{
    UndoAndRedo(state, 0, 0);
}
BENCHMARK(BM_HistoryUndoRedoFullDrawing)->Unit(benchmark::kMicrosecond);

void BM_HistoryUndoRedoFullDrawingExpandedText(benchmark::State& state)
{
    UndoAndRedo(state, 256, 1000);
}
BENCHMARK(BM_HistoryUndoRedoFullDrawingExpandedText)->Unit(benchmark::kMicrosecond);

// What every command pays at its end: the comparison and a one-slot step.
void BM_HistoryRecordAfterOneLine(benchmark::State& state)
{
    FullDrawing d(0, 0);
    for (auto _ : state) {
        d.p.lines.Y1[1] += 1;
        RecordHistory(d.p);
    }
}
BENCHMARK(BM_HistoryRecordAfterOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace
