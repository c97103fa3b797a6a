// Whole-store scans of the maximal drawing: picking a line, the nearest endpoint, a window
// erase; reading the drawing file and writing it as the save command does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "edit/edit.h"
#include "files/files.h"
#include "maximal_drawing.h"
#include "snap/snap.h"
#include "store/store.h"

namespace {

MaximalSession& Session()
{
    static MaximalSession session(7);
    return session;
}

// Random screen points of the drawing area, the same every run.
std::vector<std::pair<int, int>> PickPoints(int count)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> x(1, 638), y(15, 399);
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < count; ++i) {
        points.emplace_back(x(random), y(random));
    }
    return points;
}

// The line a pick must find, worked out with the library's hypot: the smallest
// |(|P - E1| + |P - E2|) - |E1 - E2||, the lower number on a tie, hidden lines never.
int ReferencePick(const LineStore& ls, double px, double py, int exclude)
{
    double best = 32000.0;
    int picked = 0;
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (i == exclude) {
            continue;
        }
        const double x1 = ls.X1[i], y1 = ls.Y1[i], x2 = ls.X2[i], y2 = ls.Y2[i];
        const double d = std::abs(std::hypot(px - x1, py - y1) + std::hypot(px - x2, py - y2) - std::hypot(x2 - x1, y2 - y1));
        if (d < best && ls.Layer[i] > 0.0f) {
            best = d;
            picked = i;
        }
    }
    return picked;
}

// An exclusion pick takes no click: it reuses the previous pick's position. The excluded
// line is a hidden one, so every visible line takes part. Before timing, picks at random
// points and on line ends must find the line the hypot measure finds.
void BM_PickLine(benchmark::State& state)
{
    Program& p = Session().p;
    const int exclude = p.lines.LineCount;
    std::vector<std::pair<int, int>> points = PickPoints(400);
    for (int i = 1; i <= 200; ++i) {
        points.emplace_back(static_cast<int>(p.lines.X1[i * 50]), static_cast<int>(p.lines.Y1[i * 50]));
    }
    for (const auto& [x, y] : points) {
        p.pick.lastX = x;
        p.pick.lastY = y;
        float px = 0, py = 0;
        bool cancelled = false;
        const int picked = PickLine(p, "", exclude, px, py, cancelled);
        if (picked != ReferencePick(p.lines, px, py, exclude)) {
            state.SkipWithError("a pick found another line than the hypot measure");
            return;
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[next++ % points.size()];
        p.pick.lastX = x;
        p.pick.lastY = y;
        float px = 0, py = 0;
        bool cancelled = false;
        benchmark::DoNotOptimize(PickLine(p, "", exclude, px, py, cancelled));
    }
}
BENCHMARK(BM_PickLine)->Unit(benchmark::kMicrosecond);

// The measure alone with the library's hypot, for comparison.
void BM_PickLineHypotMeasure(benchmark::State& state)
{
    Program& p = Session().p;
    const std::vector<std::pair<int, int>> points = PickPoints(400);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[next++ % points.size()];
        benchmark::DoNotOptimize(ReferencePick(p.lines, x, y, p.lines.LineCount));
    }
}
BENCHMARK(BM_PickLineHypotMeasure)->Unit(benchmark::kMicrosecond);

// The nearest endpoint of the pointer (the right button's snap), without the prompt.
void BM_SnapNearestPoint(benchmark::State& state)
{
    Program& p = Session().p;
    const std::vector<std::pair<int, int>> points = PickPoints(400);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[next++ % points.size()];
        p.loop.PointerX = x;
        p.loop.PointerY = y;
        p.loop.Buttons = 0;
        SnapNearestPoint(p, false);
        benchmark::DoNotOptimize(p.loop.PendingX);
    }
}
BENCHMARK(BM_SnapNearestPoint)->Unit(benchmark::kMicrosecond);

// The window erase's scan of the line store with a window that holds nothing: every
// record tested, none removed.
void BM_WindowEraseScan(benchmark::State& state)
{
    Program& p = Session().p;
    const Window nothing{-200.0f, -100.0f, -200.0f, -100.0f};
    for (auto _ : state) {
        EraseInside(p, nothing);
        benchmark::DoNotOptimize(p.lines.LineCount);
    }
}
BENCHMARK(BM_WindowEraseScan)->Unit(benchmark::kMicrosecond);

// A window over a quarter of the area: the lines wholly inside are erased from the screen
// and removed from the store (the store is put back outside the timing).
void BM_WindowEraseQuarter(benchmark::State& state)
{
    Program& p = Session().p;
    const Window quarter{100.0f, 420.0f, 100.0f, 300.0f};
    const LineStore kept = p.lines;
    int removed = 0;
    for (auto _ : state) {
        EraseInside(p, quarter);
        state.PauseTiming();
        removed = kept.LineCount - p.lines.LineCount;
        p.lines = kept;
        state.ResumeTiming();
    }
    state.counters["removed"] = removed;
}
BENCHMARK(BM_WindowEraseQuarter)->Unit(benchmark::kMicrosecond);

std::string BenchFolder()
{
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "plandor-bench";
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

// The drawing file of the maximal drawing in memory (no disk).
void BM_EncodeDrawing(benchmark::State& state)
{
    Program& p = Session().p;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> file = EncodeDrawing(p);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeDrawing)->Unit(benchmark::kMillisecond);

// The save command's write: encode, a fresh file, flushed to the disk, put in place.
void BM_WriteDrawing(benchmark::State& state)
{
    Program& p = Session().p;
    p.sys.workDir = BenchFolder();
    for (auto _ : state) {
        if (!WriteDrawing(p, "BENCH.DWG")) {
            state.SkipWithError("the drawing file could not be written");
            return;
        }
    }
}
BENCHMARK(BM_WriteDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the file back into a program with expanded memory, as the load command does.
void BM_LoadDrawing(benchmark::State& state)
{
    Program& source = Session().p;
    source.sys.workDir = BenchFolder();
    if (!WriteDrawing(source, "BENCH.DWG")) {
        state.SkipWithError("the drawing file could not be written");
        return;
    }
    QuietHost host;
    Platform sys(host);
    sys.workDir = BenchFolder();
    Program p(sys);
    DetectExpandedMemory(p);
    for (auto _ : state) {
        if (!LoadDrawing(p, "BENCH.DWG")) {
            state.SkipWithError("the drawing file could not be read");
            return;
        }
    }
    if (p.lines.LineCount != source.lines.LineCount || p.text.TextCount != source.text.TextCount) {
        state.SkipWithError("the drawing read back differs in its counts");
    }
}
BENCHMARK(BM_LoadDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
