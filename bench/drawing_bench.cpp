// The maximal drawing through the program's own paths: regeneration and redraw, the far
// zoom and zoom all; beside them, on the same records mapped to the same pixels, a careful
// plain drawer, SDL2's software renderer, and the floors of the pixel writes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frame/commands.h"
#include "maximal_drawing.h"
#include "numbers.h"
#include "store/store.h"
#include "view/view.h"
#include "view/view_commands.h"

#ifdef PLANDOR_WITH_SDL
#include <SDL.h>
#endif

namespace {

// The drawing viewport of a regeneration, screen pixels.
constexpr int AreaTop = 14, AreaBottom = 399, AreaRight = 639;
constexpr int AreaHeight = AreaBottom - AreaTop + 1;

MaximalSession& Session()
{
    static MaximalSession session;
    return session;
}

// One record as the regeneration draws it: pixels relative to the drawing viewport.
struct PixelLine {
    int x1, y1, x2, y2, colour, pattern;
};
struct PixelCircle {
    int cx, cy, radius, colour;
};
struct PixelDrawing {
    std::vector<PixelLine> lines;  // the visible lines, then the strokes
    std::vector<PixelCircle> circles;
};

int PixelX(const View& v, float x)
{
    return ToPixel(ToScreenX(v, x));
}

int PixelY(const View& v, float y)
{
    return ToPixel(static_cast<double>(ToScreenY(v, y)) - AreaTop);
}

// The views of the figures: zoom all (the drawing as made, view 1 / 0 / 0) and two zooms
// into the middle of the drawing area, 8 and 20 times.
enum Zoom { ZoomAllView = 1, Zoom8 = 8, Zoom20 = 20 };

View ViewOf(int zoom)
{
    View v = Session().p.view;
    if (zoom == Zoom8) {
        v.ViewScale = 8.0f;
        v.ViewOffsetX = -276.0f;
        v.ViewOffsetY = -174.5f;
    } else if (zoom == Zoom20) {
        v.ViewScale = 20.0f;
        v.ViewOffsetX = -300.0f;
        v.ViewOffsetY = -190.0f;
    }
    return v;
}

// The visible records mapped once through the view, so that the peers get the pixels
// without paying for the transform, the pens or the layers.
PixelDrawing MapPixels(const View& v)
{
    {
        Program& p = Session().p;
        PixelDrawing d;
        const LineStore& ls = p.lines;
        for (int i = 1; i <= ls.LineCount; ++i) {
            if (ls.Layer[i] > 0) {
                int colour = 0, pattern = 0;
                DecodePen(ls.Pen[i], colour, pattern);
                d.lines.push_back({PixelX(v, ls.X1[i]), PixelY(v, ls.Y1[i]), PixelX(v, ls.X2[i]), PixelY(v, ls.Y2[i]),
                                   colour, pattern});
            }
        }
        {
            const CurrentStrokes s(p);
            for (int i = 1; i <= s.count; ++i) {
                d.lines.push_back({PixelX(v, s.X1[i]), PixelY(v, s.Y1[i]), PixelX(v, s.X2[i]), PixelY(v, s.Y2[i]), 7, 0});
            }
        }
        const CircleTable& ct = p.circles;
        for (int c = 1; c <= ct.CircleCount; ++c) {
            d.circles.push_back({PixelX(v, ct.CentreX[c]), PixelY(v, ct.CentreY[c]), ToPixel(ct.Radius[c] * v.ViewScale), 7});
        }
        return d;
    }
}

const PixelDrawing& Pixels(int zoom = ZoomAllView)
{
    static const PixelDrawing all = MapPixels(ViewOf(ZoomAllView));
    static const PixelDrawing by8 = MapPixels(ViewOf(Zoom8));
    static const PixelDrawing by20 = MapPixels(ViewOf(Zoom20));
    return zoom == Zoom8 ? by8 : zoom == Zoom20 ? by20 : all;
}

void RunRedraw(benchmark::State& state, Repaint repaint)
{
    Program& p = Session().p;
    for (auto _ : state) {
        RedrawView(p, repaint);
        benchmark::DoNotOptimize(p.sys.screen.pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["records"] = static_cast<double>(p.lines.LineCount + p.text.TextCount + p.circles.CircleCount);
}

void BM_Regenerate(benchmark::State& state)
{
    RunRedraw(state, Repaint::WholeScreen);
}
BENCHMARK(BM_Regenerate)->Unit(benchmark::kMillisecond);

void BM_Redraw(benchmark::State& state)
{
    RunRedraw(state, Repaint::DrawingArea);
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

// The regeneration zoomed 8 and 20 times into the middle: most records fall outside the
// viewport. With the argument's second value 1, every record is visited as without the
// spatial index (the plain scan).
void BM_RegenerateZoomed(benchmark::State& state)
{
    Program& p = Session().p;
    const View saved = p.view;
    p.view = ViewOf(static_cast<int>(state.range(0)));
    p.index.plainScan = state.range(1) != 0;
    RunRedraw(state, Repaint::WholeScreen);
    p.index.plainScan = false;
    p.view = saved;
}
BENCHMARK(BM_RegenerateZoomed)->Args({Zoom8, 0})->Args({Zoom20, 0})->Args({Zoom8, 1})->Args({Zoom20, 1})
    ->Unit(benchmark::kMillisecond);

// The first zoomed regeneration after a change of the line store: the index is made again
// (one record moved to and fro, so every round finds the store changed).
void BM_RegenerateZoomedAfterChange(benchmark::State& state)
{
    Program& p = Session().p;
    const View saved = p.view;
    p.view = ViewOf(Zoom20);
    const float x = p.lines.X1[1];
    int round = 0;
    for (auto _ : state) {
        p.lines.X1[1] = (++round & 1) != 0 ? x + 1.0f : x;
        RedrawView(p, Repaint::WholeScreen);
        benchmark::DoNotOptimize(p.sys.screen.pixels.data());
        benchmark::ClobberMemory();
    }
    p.lines.X1[1] = x;
    p.view = saved;
}
BENCHMARK(BM_RegenerateZoomedAfterChange)->Unit(benchmark::kMillisecond);

// The zoom all command: extents, the fit and a redraw.
void BM_ZoomAll(benchmark::State& state)
{
    Program& p = Session().p;
    const View saved = p.view;
    for (auto _ : state) {
        p.view = saved;
        Cmd_ZA(p);
        benchmark::ClobberMemory();
    }
    p.view = saved;
}
BENCHMARK(BM_ZoomAll)->Unit(benchmark::kMillisecond);

void BM_DrawingExtents(benchmark::State& state)
{
    Program& p = Session().p;
    for (auto _ : state) {
        float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        DrawingExtents(p, Counted::Visible, xmin, xmax, ymin, ymax);
        benchmark::DoNotOptimize(xmin + xmax + ymin + ymax);
    }
}
BENCHMARK(BM_DrawingExtents)->Unit(benchmark::kMicrosecond);

// ---- The peers ---------------------------------------------------------------------------

// The inside of the drawing area, viewport pixels: where the peers' pixels may land.
constexpr int InsideLeft = 1, InsideRight = AreaRight - 1, InsideTop = 1, InsideBottom = AreaHeight - 2;

// A line cut once to the inside (Liang and Barsky's parameters on the pixel end points, the
// cut ends rounded and held inside); false when nothing of it is inside. The dash phase of
// the cut start is kept.
bool ClipOnce(PixelLine& l, int& dashSkip)
{
    dashSkip = 0;
    if (std::min(l.x1, l.x2) >= InsideLeft && std::max(l.x1, l.x2) <= InsideRight &&
        std::min(l.y1, l.y2) >= InsideTop && std::max(l.y1, l.y2) <= InsideBottom) {
        return true;
    }
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(l.x1 - InsideLeft), static_cast<double>(InsideRight - l.x1),
                         static_cast<double>(l.y1 - InsideTop), static_cast<double>(InsideBottom - l.y1)};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) {
                return false;
            }
        } else if (const double t = q[k] / p[k]; p[k] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) {
        return false;
    }
    auto at = [](int a, double d, double t, int lo, int hi) {
        return std::clamp(static_cast<int>(std::lround(a + d * t)), lo, hi);
    };
    const PixelLine cut{at(l.x1, dx, t0, InsideLeft, InsideRight), at(l.y1, dy, t0, InsideTop, InsideBottom),
                        at(l.x1, dx, t1, InsideLeft, InsideRight), at(l.y1, dy, t1, InsideTop, InsideBottom),
                        l.colour, l.pattern};
    dashSkip = static_cast<int>(std::max(std::abs(cut.x1 - l.x1), std::abs(cut.y1 - l.y1)) & 7);
    l = cut;
    return true;
}

// A careful plain drawer: each line cut once to the inside, then Bresenham without a test
// per pixel, the dash pattern bit by bit; the midpoint circle with a test per pixel; into a
// 640 x 480 byte screen.
class PlainDrawer {
public:
    std::vector<std::uint8_t> screen = std::vector<std::uint8_t>(640 * 480, 0);

