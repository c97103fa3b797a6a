// SL: a picked line divided into equal pieces, and the room check for records that belong
// together.
#include <cmath>

#include "draw/draw.h"
#include "frame/outcome.h"
#include "frame/prompt_input.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "snap/snap.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr int HighlightColour = 15;
// More pieces than the 16-bit counts hold never fit the store.
constexpr double MostPieces = 32767.0;

// The number of pieces asked for: 0 when cancelled or below 1, else |VAL| rounded.
int AskPieceCount(Program& p)
{
    PromptAnswer answer;
    answer.question = "Enter number of segments ";
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    const double value = Val(answer.typed);
    if (answer.cancelled || value < 1.0) {
        return 0;
    }
    return static_cast<int>(RoundHalfEven(std::fmin(std::fabs(value), MostPieces)));
}

// Pieces 1 .. n - 1 are appended from the start; the picked record keeps its slot and its
// second endpoint and becomes piece n. The whole division was checked to fit. The points
// are computed in double: they lie between the line's endpoints, so they fit the drawing
// as the line does, however far out it lies.
void Divide(Program& p, int i, int n)
{
    LineStore& ls = p.lines;
    const double x1 = ls.X1[i], y1 = ls.Y1[i];
    const double dx = ls.X2[i] - x1, dy = ls.Y2[i] - y1;
    const float pen = ls.Pen[i], layer = ls.Layer[i];
    float fromX = ls.X1[i], fromY = ls.Y1[i];
    for (int k = 1; k < n; ++k) {
        const float toX = static_cast<float>(x1 + dx * k / n);
        const float toY = static_cast<float>(y1 + dy * k / n);
        AddLine(p, fromX, fromY, toX, toY, pen, layer);
        fromX = toX;
        fromY = toY;
    }
    ls.X1[i] = fromX;
    ls.Y1[i] = fromY;
    p.drawing.DrawingChanged = true;
}

// The picked line's image from its first endpoint before the division (the pieces cover the
// same pixels), first in colour 0, then in its own colour and line type.
void RedrawWhole(Program& p, int i, float x1, float y1)
{
    const LineStore& ls = p.lines;
    const View& v = p.view;
    int colour = 0, lineType = 0;
    DecodePen(ls.Pen[i], colour, lineType);
    const int sx1 = ToPixel(ToScreenX(v, x1)), sy1 = ToPixel(ToScreenY(v, y1));
    const int sx2 = ToPixel(ToScreenX(v, ls.X2[i])), sy2 = ToPixel(ToScreenY(v, ls.Y2[i]));
    HidePointer(p.sys);
    DrawLine(p.sys, sx1, sy1, sx2, sy2, 0, 0);
    DrawLine(p.sys, sx1, sy1, sx2, sy2, colour, lineType);
    ShowPointer(p.sys);
}

}  // namespace

// GrowLineStore claims the first new slot for its caller's record; here nothing is stored
// yet, so the claim is given back at once.
bool MakeRoomForLines(Program& p, int count)
{
    LineStore& ls = p.lines;
    while (ls.LineCount + ls.BlockSlots + count > ls.LineCapacity) {
        if (!GrowLineStore(p)) {
            return false;
        }
        ls.LineCount -= 1;
    }
    return true;
}

// A division that does not fit the store is refused as a whole, silently, like any full
// store; so is a count of 1, a count below 1 and Esc at the count. The highlight is cleared
// either way.
Outcome Cmd_SL(Program& p)
{
    float pickX = 0, pickY = 0;
    bool cancelled = false;
    const int i = PickLine(p, "Select line to segment ", 0, pickX, pickY, cancelled);
    if (cancelled) {
        return Outcome::Cancelled;
    }
    if (i == 0) {
        return Outcome::Done;
    }
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    DrawStoredLine(p, i, HighlightColour, 0);
    const int n = AskPieceCount(p);
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    const float x1 = p.lines.X1[i], y1 = p.lines.Y1[i];
    const bool divided = n >= 2 && MakeRoomForLines(p, n - 1);
    if (divided) {
        Divide(p, i, n);
    }
    RedrawWhole(p, i, x1, y1);
    if (divided) {
        DrawUsageStatus(p);
    }
    SetTextStyle(p.sys, 1, 1, WriteXor);
    return Outcome::Done;
}
