// Typed text: the start point located with the pointer, then one glyph per key with a cursor
// on the baseline, Backspace through the character log and Enter for a new line.
#include <cmath>

#include "frame/interaction.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/plandor_assert.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

const char* const LocatePrompt = "Locate starting point";
const char* const TypingPrompt = "Enter text (esc) to exit";
constexpr float LocatedAboveBaseline = 2.5f;  // text sizes between the located point and the baseline
constexpr float LineDistance = 13.0f;         // text sizes from one line to the next, times the spacing
constexpr float CursorLength = 6.0f;          // font units
constexpr int CursorColour = 13;

// The state of one run of typing.
struct Entry {
    float lineX = 0, lineY = 0;      // where the current line's cell 0 starts
    float originX = 0, originY = 0;  // the line origin: cell 0 of every later line is taken from it
    int cell = -1;                   // the cell of the last character of this line; -1 none
    int line = 0;
    bool anyGlyph = false;           // whether a glyph was drawn yet: the cursor follows its last x
    std::vector<int> stored;         // strokes stored for each character of the current line
    std::vector<int> codes;          // and its code, for when the log cannot be read
    bool cursorShown = false;
    int cursor[4] = {0, 0, 0, 0};
};

void DrawCursor(Program& p, const Entry& e, int colour)
{
    DrawLine(p.sys, e.cursor[0], e.cursor[1], e.cursor[2], e.cursor[3], colour, 0);
}

// The cursor is drawn and removed in replace mode: before the first glyph the main loop's
// exclusive-or mode may still hold, in which colour 0 would not take the cursor away.
void UseReplaceMode(Program& p)
{
    if (p.sys.kit.writeMode != WriteReplace) {
        SetTextStyle(p.sys, 1, 1, WriteReplace);
    }
}

// The cursor runs along the baseline from the last glyph's last point, six units long.
void MoveCursor(Program& p, Entry& e)
{
    UseReplaceMode(p);
    if (e.cursorShown) {
        DrawCursor(p, e, 0);
    }
    const GlyphFrame f = MakeGlyphFrame(p, e.lineX, e.lineY);
    const float last = e.anyGlyph ? static_cast<float>(p.textFiles.previousX) : 0.0f;
    const int q = e.cell < 0 ? 0 : e.cell;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GlyphScreenPoint(f, last, 0.0f, q, x1, y1);
    GlyphScreenPoint(f, last + CursorLength, 0.0f, q, x2, y2);
    e.cursor[0] = ToPixel(x1);
    e.cursor[1] = ToPixel(y1);
    e.cursor[2] = ToPixel(x2);
    e.cursor[3] = ToPixel(y2);
    e.cursorShown = true;
    DrawCursor(p, e, CursorColour);
}

void RemoveCursor(Program& p, Entry& e)
{
    if (e.cursorShown) {
        UseReplaceMode(p);
        DrawCursor(p, e, 0);
        e.cursorShown = false;
    }
}

// Polls until a left click gives the start point; false on Esc.
bool LocateStart(Program& p)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    PromptMessage(p, LocatePrompt, Colour::Yellow);
    for (;;) {
        ReadPointer(sys, loop.PointerX, loop.PointerY, loop.Buttons);
        if (InKey(sys) == std::string(1, KeyEsc)) {
            return false;
        }
        if (AltHeld(sys)) {
            HidePointer(sys);
            FullCrosshair(p, loop.PointerX, loop.PointerY);
            ShowPointer(sys);
        }
        if ((loop.Buttons & ButtonLeft) != 0) {
            return true;
        }
    }
}

// The first line's baseline lies 2.5 sizes below the point; the line origin is one character
// pitch behind the first line's start.
void StartLines(Program& p, Entry& e)
{
    const TextSettings& t = p.textSettings;
    const float s = t.TextSize, scale = p.view.ViewScale;
    const GlyphFrame f = MakeGlyphFrame(p, 0, 0);
    const float pitch = CellPitch * t.TextWidthFactor * s * scale;
    e.lineX = static_cast<float>(p.loop.PointerX);
    e.lineY = static_cast<float>(p.loop.PointerY) + LocatedAboveBaseline * s * scale;
    e.originX = e.lineX - pitch * f.cosA;
    e.originY = e.lineY + pitch * f.sinA;
}

