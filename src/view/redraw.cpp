// Repainting the screen from the stores: the redraw (menu bar and drawing area) and the
// regeneration (also the prompt and status boxes and every status text).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "calc/calc.h"
#include "frame/interaction.h"
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/ems.h"
#include "platform/kit.h"
#include "platform/number_chars.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/spatial_index.h"
#include "store/store.h"
#include "view/view.h"
#include "view/view_commands.h"

namespace {

// The drawing viewport starts at screen row 14.
constexpr double DrawingTop = 14.0;
constexpr int StrokeColour = 7;
constexpr int CircleColour = 7;

int PixelX(const View& v, float x)
{
    return ToPixel(ToScreenX(v, x));
}

// Relative to the drawing viewport. The shift is applied after the mapping, so a record
// lands on the same pixels as when it is drawn with absolute coordinates.
int PixelY(const View& v, float y)
{
    return ToPixel(static_cast<double>(ToScreenY(v, y)) - DrawingTop);
}

// A record's segment as the kit draws it in the drawing viewport.
[[gnu::always_inline]] inline LineCall MappedSegment(const View& v, float x1, float y1, float x2, float y2, int colour,
                                                     int pattern)
{
    // ToPixel holds its values to the 16-bit range.
    return {static_cast<std::int16_t>(PixelX(v, x1)),
            static_cast<std::int16_t>(PixelY(v, y1)),
            static_cast<std::int16_t>(PixelX(v, x2)),
            static_cast<std::int16_t>(PixelY(v, y2)),
            colour,
            pattern};
}

// Room for count mapped lines; the list keeps its size from one redraw to the next, so
// that it is neither cleared nor filled beforehand.
LineCall* CallRoom(Program& p, int count)
{
    std::vector<LineCall>& calls = p.index.calls;
    if (calls.size() < static_cast<std::size_t>(std::max(count, 0))) {
        calls.resize(static_cast<std::size_t>(count));
    }
    return calls.data();
}

// Which records a regeneration visits: all of them, or those the spatial index finds near
// the drawing viewport. Records outside it would leave no pixel; they are still visited
// while the trace is written, so the trace names every record's call as before.
struct Selection {
    bool culls = false;
    DrawingRect rect{};
};

Selection SelectionOf(const Program& p)
{
    const View& v = p.view;
    Selection s;
    if (p.index.plainScan || p.sys.trace.On() || !(v.ViewScale > 0)) {
        return s;
    }
    // The viewport's pixels (0..right, 0..385 below row 14) back in drawing units, two pixels
    // wider on every side and wider still by the rounding of the mapping's float arithmetic.
    const double scale = v.ViewScale;
    const double margin = 2.0 / scale;
    const double xlo = -margin - v.ViewOffsetX, xhi = (p.screen.DrawingRight + 2.0) / scale - v.ViewOffsetX;
    const double ylo = (DrawingTop - 2.0) / scale - v.ViewOffsetY, yhi = (399.0 + 2.0) / scale - v.ViewOffsetY;
    const double slack = 1e-4 * (std::abs(xlo) + std::abs(xhi) + std::abs(ylo) + std::abs(yhi)) + margin;
    s.culls = true;
    s.rect = {static_cast<float>(xlo - slack), static_cast<float>(ylo - slack), static_cast<float>(xhi + slack),
              static_cast<float>(yhi + slack)};
    return s;
}

void ClearScreenAndBoxes(Program& p)
{
    Platform& sys = p.sys;
    int right = p.screen.DrawingRight;
    ClearArea(sys, 0, 0);
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
    DrawBox(sys, 0, 400, 280, ScreenBottom, 2, 0);
    DrawBox(sys, 280, 400, right, ScreenBottom, 2, 0);
}

void ClearDrawingArea(Program& p)
{
    Platform& sys = p.sys;
    int right = p.screen.DrawingRight;
    SetViewport(sys, 0, 0, right, ScreenBottom);
    DrawBox(sys, 0, 14, right, 400, 15, 0);
    SetViewport(sys, 1, 15, right - 1, 399);
    ClearArea(sys, 0, 0);
}

// Calls visit(i) for the records 1..count the selection takes, in store order.
// Whether the segment passes wholly beside the rectangle: its bounds meet it, but all four
// corners lie on one side of the segment's line, clear of rounding. The side of a corner is
// dx (cy - y1) - dy (cx - x1), a sum of one term of x and one of y, so its least and
// greatest values over the corners come from those of each term.
bool PassesBeside(float x1, float y1, float x2, float y2, const DrawingRect& r, double rectSize)
{
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const double a = dx * (r.ylo - static_cast<double>(y1)), b = dx * (r.yhi - static_cast<double>(y1));
    const double c = -dy * (r.xlo - static_cast<double>(x1)), d = -dy * (r.xhi - static_cast<double>(x1));
    const double least = std::min(a, b) + std::min(c, d), most = std::max(a, b) + std::max(c, d);
    const double clear = 1e-9 * (std::abs(dx) + std::abs(dy)) * (rectSize + std::abs(x1) + std::abs(y1) + 1.0);
    return least > clear || most < -clear;
}

#if defined(__SSE2__)
// The pixels of four values of one coordinate, mapped as PixelX (below 0) or PixelY (below
// DrawingTop): the float sum and product lane by lane as the scalar mapping makes them, then
// ToPixel's clamps and rounding in float. Taking a whole number below is exact, and with an
// even one the nearest integer, halves to even, of the screen value less it is that of the
// screen value less it; so are the clamps, moved up by it. A value that is not a number
// gives 0.
[[gnu::always_inline]] inline __m128i MapFourValues(const float* values, float offset, float scale, int below)
{
    const __m128 screen = _mm_mul_ps(_mm_add_ps(_mm_loadu_ps(values), _mm_set1_ps(offset)), _mm_set1_ps(scale));
    const __m128 notNumber = _mm_cmpunord_ps(screen, screen);
    const auto shifted = static_cast<float>(below);
    const __m128 held =
        _mm_min_ps(_mm_max_ps(screen, _mm_set1_ps(-32768.0f + shifted)), _mm_set1_ps(32767.0f + shifted));
    // Nearest, halves to even, for magnitudes below 2^22.
    const __m128 shift = _mm_set1_ps(12582912.0f);
    const __m128i nearest = _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(held, shift), shift));
    return _mm_andnot_si128(_mm_castps_si128(notNumber), _mm_sub_epi32(nearest, _mm_set1_epi32(below)));
}
static_assert(DrawingTop == 14.0, "the viewport's top is an even whole number of rows");

