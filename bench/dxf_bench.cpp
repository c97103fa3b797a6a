// The DXF reader on a generated file of some megabytes (lines, arcs, circles, polylines with
// bulges, texts and a hatch), both passes, into a sink that only counts; the filler of solid
// areas and of pattern lines on a ring of many chords.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/dxf_parts.h"
#include "files/dxf_read.h"

namespace {

std::string G(int code, const std::string& value)
{
    return std::to_string(code) + "\n" + value + "\n";
}

const std::string& BigDxf()
{
    static const std::string text = [] {
        std::string body = G(0, "SECTION") + G(2, "ENTITIES");
        for (int i = 0; i < 40000; ++i) {
            const std::string x = std::to_string(i % 1000) + ".25", y = std::to_string(i / 1000) + ".5";
            body += G(0, "LINE") + G(8, "WALLS") + G(10, x) + G(20, y) + G(11, x) + G(21, "3.75");
            body += G(0, "ARC") + G(8, "0") + G(10, x) + G(20, y) + G(40, "2") + G(50, "10") + G(51, "200");
            body += G(0, "CIRCLE") + G(8, "0") + G(10, x) + G(20, y) + G(40, "1.5");
            body += G(0, "LWPOLYLINE") + G(8, "0") + G(90, "3") + G(70, "1") + G(10, x) + G(20, y) + G(42, "0.5") +
                    G(10, "5") + G(20, y) + G(10, "5") + G(20, "9");
            body += G(0, "TEXT") + G(8, "NOTES") + G(10, x) + G(20, y) + G(40, "2.5") + G(72, "1") + G(11, x) +
                    G(21, y) + G(1, "Room 12");
            body += G(0, "HATCH") + G(8, "0") + G(91, "1") + G(92, "1") + G(93, "2") + G(72, "1") + G(10, x) +
                    G(20, y) + G(11, "5") + G(21, "5") + G(72, "2") + G(10, x) + G(20, y) + G(40, "3") + G(50, "0") +
                    G(51, "90") + G(73, "1") + G(97, "0");
        }
        return body + G(0, "ENDSEC") + G(0, "EOF");
    }();
    return text;
}

class Count : public DxfSink {
public:
    void Segment(const DxfSegment&) override { ++n; }
    void Circle(const DxfRound&) override { ++n; }
    void Arc(const DxfArc&) override { ++n; }
    void Text(const DxfText&) override { ++n; }
    long n = 0;
};

void BM_DxfRead(benchmark::State& state)
{
    const std::string& text = BigDxf();
    for (auto _ : state) {
        DxfMemoryInput in(text);
        Count sink;
        ReadDxf(in, sink);
        benchmark::DoNotOptimize(sink.n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond);

// A ring as a hatch gives it: an outline and an island of 4096 chords each, filled with 400
// rows, as many as the drawing area has pixels from top to bottom.
void BM_DxfFill(benchmark::State& state)
{
    std::vector<std::vector<DxfPoint>> loops(2);
    for (int k = 0; k < 4096; ++k) {
        const double t = 2.0 * 3.14159265358979 * k / 4096;
        loops[0].push_back({100.0 * std::cos(t), 100.0 * std::sin(t)});
        loops[1].push_back({40.0 * std::cos(t), 40.0 * std::sin(t)});
    }
    std::vector<DxfFillLine> lines;
    for (auto _ : state) {
        FillLines(loops, -100.0, 0.5, 6000, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_DxfFill)->Unit(benchmark::kMicrosecond);

std::vector<std::vector<DxfPoint>> Ring(int chords)
{
    std::vector<std::vector<DxfPoint>> loops(2);
    for (int k = 0; k < chords; ++k) {
        const double t = 2.0 * 3.14159265358979 * k / chords;
        loops[0].push_back({100.0 * std::cos(t), 100.0 * std::sin(t)});
        loops[1].push_back({40.0 * std::cos(t), 40.0 * std::sin(t)});
    }
    return loops;
}

// The same ring cross-hatched: dashed lines at 45 and 135 degrees, 5 apart, some 5,000
// pieces in all.
void BM_DxfPattern(benchmark::State& state)
{
    const std::vector<std::vector<DxfPoint>> loops = Ring(4096);
    const double r = std::sqrt(0.5);
    const std::vector<DxfPatternLine> families = {{{0, 0}, {r, r}, {-5 * r, 5 * r}, {6, -2}},
                                                  {{0, 0}, {-r, r}, {-5 * r, -5 * r}, {6, -2}}};
    std::vector<DxfPatternPiece> pieces;
    for (auto _ : state) {
        PatternPieces(loops, families, 6000, pieces);
        benchmark::DoNotOptimize(pieces.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pieces.size()));
}
BENCHMARK(BM_DxfPattern)->Unit(benchmark::kMicrosecond);

// The most an import lets its patterns look at their outlines' edges (2^24 looks): 4,096
// edges, 4,096 families of lines that miss the ring. Items are looks.
void BM_DxfPatternLooks(benchmark::State& state)
{
    std::vector<std::vector<DxfPoint>> loops = Ring(2048);
    const std::vector<DxfPatternLine> families(4096, DxfPatternLine{{0, 500}, {1, 0}, {0, 1000}, {}});
    std::vector<DxfPatternPiece> pieces;
    for (auto _ : state) {
        PatternPieces(loops, families, 6000, pieces);
        benchmark::DoNotOptimize(pieces.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 4096 * 4096);
}
BENCHMARK(BM_DxfPatternLooks)->Unit(benchmark::kMillisecond);

}  // namespace
