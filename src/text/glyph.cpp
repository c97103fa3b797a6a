// The glyph step both text producers share: one record of the font becomes strokes on the
// screen and in the text store.
#include <cmath>

#include "numbers.h"
#include "platform/kit.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

constexpr float VerticalUnit = 1.25f;  // a vertical font unit in text sizes

bool Finite(float x1, float y1, float x2, float y2)
{
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

// The store's last stroke goes; erasing never needs room.
bool DropLastStroke(Program& p)
{
    if (p.text.TextCount < 1) {
        return false;
    }
    p.text.TextCount -= 1;
    p.drawing.DrawingChanged = true;
    return true;
}

}  // namespace

GlyphFrame MakeGlyphFrame(const Program& p, float originX, float originY)
{
    const TextSettings& t = p.textSettings;
    const double a = t.TextAngle * DegreesToRadians;
    GlyphFrame f;
    f.originX = originX;
    f.originY = originY;
    f.width = t.TextWidthFactor;
    f.size = t.TextSize;
    f.scale = p.view.ViewScale;
    f.cosA = static_cast<float>(std::cos(a));
    f.sinA = static_cast<float>(std::sin(a));
    return f;
}

void GlyphScreenPoint(const GlyphFrame& f, float u, float v, int q, float& px, float& py)
{
    const float dx = (u + CellPitch * static_cast<float>(q)) * f.width * f.size * f.scale;
    const float dy = v * VerticalUnit * f.size * f.scale;
    px = f.originX + dx * f.cosA - dy * f.sinA;
    py = f.originY - (dx * f.sinA + dy * f.cosA);
}

int DrawGlyph(Program& p, int code, int cell, float originX, float originY, int colour, GlyphMode mode, int erasable)
{
    Platform& sys = p.sys;
    TextFiles& files = p.textFiles;
    SetTextStyle(sys, 1, 1, WriteReplace);
    const std::vector<GlyphPoint> points = DecodeGlyph(ReadGlyphRecord(p, code));
    const GlyphFrame frame = MakeGlyphFrame(p, originX, originY);
    const View& v = p.view;
    const float layer = static_cast<float>(p.current.CurrentLayer);
    int done = 0;
    for (const GlyphPoint& point : points) {
        const int fromX = files.previousX, fromY = files.previousY;
        files.previousX = point.x;
        files.previousY = point.y;
        if (!point.draws) {
            continue;
        }
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        GlyphScreenPoint(frame, static_cast<float>(fromX), static_cast<float>(fromY), cell, x1, y1);
        GlyphScreenPoint(frame, static_cast<float>(point.x), static_cast<float>(point.y), cell, x2, y2);
        if (!Finite(x1, y1, x2, y2)) {
            continue;  // a size beyond the reals: nothing to draw
        }
        DrawLine(sys, ToPixel(x1), ToPixel(y1), ToPixel(x2), ToPixel(y2), colour, 0);
        if (mode == GlyphMode::Erase) {
            if (done < erasable && DropLastStroke(p)) {
                done += 1;
            }
            continue;
        }
        const float wx1 = ToDrawingX(v, x1), wy1 = ToDrawingY(v, y1);
        const float wx2 = ToDrawingX(v, x2), wy2 = ToDrawingY(v, y2);
        if (!AllFitDrawing({wx1, wy1, wx2, wy2})) {
            continue;  // beyond what the drawing can keep: shown, not stored
        }
        if (!AddTextStroke(p, wx1, wy1, wx2, wy2, layer)) {
            break;  // the store is full: the rest of the glyph is skipped
        }
        done += 1;
    }
    return done;
}