// The 16-bit ends (x1, y1, x2, y2) of a call from their 64-bit word.
[[gnu::always_inline]] inline LineCall CallOfEnds(std::int64_t ends)
{
    const auto end = [ends](int k) { return static_cast<std::int16_t>(static_cast<std::uint64_t>(ends) >> (16 * k)); };
    return {end(0), end(1), end(2), end(3), 0, 0};
}
#endif

// Calls visit(i, call) for the records 1..count the selection takes, in store order, call
// holding the record's segment mapped to the drawing viewport. The pointers are to record 1.
template <typename Visit>
void ForSelected(Program& p, RecordGrid& grid, const Selection& s, const float* x1, const float* y1, const float* x2,
                 const float* y2, int count, const int* handles, Visit visit)
{
    const View& v = p.view;
    std::vector<int>& found = p.index.found;
    if (s.culls && RecordsMeeting(grid, x1, y1, x2, y2, count, s.rect, found, handles)) {
        const DrawingRect& r = s.rect;
        const double rectSize = std::abs(r.xlo) + std::abs(r.xhi) + std::abs(r.ylo) + std::abs(r.yhi);
        for (const int i : found) {
            const auto k = static_cast<std::size_t>(i - 1);
            if (!PassesBeside(x1[k], y1[k], x2[k], y2[k], r, rectSize)) {
                visit(i, MappedSegment(v, x1[k], y1[k], x2[k], y2[k], 0, 0));
            }
        }
        return;
    }
    int i = 1;
#if defined(__SSE2__)
    // Four records at a time.
    for (; i + 3 <= count; i += 4) {
        const auto k = static_cast<std::size_t>(i - 1);
        const __m128i px1 = MapFourValues(x1 + k, v.ViewOffsetX, v.ViewScale, 0);
        const __m128i py1 = MapFourValues(y1 + k, v.ViewOffsetY, v.ViewScale, static_cast<int>(DrawingTop));
        const __m128i px2 = MapFourValues(x2 + k, v.ViewOffsetX, v.ViewScale, 0);
        const __m128i py2 = MapFourValues(y2 + k, v.ViewOffsetY, v.ViewScale, static_cast<int>(DrawingTop));
        // The values are held to 16 bits already, so the saturating packs keep them; then each
        // record's four ends side by side.
        const __m128i xy1 = _mm_unpacklo_epi16(_mm_packs_epi32(px1, px1), _mm_packs_epi32(py1, py1));
        const __m128i xy2 = _mm_unpacklo_epi16(_mm_packs_epi32(px2, px2), _mm_packs_epi32(py2, py2));
        const __m128i ends01 = _mm_unpacklo_epi32(xy1, xy2), ends23 = _mm_unpackhi_epi32(xy1, xy2);
        visit(i, CallOfEnds(_mm_cvtsi128_si64(ends01)));
        visit(i + 1, CallOfEnds(_mm_cvtsi128_si64(_mm_unpackhi_epi64(ends01, ends01))));
        visit(i + 2, CallOfEnds(_mm_cvtsi128_si64(ends23)));
        visit(i + 3, CallOfEnds(_mm_cvtsi128_si64(_mm_unpackhi_epi64(ends23, ends23))));
    }
#endif
    for (; i <= count; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        visit(i, MappedSegment(v, x1[k], y1[k], x2[k], y2[k], 0, 0));
    }
}

