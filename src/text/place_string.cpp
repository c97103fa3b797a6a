// Ready texts (file lines, the date and time, dimension labels) drawn and stored in one go.
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "text/text.h"

namespace {

constexpr float OriginBehind = 8.0f;   // text sizes from the first line's start back to the line origin
constexpr float LineDistance = 10.0f;  // text sizes from one line to the next

// A mark over the line's last character, in its cell, moved onto its ink; a mark that starts a
// line goes over a blank cell of its own. A font without the mark's record draws the letter alone.
void DrawMark(Program& p, StringPlacement& placement, int code)
{
    LoopState& loop = p.loop;
    if (!GlyphDraws(ReadGlyphRecord(p, code))) {
        return;
    }
    if (placement.base == 0) {
        placement.cell += 1;
        placement.base = ' ';
    }
    const MarkOffset offset = PlaceMark(ReadGlyphRecord(p, placement.base), AnchorOfMark(code));
    float dx = 0, dy = 0;
    GlyphScreenPoint(MakeGlyphFrame(p, 0, 0), offset.along, offset.up, 0, dx, dy);
    p.textSettings.CharSerial += 1;
    DrawGlyph(p, code, placement.cell, static_cast<float>(loop.PointerX) + dx, static_cast<float>(loop.PointerY) + dy,
              7, GlyphMode::Store);
}

}  // namespace

// Line starts are whole pixels, held in PointerX, PointerY.
void PlaceString(Program& p, std::string_view text, OtherAlphabets letters)
{
    StringPlacement placement = BeginPlaceString(p);
    placement.letters = letters;
    PlaceStringPiece(p, placement, text);
    EndPlaceString(p);
}

StringPlacement BeginPlaceString(Program& p)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    p.drawing.DrawingChanged = true;
    SetViewport(sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
    HidePointer(sys);
    const GlyphFrame f = MakeGlyphFrame(p, 0, 0);
    const float s = p.textSettings.TextSize, scale = p.view.ViewScale;
    StringPlacement placement;
    placement.originX = ToPixel(static_cast<float>(loop.PointerX) - OriginBehind * s * scale * f.cosA);
    placement.originY = ToPixel(static_cast<float>(loop.PointerY) + OriginBehind * s * scale * f.sinA);
    p.textFiles.previousX = 0;
    p.textFiles.previousY = 0;
    return placement;
}

void PlaceStringPiece(Program& p, StringPlacement& placement, std::string_view piece)
{
    LoopState& loop = p.loop;
    TextSettings& t = p.textSettings;
    const GlyphFrame f = MakeGlyphFrame(p, 0, 0);
    const float s = t.TextSize, scale = p.view.ViewScale;
    for (const char ch : piece) {
        int code = static_cast<unsigned char>(ch);
        if (code == 0 || code == 127 || (code > 127 && placement.letters == OtherAlphabets::Skipped)) {
            continue;
        }
        if (code >= FirstMarkGlyph) {
            DrawMark(p, placement, code);
            continue;
        }
        if (code >= FirstExtraGlyph && !GlyphDraws(ReadGlyphRecord(p, code))) {
            PlaceStringPiece(p, placement, GlyphStandIn(code));  // a font file of the first 126 characters only
            continue;
        }
        if (code == KeyEnter) {
            placement.line += 1;
            const float distance = LineDistance * static_cast<float>(placement.line) * s * scale;
            loop.PointerX = ToPixel(static_cast<float>(placement.originX) + distance * f.sinA);
            loop.PointerY = ToPixel(static_cast<float>(placement.originY) + distance * f.cosA);
            placement.cell = -1;
            placement.base = 0;
        }
        t.CharSerial += 1;
        placement.cell += 1;
        DrawGlyph(p, code, placement.cell, static_cast<float>(loop.PointerX), static_cast<float>(loop.PointerY), 7,
                  GlyphMode::Store);
        if (code != KeyEnter) {
            placement.base = code;
        }
    }
}

void EndPlaceString(Program& p)
{
    SetViewport(p.sys, 0, 0, ScreenRight, ScreenBottom);
    ShowPointer(p.sys);
}