void NewLine(Program& p, Entry& e)
{
    const TextSettings& t = p.textSettings;
    const GlyphFrame f = MakeGlyphFrame(p, 0, 0);
    e.line += 1;
    const float distance = LineDistance * static_cast<float>(e.line) * t.TextLineSpacing * t.TextSize * p.view.ViewScale;
    e.lineX = e.originX + distance * f.sinA;
    e.lineY = e.originY + distance * f.cosA;
    e.cell = -1;
    e.stored.clear();
    e.codes.clear();
}

// One character in the next cell: counted, logged and drawn.
void TypeCharacter(Program& p, Entry& e, int code)
{
    TextSettings& t = p.textSettings;
    t.CharSerial += 1;
    e.cell += 1;
    const GlyphFrame f = MakeGlyphFrame(p, e.lineX, e.lineY);
    float cellX = 0, cellY = 0;
    GlyphScreenPoint(f, 0.0f, 0.0f, e.cell, cellX, cellY);
    const float worldX = ToDrawingX(p.view, cellX), worldY = ToDrawingY(p.view, cellY);
    WriteLogRecord(p, t.CharSerial, EncodeLogRecord(t.TextSize, t.TextAngle, worldX, worldY, code));
    e.stored.push_back(DrawGlyph(p, code, e.cell, e.lineX, e.lineY, 7, GlyphMode::Store));
    e.codes.push_back(code);
    e.anyGlyph = true;
}

// The strokes of the line's last character go from the screen and the store's end; its code
// comes from the log (from memory when the log cannot be read). Only as many strokes are
// dropped as that character stored, so a character the full store refused takes no earlier
// strokes with it.
void TakeBackCharacter(Program& p, Entry& e)
{
    if (e.cell < 0) {
        return;
    }
    PLANDOR_ASSERT(!e.stored.empty() && !e.codes.empty(), "every cell of the line holds a typed character");
    TextSettings& t = p.textSettings;
    LogRecord record;
    const int code = ReadLogRecord(p, t.CharSerial, record) ? LogRecordCode(record) : e.codes.back();
    DrawGlyph(p, code, e.cell, e.lineX, e.lineY, 0, GlyphMode::Erase, e.stored.back());
    e.stored.pop_back();
    e.codes.pop_back();
    e.anyGlyph = true;
    t.CharSerial -= 1;
    e.cell -= 1;
}

// The next key: from the given text, or read without waiting ("" when none). The given text
// ends with Esc; one that lacks it ends there all the same.
std::string NextKey(Program& p, std::string_view given, size_t& at)
{
    if (given.empty()) {
        return InKey(p.sys);
    }
    if (at >= given.size()) {
        return std::string(1, KeyEsc);
    }
    return std::string(1, given[at++]);
}

void TypeUntilEsc(Program& p, Entry& e, std::string_view given)
{
    size_t at = 0;
    for (;;) {
        const std::string key = NextKey(p, given, at);
        if (key.empty()) {
            continue;
        }
        const int code = static_cast<unsigned char>(key[0]);
        if (code == KeyEsc) {
            return;
        }
        if (code == KeyBackspace) {
            TakeBackCharacter(p, e);
        } else if (code == KeyEnter) {
            NewLine(p, e);
            TypeCharacter(p, e, code);
        } else if (code >= 1 && code <= 126) {
            TypeCharacter(p, e, code);
        }
        MoveCursor(p, e);
    }
}

}  // namespace

bool EnterText(Program& p, int startX, int startY, std::string_view givenText, EntryPrompt prompt)
{
    Platform& sys = p.sys;
    p.drawing.DrawingChanged = true;
    CurrentStrokes strokes(p);
    SetPointerRange(sys, AxisHorizontal, 0, p.screen.DrawingRight);
    if (givenText.empty()) {
        if (!LocateStart(p)) {
            PromptMessage(p, LocatePrompt, Colour::Black);
            SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
            return false;
        }
        PromptMessage(p, LocatePrompt, Colour::Black);
    } else {
        p.loop.PointerX = startX;
        p.loop.PointerY = startY;
    }
    Entry e;
    StartLines(p, e);
    HidePointer(sys);
    MoveCursor(p, e);
    if (prompt == EntryPrompt::Shown) {
        PromptMessage(p, TypingPrompt, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
    }
    SetViewport(sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
    TypeUntilEsc(p, e, givenText);
    RemoveCursor(p, e);
    p.loop.Buttons = 0;
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
    if (prompt == EntryPrompt::Shown) {
        PromptMessage(p, TypingPrompt, Colour::Black, PromptRow::Question, PointerAround::Keep);
    }
    ShowPointer(sys);
    SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
    return true;
}