void DrawLines(Program& p, const Selection& s)
{
    LineStore& ls = p.lines;
    // A drawing has few pens: each is decoded once and kept in a small table by its bits.
    struct DecodedPen {
        std::uint32_t bits = 0;
        bool known = false;
        int colour = 0, pattern = 0;
    };
    std::array<DecodedPen, 64> pens{};
    LineCall* calls = CallRoom(p, ls.LineCount);
    std::size_t mapped = 0;
    ForSelected(
        p, p.index.lines, s, &ls.X1[1], &ls.Y1[1], &ls.X2[1], &ls.Y2[1], ls.LineCount,
        nullptr, [&](int i, LineCall call) __attribute__((always_inline)) {
            if (ls.Layer[i] > 0) {
                const std::uint32_t bits = FloatBits(ls.Pen[i]);
                DecodedPen& pen = pens[(bits * 0x9E3779B1u) >> 26];
                if (!pen.known || pen.bits != bits) {
                    pen.bits = bits;
                    pen.known = true;
                    DecodePen(ls.Pen[i], pen.colour, pen.pattern);
                }
                call.colour = pen.colour;
                call.pattern = pen.pattern;
                calls[mapped++] = call;
            }
        });
    DrawLineList(p.sys, calls, mapped);
}

// The strokes from record 1 (pointers), count of them.
void DrawStrokeRecords(Program& p, const Selection& s, const float* x1, const float* y1, const float* x2,
                       const float* y2, const float* layer, int count, const int* handles)
{
    LineCall* calls = CallRoom(p, count);
    std::size_t mapped = 0;
    ForSelected(
        p, p.index.strokes, s, x1, y1, x2, y2, count,
        handles, [&](int i, LineCall call) __attribute__((always_inline)) {
            const auto k = static_cast<std::size_t>(i - 1);
            if (layer[k] > 0) {
                call.colour = StrokeColour;
                calls[mapped++] = call;
            }
        });
    DrawLineList(p.sys, calls, mapped);
}

// No strokes, no swap from expanded memory. Strokes resting in expanded memory are read
// where they are, without swapping them into the line arrays and back: the drawing only
// reads them.
void DrawTextStrokes(Program& p, const Selection& s)
{
    const TextStore& ts = p.text;
    if (ts.TextCount < 1) {
        return;
    }
    if (ts.ExpandedText && !ts.swappedIn && !p.lines.TextExchanged && !p.index.plainScan) {
        std::array<const float*, 5> fields{};
        for (std::size_t k = 0; k < fields.size(); ++k) {
            int held = 0;
            fields[k] = ExpandedArray(p.sys, ts.handles[k], held);
            if (fields[k] == nullptr || held < ts.TextCount) {
                break;  // not as expected: the swap below says so
            }
        }
        if (std::all_of(fields.begin(), fields.end(), [](const float* f) { return f != nullptr; })) {
            DrawStrokeRecords(p, s, fields[0], fields[1], fields[2], fields[3], fields[4], ts.TextCount, ts.handles);
            return;
        }
    }
    const CurrentStrokes c(p);
    DrawStrokeRecords(p, s, &c.X1[1], &c.Y1[1], &c.X2[1], &c.Y2[1], &c.Layer[1], c.count, nullptr);
}

