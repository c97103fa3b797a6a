// The colour palette: fifteen swatches beside the Draw menu, over a saved block of the
// screen, from which LC, OG and the window change take a colour.
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/attributes.h"

namespace {

constexpr int PanelLeft = 460, PanelTop = 14;
constexpr int Rows = 15;
constexpr int NumberX = 455;   // the numbers start left of the panel: their leading blank is not drawn
const char* const Question = "Select line color 0-15 ";

enum class Highlight { On, Off };
enum class RowOutcome { Moved, Chosen, Cancelled };

void DrawRowNumber(Program& p, int row, int colour)
{
    DrawText(p.sys, FormatNumber(static_cast<float>(row)), NumberX, 10 * row + 6, 0, colour);
}

// Shadow, panel and frame, then each swatch with its outline and its number.
void DrawPanel(Program& p)
{
    Platform& sys = p.sys;
    DrawBox(sys, 465, 19, 534, 171, 7, -1);
    DrawBox(sys, PanelLeft, PanelTop, 529, 166, 1, -1);
    DrawBox(sys, 461, PanelTop, 529, 166, 15, 0);
    for (int c = 1; c <= Rows; ++c) {
        DrawBox(sys, 480, 10 * c + 5, 528, 10 * c + 14, c, -1);
        DrawBox(sys, 480, 10 * c + 5, 528, 10 * c + 14, 1, 0);
        DrawRowNumber(p, c, 7);
    }
}

void HighlightRow(Program& p, int row, Highlight highlight)
{
    const bool on = highlight == Highlight::On;
    DrawBox(p.sys, 462, 10 * row + 5, 478, 10 * row + 14, on ? 7 : 1, -1);
    DrawRowNumber(p, row, on ? 1 : 7);
}

// Waits while the pointer stays on the row with no button down and no Esc; y is left at
// the last read.
RowOutcome WaitInRow(Program& p, int row, int& y)
{
    Platform& sys = p.sys;
    for (;;) {
        int x = 0, buttons = 0;
        ReadPointer(sys, x, y, buttons);
        if (InKey(sys) == std::string(1, KeyEsc)) {
            return RowOutcome::Cancelled;
        }
        if (buttons != 0) {
            WaitForRelease(p, buttons, Release::AllUp);
            return RowOutcome::Chosen;
        }
        if (PaletteRowAt(y) != row) {
            return RowOutcome::Moved;
        }
    }
}

// Follows the pointer over the rows; the chosen row, or nothing on Esc.
std::optional<int> TrackRows(Program& p)
{
    int x = 0, y = 0, buttons = 0;
    ReadPointer(p.sys, x, y, buttons);
    int row = PaletteRowAt(y);
    for (;;) {
        HighlightRow(p, row, Highlight::On);
        const RowOutcome outcome = WaitInRow(p, row, y);
        HighlightRow(p, row, Highlight::Off);
        if (outcome == RowOutcome::Chosen) {
            return row;
        }
        if (outcome == RowOutcome::Cancelled) {
            return std::nullopt;
        }
        row = PaletteRowAt(y);
    }
}

}  // namespace

int PaletteRowAt(int y)
{
    const int row = (y - 5) / 10;
    return row < 1 ? 1 : (row > Rows ? Rows : row);
}

// The pointer stays hidden while the palette is up: the highlighted row shows where it is.
// The panel is drawn in replace mode; the caller's write mode comes back afterwards.
std::optional<int> ChooseLineColour(Program& p)
{
    Platform& sys = p.sys;
    const WriteModeScope replace(sys, WriteReplace);
    std::optional<int> colour;
    {
        const HiddenPointer hidden(sys);
        BlockBuffer saved;
        SaveBlock(sys, PanelLeft, PanelTop, 535, 172, saved);
        DrawPanel(p);
        SetPointerRange(sys, AxisHorizontal, 461, 529);
        SetPointerRange(sys, AxisVertical, 15, 164);
        MovePointer(sys, 461, 15);
        PromptMessage(p, Question, Colour::Yellow, PromptRow::Question, PointerAround::Keep);

        colour = TrackRows(p);

        RestoreBlock(sys, PanelLeft, PanelTop, saved, WriteReplace);
        SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
        SetPointerRange(sys, AxisVertical, 14, 400);
    }
    PromptMessage(p, Question, Colour::Black);
    return colour;
}
