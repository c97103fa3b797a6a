// LP of a large plot file: 200 000 points, far more lines than the store keeps. The reading
// stops when the store is full, so the cost follows the 12 000 lines kept, not the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "files/files.h"
#include "maximal_drawing.h"
#include "program.h"
#include "store/store.h"

namespace {

constexpr int PlotPoints = 200000;

// A plot file as plotters and the PL command write them: one command a line, pen-down moves
// between random points of the plotter's sheet, a pen change every 1000 points.
std::string PlotFileText(bool oneLine)
{
    std::mt19937 random(41);
    std::uniform_int_distribution<int> x(0, 12780), y(0, 7000);
    const char* end = oneLine ? ";" : ";\r\n";
    std::string text = std::string("IN") + end + "SP3" + end;
    for (int i = 0; i < PlotPoints; ++i) {
        if (i % 1000 == 999) {
            text += "SP" + std::to_string(2 + i / 1000 % 14) + end;
        }
        text += (i == 0 ? "PU" : "PD") + std::to_string(x(random)) + "," + std::to_string(y(random)) + end;
    }
    return text + "PU" + end + "SP0" + end;
}

std::string PlotFolder(const char* name, bool oneLine)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "plandor-plot-bench";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << PlotFileText(oneLine);
    return folder.string();
}

void LoadPlot(benchmark::State& state, const char* name, bool oneLine)
{
    QuietHost host;
    Platform sys(host);
    sys.workDir = PlotFolder(name, oneLine);
    Program p(sys);
    DetectExpandedMemory(p);
    for (auto _ : state) {
        ImportPlot(p, name, /*typed=*/false);
    }
    if (p.lines.LineCount != p.lines.LineCapacity) {
        state.SkipWithError("the store was not filled");
    }
    state.counters["lines"] = p.lines.LineCount;
}

// One command a line: read as it stands.
void BM_LoadPlot200k(benchmark::State& state)
{
    LoadPlot(state, "POINTS.PLT", /*oneLine=*/false);
}
BENCHMARK(BM_LoadPlot200k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole file one line of commands: read through the work file.
void BM_LoadPlot200kOneLine(benchmark::State& state)
{
    LoadPlot(state, "ONELINE.PLT", /*oneLine=*/true);
}
BENCHMARK(BM_LoadPlot200kOneLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
