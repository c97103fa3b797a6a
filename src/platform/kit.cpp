// The graphics kit's state calls, the drawing surface and its fills, and boxes.
#include "platform/kit.h"
#include "platform/kit_raster.h"
#include "platform/platform.h"
#include "platform/trace.h"

void FillRectangle(const Raster& r, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour)
{
    long long left = std::max<long long>(std::min(x1, x2), r.left);
    long long right = std::min<long long>(std::max(x1, x2), r.right);
    long long top = std::max<long long>(std::min(y1, y2), r.top);
    long long bottom = std::min<long long>(std::max(y1, y2), r.bottom);
    if (left > right || top > bottom) {
        return;
    }
    auto width = static_cast<std::size_t>(right - left + 1);
    for (long long y = top; y <= bottom; y++) {
        if (r.xorMode) {
            PutRun<true>(r.At(left, y), width, colour);
        } else {
            PutRun<false>(r.At(left, y), width, colour);
        }
    }
}

void SetVideoMode(Platform& sys, int mode)
{
    TraceCall(sys.trace, "SetVideoMode", {mode});
    if (mode == 18) {
        sys.screen.pixels.fill(0);
        sys.screen.dirty = true;
        sys.kit.viewport = Viewport{};
    } else if (mode != 3) {
        return;
    }
    sys.kit.videoMode = mode;
    sys.host.VideoModeChanged(mode);
}

void SetTextStyle(Platform& sys, int xmag, int ymag, int mode)
{
    TraceCall(sys.trace, "SetTextStyle", {xmag, ymag, mode});
    sys.kit.xmag = std::clamp(xmag, 1, 255);
    sys.kit.ymag = std::clamp(ymag, 1, 255);
    sys.kit.writeMode = mode == WriteXor ? WriteXor : WriteReplace;
}

void SetViewport(Platform& sys, int x1, int y1, int x2, int y2)
{
    TraceCall(sys.trace, "SetViewport", {x1, y1, x2, y2});
    x1 = Clamp16(x1), y1 = Clamp16(y1), x2 = Clamp16(x2), y2 = Clamp16(y2);
    sys.kit.viewport = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// A clear always replaces, whatever the write mode.
void ClearArea(Platform& sys, int scope, int colour)
{
    TraceCall(sys.trace, "ClearArea", {scope, colour});
    Raster r = scope == 0 ? BeginDrawing(sys) : WholeScreen(sys);
    r.xorMode = false;
    FillRectangle(r, r.left, r.top, r.right, r.bottom, ColourIndex(colour));
    sys.kit.background = colour;
}

// The outline is four runs that share no pixel: top and bottom rows whole, the sides
// without their corner pixels. Each run keeps the dash phase it has from its own corner.
// Boxes always replace, whatever the write mode: the program clears fields and frames
// areas with them while exclusive-or is in force for its rubber bands.
void DrawBox(Platform& sys, int x1, int y1, int x2, int y2, int colour, int style)
{
    TraceCall(sys.trace, "DrawBox", {x1, y1, x2, y2, colour, style});
    Raster r = BeginDrawing(sys);
    r.xorMode = false;
    long long left = r.originX + std::min(Clamp16(x1), Clamp16(x2));
    long long right = r.originX + std::max(Clamp16(x1), Clamp16(x2));
    long long top = r.originY + std::min(Clamp16(y1), Clamp16(y2));
    long long bottom = r.originY + std::max(Clamp16(y1), Clamp16(y2));
    std::uint8_t c = ColourIndex(colour);
    if (style == -1) {
        FillRectangle(r, left, top, right, bottom, c);
        return;
    }
    RasterLine(r, left, top, right, top, c, style);
    if (bottom != top) {
        RasterLine(r, left, bottom, right, bottom, c, style);
    }
    if (bottom - top >= 2) {
        RasterLine(r, left, top, left, bottom, c, style, /*skipFirst=*/1, /*skipLast=*/1);
        if (right != left) {
            RasterLine(r, right, top, right, bottom, c, style, /*skipFirst=*/1, /*skipLast=*/1);
        }
    }
}

int DetectAdapter(Platform& sys)
{
    TraceCall(sys.trace, "DetectAdapter", {});
    return AdapterColourVga;
}

WriteModeScope::WriteModeScope(Platform& sys, int mode)
    : sys_(sys), xmag_(sys.kit.xmag), ymag_(sys.kit.ymag), mode_(sys.kit.writeMode)
{
    SetTextStyle(sys_, 1, 1, mode);
}

WriteModeScope::~WriteModeScope()
{
    SetTextStyle(sys_, xmag_, ymag_, mode_);
}

ViewportScope::ViewportScope(Platform& sys, int x1, int y1, int x2, int y2) : sys_(sys), before_(sys.kit.viewport)
{
    SetViewport(sys_, x1, y1, x2, y2);
}

ViewportScope::~ViewportScope()
{
    SetViewport(sys_, before_.x1, before_.y1, before_.x2, before_.y2);
}