    void Pixel(int x, int y, std::uint8_t colour)
    {
        if (x >= InsideLeft && x <= InsideRight && y >= InsideTop && y <= InsideBottom) {
            screen[static_cast<std::size_t>((y + AreaTop) * 640 + x)] = colour;
        }
    }

    void Line(PixelLine l)
    {
        int dashSkip = 0;
        if (!ClipOnce(l, dashSkip)) {
            return;
        }
        int x = l.x1, y = l.y1;
        const int dx = std::abs(l.x2 - l.x1), dy = -std::abs(l.y2 - l.y1);
        const int sx = l.x1 < l.x2 ? 1 : -1, sy = l.y1 < l.y2 ? 1 : -1;
        int error = dx + dy;
        unsigned dash = l.pattern == 0 ? 0xFFu : static_cast<unsigned>(l.pattern);
        dash = ((dash << dashSkip) | (dash >> (8 - dashSkip))) & 0xFFu;
        const auto colour = static_cast<std::uint8_t>(l.colour);
        for (;;) {
            if (dash & 0x80u) {
                screen[static_cast<std::size_t>((y + AreaTop) * 640 + x)] = colour;
            }
            dash = ((dash << 1) | (dash >> 7)) & 0xFFu;
            if (x == l.x2 && y == l.y2) {
                break;
            }
            const int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

    void Circle(const PixelCircle& c)
    {
        if (c.cx + c.radius < InsideLeft || c.cx - c.radius > InsideRight || c.cy + c.radius < InsideTop ||
            c.cy - c.radius > InsideBottom) {
            return;  // wholly outside
        }
        int x = c.radius, y = 0, error = 1 - c.radius;
        const auto colour = static_cast<std::uint8_t>(c.colour);
        while (x >= y) {
            for (const auto& [px, py] : {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}}) {
                Pixel(c.cx + px, c.cy + py, colour);
            }
            ++y;
            if (error < 0) {
                error += 2 * y + 1;
            } else {
                --x;
                error += 2 * (y - x) + 1;
            }
        }
    }
};

void BM_PlainDrawer(benchmark::State& state)
{
    const PixelDrawing& d = Pixels(static_cast<int>(state.range(0)));
    PlainDrawer drawer;
    for (auto _ : state) {
        std::memset(drawer.screen.data(), 0, drawer.screen.size());
        for (const PixelLine& l : d.lines) {
            drawer.Line(l);
        }
        for (const PixelCircle& c : d.circles) {
            drawer.Circle(c);
        }
        benchmark::DoNotOptimize(drawer.screen.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainDrawer)->Arg(ZoomAllView)->Arg(Zoom8)->Arg(Zoom20)->Unit(benchmark::kMillisecond);

// The pixel writes of the regeneration alone: the cache lines its pixels touch, in the
// order the plain drawer writes them, each new line written in full (64 bytes) as if every
// change of line missed the cache. The screen clear comes first, as in the regeneration.
std::vector<std::uint32_t> CacheLinesOf(const PixelDrawing& d)
{
    {
        std::vector<std::uint32_t> lines;
        // Replays the drawer and notes each change of cache line of the pixels it writes.
        auto note = [&](int x, int y) {
            if (x >= 1 && x <= AreaRight - 1 && y >= 1 && y <= AreaHeight - 2) {
                const auto line = static_cast<std::uint32_t>(((y + AreaTop) * 640 + x) / 64);
                if (lines.empty() || lines.back() != line) {
                    lines.push_back(line);
                }
            }
        };
        for (PixelLine l : d.lines) {
            int dashSkip = 0;
            if (!ClipOnce(l, dashSkip)) {
                continue;
            }
            int x = l.x1, y = l.y1;
            const int dx = std::abs(l.x2 - l.x1), dy = -std::abs(l.y2 - l.y1);
            const int sx = l.x1 < l.x2 ? 1 : -1, sy = l.y1 < l.y2 ? 1 : -1;
            int error = dx + dy;
            for (;;) {
                note(x, y);
                if (x == l.x2 && y == l.y2) {
                    break;
                }
                const int e2 = 2 * error;
                if (e2 >= dy) {
                    error += dy;
                    x += sx;
                }
                if (e2 <= dx) {
                    error += dx;
                    y += sy;
                }
            }
        }
        for (const PixelCircle& c : d.circles) {
            int x = c.radius, y = 0, error = 1 - c.radius;
            while (x >= y) {
                for (const auto& [px, py] : {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}}) {
                    note(c.cx + px, c.cy + py);
                }
                ++y;
                if (error < 0) {
                    error += 2 * y + 1;
                } else {
                    --x;
                    error += 2 * (y - x) + 1;
                }
            }
        }
        return lines;
    }
}

void BM_CacheLineFloor(benchmark::State& state)
{
    static const std::vector<std::uint32_t> all = CacheLinesOf(Pixels(ZoomAllView));
    static const std::vector<std::uint32_t> by8 = CacheLinesOf(Pixels(Zoom8));
    static const std::vector<std::uint32_t> by20 = CacheLinesOf(Pixels(Zoom20));
    const int zoom = static_cast<int>(state.range(0));
    const std::vector<std::uint32_t>& cacheLines = zoom == Zoom8 ? by8 : zoom == Zoom20 ? by20 : all;
    alignas(64) static std::uint8_t screen[640 * 480];
    std::uint8_t colour = 0;
    for (auto _ : state) {
        std::memset(screen, 0, sizeof screen);
        ++colour;
        for (const std::uint32_t line : cacheLines) {
            std::memset(screen + static_cast<std::size_t>(line) * 64, colour, 64);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(screen);
    }
    state.counters["cache_lines"] = static_cast<double>(cacheLines.size());
}
BENCHMARK(BM_CacheLineFloor)->Arg(ZoomAllView)->Arg(Zoom8)->Arg(Zoom20)->Unit(benchmark::kMillisecond);

void BM_ScreenMemset(benchmark::State& state)
{
    alignas(64) static std::uint8_t screen[640 * 480];
    int colour = 0;
    for (auto _ : state) {
        std::memset(screen, ++colour & 15, sizeof screen);
        benchmark::DoNotOptimize(screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScreenMemset)->Unit(benchmark::kMicrosecond);

#ifdef PLANDOR_WITH_SDL
// SDL2's software renderer on a 640 x 480 8-bit surface, the viewport set like the
// regeneration's: every line and stroke in its colour (dashed ones drawn solid), each
// circle as its points, after a clear.
void BM_SdlRenderer(benchmark::State& state)
{
    const PixelDrawing& d = Pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 8, SDL_PIXELFORMAT_INDEX8);
    if (surface == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Color colours[16];
    for (int i = 0; i < 16; i++) {
        colours[i] = {static_cast<Uint8>(VgaPalette[i] >> 16), static_cast<Uint8>(VgaPalette[i] >> 8),
                      static_cast<Uint8>(VgaPalette[i]), 255};
    }
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 16);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        SDL_FreeSurface(surface);
        return;
    }
    std::vector<std::vector<SDL_Point>> circlePoints;
    for (const PixelCircle& c : d.circles) {
        std::vector<SDL_Point> points;
        int x = c.radius, y = 0, error = 1 - c.radius;
        while (x >= y) {
            for (const auto& [px, py] : {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}}) {
                points.push_back({c.cx + px, c.cy + py});
            }
            ++y;
            if (error < 0) {
                error += 2 * y + 1;
            } else {
                --x;
                error += 2 * (y - x) + 1;
            }
        }
        circlePoints.push_back(std::move(points));
    }
    SDL_Rect viewport{1, AreaTop + 1, AreaRight - 1, AreaHeight - 2};
    for (auto _ : state) {
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderSetViewport(renderer, &viewport);
        for (const PixelLine& l : d.lines) {
            const SDL_Color& c = colours[l.colour & 15];
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
            SDL_RenderDrawLine(renderer, l.x1 - 1, l.y1 - 1, l.x2 - 1, l.y2 - 1);
        }
        SDL_SetRenderDrawColor(renderer, colours[7].r, colours[7].g, colours[7].b, 255);
        for (const std::vector<SDL_Point>& points : circlePoints) {
            SDL_RenderDrawPoints(renderer, points.data(), static_cast<int>(points.size()));
        }
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(surface->pixels);
        benchmark::ClobberMemory();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlRenderer)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
