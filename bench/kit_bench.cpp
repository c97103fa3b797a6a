// A full regeneration drawn by the kit into the framebuffer, beside SDL2's software renderer
// drawing the same lines on an 8-bit surface and a plain memset of the screen as the floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/kit.h"
#include "platform/platform.h"

#ifdef PLANDOR_WITH_SDL
#include <SDL.h>
#endif

namespace {

class BenchHost : public Host {
public:
    void Poll(Platform&, InputRead) override {}
    std::int64_t NowMs() override { return 0; }
};

struct Segment {
    int x1, y1, x2, y2, colour;
};

struct CircleFigure {
    int cx, cy, radius, colour;
};

// The drawing area under the menu bar and above the status lines.
constexpr int AreaLeft = 0, AreaTop = 14, AreaRight = 639, AreaBottom = 399;
constexpr int AreaWidth = AreaRight - AreaLeft + 1, AreaHeight = AreaBottom - AreaTop + 1;

// Segments of the given lengths from random points of the drawing area in random directions,
// in coordinates relative to it; their far ends may leave it.
std::vector<Segment> Segments(std::mt19937& random, int count, int shortest, int longest)
{
    std::uniform_int_distribution<int> x(0, AreaWidth - 1), y(0, AreaHeight - 1), length(shortest, longest),
        colour(1, 15);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * 3.14159265358979);
    std::vector<Segment> segments;
    for (int i = 0; i < count; i++) {
        int x1 = x(random), y1 = y(random);
        double a = angle(random), l = length(random);
        int x2 = x1 + static_cast<int>(std::lround(l * std::cos(a)));
        int y2 = y1 + static_cast<int>(std::lround(l * std::sin(a)));
        segments.push_back({x1, y1, x2, y2, colour(random)});
    }
    return segments;
}

struct Workload {
    std::vector<Segment> lines, strokes;
    std::vector<CircleFigure> circles;
};

const Workload& TheWorkload()
{
    static const Workload workload = [] {
        std::mt19937 random(1989);
        Workload w;
        w.lines = Segments(random, 12000, 5, 300);
        w.strokes = Segments(random, 12000, 2, 10);
        std::uniform_int_distribution<int> x(0, AreaWidth - 1), y(0, AreaHeight - 1), radius(5, 150), colour(1, 15);
        for (int i = 0; i < 299; i++) {
            w.circles.push_back({x(random), y(random), radius(random), colour(random)});
        }
        return w;
    }();
    return workload;
}

enum class Parts { StrokesOnly, LinesOnly, Everything };

void KitRegeneration(benchmark::State& state, Parts parts)
{
    const Workload& w = TheWorkload();
    BenchHost host;
    Platform sys(host);
    SetTextStyle(sys, 1, 1, WriteReplace);
    SetViewport(sys, AreaLeft, AreaTop, AreaRight, AreaBottom);
    for (auto _ : state) {
        if (parts != Parts::StrokesOnly) {
            for (const Segment& s : w.lines) {
                DrawLine(sys, s.x1, s.y1, s.x2, s.y2, s.colour, 0);
            }
        }
        for (const Segment& s : w.strokes) {
            DrawLine(sys, s.x1, s.y1, s.x2, s.y2, s.colour, 0);
        }
        if (parts == Parts::Everything) {
            for (const CircleFigure& c : w.circles) {
                DrawCircle(sys, c.cx, c.cy, c.radius, c.colour, 0);
            }
        }
        benchmark::DoNotOptimize(sys.screen.pixels.data());
        benchmark::ClobberMemory();
    }
}

void BM_KitLinesAndStrokes(benchmark::State& state)
{
    KitRegeneration(state, Parts::LinesOnly);
}
BENCHMARK(BM_KitLinesAndStrokes)->Unit(benchmark::kMillisecond);

// The strokes alone: a few pixels each, so the cost of each call shows.
void BM_KitStrokes(benchmark::State& state)
{
    KitRegeneration(state, Parts::StrokesOnly);
}
BENCHMARK(BM_KitStrokes)->Unit(benchmark::kMicrosecond);

void BM_KitFullRegeneration(benchmark::State& state)
{
    KitRegeneration(state, Parts::Everything);
}
BENCHMARK(BM_KitFullRegeneration)->Unit(benchmark::kMillisecond);