void DrawCircles(Program& p, const Selection& s)
{
    const View& v = p.view;
    CircleTable& ct = p.circles;
    const int right = p.screen.DrawingRight, bottom = 399 - static_cast<int>(DrawingTop);
    for (int c = 1; c <= ct.CircleCount; ++c) {
        if (ct.Layer[c] > 0) {
            int cx = PixelX(v, ct.CentreX[c]);
            int cy = PixelY(v, ct.CentreY[c]);
            const int radius = ToPixel(ct.Radius[c] * v.ViewScale);
            // A circle (and its centre) whose square lies outside the viewport leaves no pixel
            // in it; the kit holds every value to 16 bits, so the test does too.
            const long long x = std::clamp(cx, -32768, 32767), y = std::clamp(cy, -32768, 32767);
            const long long r = std::clamp(radius, 0, 32767) + 1LL;
            if (s.culls && (x + r < 0 || x - r > right || y + r < 0 || y - r > bottom)) {
                continue;
            }
            // Nor does the ring of one that passes wholly around the viewport (its centre may
            // still show), or beside it: its pixels lie within a pixel of the radius, the
            // margin is two.
            if (s.culls && radius > 0) {
                const double nearX = static_cast<double>(std::clamp<long long>(x, 0, right) - x);
                const double nearY = static_cast<double>(std::clamp<long long>(y, 0, bottom) - y);
                const double farX = static_cast<double>(std::max<long long>(std::abs(x), std::abs(right - x)));
                const double farY = static_cast<double>(std::max<long long>(std::abs(y), std::abs(bottom - y)));
                const double ring = std::min(radius, 32767);
                if (std::sqrt(nearX * nearX + nearY * nearY) > ring + 2.0) {
                    continue;
                }
                if (std::sqrt(farX * farX + farY * farY) < ring - 2.0) {
                    DrawLine(p.sys, cx, cy, cx, cy, CircleColour, 0);
                    continue;
                }
            }
            DrawCircle(p.sys, cx, cy, radius, CircleColour, 0);
            DrawLine(p.sys, cx, cy, cx, cy, CircleColour, 0);
        }
    }
}

// Ends any line chain: the band is gone with the old screen.
void ResetAfterRedraw(Program& p)
{
    SetViewport(p.sys, 0, 0, ScreenRight, ScreenBottom);
    ShowPointer(p.sys);
    SetPointerRange(p.sys, AxisHorizontal, 0, ScreenRight);
    EndChain(p);
    ClearClick(p);
}

}  // namespace

void RedrawView(Program& p, Repaint repaint)
{
    Platform& sys = p.sys;
    int right = p.screen.DrawingRight;
    HidePointer(sys);
    // Commands run in exclusive-or mode; the boxes and the menu bar must replace what is there.
    SetTextStyle(sys, 1, 1, WriteReplace);
    SetViewport(sys, 0, 0, right, ScreenBottom);
    if (repaint == Repaint::WholeScreen) {
        ClearScreenAndBoxes(p);
        DrawStatusTexts(p);
        DrawKeypad(p);
    }
    DrawMenuBar(p, 0);
    ClearDrawingArea(p);
    SetViewport(sys, 0, 14, right, 399);
    SetTextStyle(sys, 1, 1, WriteReplace);
    const Selection selection = SelectionOf(p);
    DrawLines(p, selection);
    DrawTextStrokes(p, selection);
    DrawCircles(p, selection);
    ResetAfterRedraw(p);
}

Outcome Cmd_RD(Program& p)
{
    RedrawView(p, Repaint::DrawingArea);
    return Outcome::Done;
}

Outcome Cmd_RG(Program& p)
{
    RedrawView(p, Repaint::WholeScreen);
    return Outcome::Done;
}