void BM_KitDashedLines(benchmark::State& state)
{
    const Workload& w = TheWorkload();
    BenchHost host;
    Platform sys(host);
    SetTextStyle(sys, 1, 1, WriteXor);
    SetViewport(sys, AreaLeft, AreaTop, AreaRight, AreaBottom);
    for (auto _ : state) {
        for (const Segment& s : w.lines) {
            DrawLine(sys, s.x1, s.y1, s.x2, s.y2, s.colour, 0xF0);
        }
        benchmark::DoNotOptimize(sys.screen.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KitDashedLines)->Unit(benchmark::kMillisecond);

// Whole lines of one slope (1 across for every Arg/10 along), 300 pixels along, all over the drawing area.
void BM_KitSlope(benchmark::State& state)
{
    BenchHost host;
    Platform sys(host);
    SetTextStyle(sys, 1, 1, WriteReplace);
    SetViewport(sys, AreaLeft, AreaTop, AreaRight, AreaBottom);
    std::mt19937 random(5);
    std::vector<Segment> lines;
    const double run = static_cast<double>(state.range(0)) / 10.0;
    for (int i = 0; i < 4000; i++) {
        int x1 = static_cast<int>(random() % 300), y1 = static_cast<int>(random() % 150);
        int dy = static_cast<int>(std::lround(300.0 / run));
        lines.push_back({x1, y1, x1 + 300, y1 + dy, 1 + static_cast<int>(random() % 15)});
    }
    for (auto _ : state) {
        for (const Segment& s : lines) {
            DrawLine(sys, s.x1, s.y1, s.x2, s.y2, s.colour, 0);
        }
        benchmark::DoNotOptimize(sys.screen.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KitSlope)->Arg(12)->Arg(20)->Arg(30)->Arg(50)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The workload's circles alone, about half of them cut by the drawing area's edges.
void BM_KitCircles(benchmark::State& state)
{
    const Workload& w = TheWorkload();
    BenchHost host;
    Platform sys(host);
    SetTextStyle(sys, 1, 1, WriteReplace);
    SetViewport(sys, AreaLeft, AreaTop, AreaRight, AreaBottom);
    for (auto _ : state) {
        for (const CircleFigure& c : w.circles) {
            DrawCircle(sys, c.cx, c.cy, c.radius, c.colour, 0);
        }
        benchmark::DoNotOptimize(sys.screen.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KitCircles)->Unit(benchmark::kMicrosecond);

void BM_MemsetFloor(benchmark::State& state)
{
    Framebuffer screen;
    int colour = 0;
    for (auto _ : state) {
        std::memset(screen.pixels.data(), ++colour & 15, screen.pixels.size());
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemsetFloor)->Unit(benchmark::kMillisecond);

#ifdef PLANDOR_WITH_SDL
// SDL2's software renderer on a 640 x 480 8-bit surface with the VGA palette, the viewport
// set like the kit's, drawing the same lines and strokes. lineMethod is SDL's own hint:
// "0" its default (its Bresenham into points), "2" the driver's line call.
void SdlLines(benchmark::State& state, const char* lineMethod)
{
    const Workload& w = TheWorkload();
    SDL_SetHint(SDL_HINT_RENDER_LINE_METHOD, lineMethod);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[16];
    for (int i = 0; i < 16; i++) {
        colours[i] = {static_cast<Uint8>(VgaPalette[i] >> 16), static_cast<Uint8>(VgaPalette[i] >> 8),
                      static_cast<Uint8>(VgaPalette[i]), 255};
    }
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 16);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (surface == nullptr || renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Rect viewport{AreaLeft, AreaTop, AreaWidth, AreaHeight};
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_SetRenderDrawColor(renderer, 0xFF, 0xFF, 0x55, 255);
    for (auto _ : state) {
        for (const Segment& s : w.lines) {
            SDL_RenderDrawLine(renderer, s.x1, s.y1, s.x2, s.y2);
        }
        for (const Segment& s : w.strokes) {
            SDL_RenderDrawLine(renderer, s.x1, s.y1, s.x2, s.y2);
        }
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(surface->pixels);
        benchmark::ClobberMemory();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void BM_SdlLinesAndStrokes(benchmark::State& state)
{
    SdlLines(state, "0");
}
BENCHMARK(BM_SdlLinesAndStrokes)->Unit(benchmark::kMillisecond);

void BM_SdlLinesAndStrokesDriverLines(benchmark::State& state)
{
    SdlLines(state, "2");
}
BENCHMARK(BM_SdlLinesAndStrokesDriverLines)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
