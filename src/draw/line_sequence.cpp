// The line sequence, the program's default tool: left clicks in the drawing area chain
// connected lines behind an exclusive-or rubber band; a middle click ends the chain.
#include <cmath>
#include <utility>

#include "draw/draw.h"
#include "frame/interaction.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/history.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr int BandColour = 7;

bool HasPendingPoint(const LoopState& lp)
{
    return lp.PendingX != 0.0f || lp.PendingY != 0.0f;
}

// Step 1: a pending point, else the point a snap prepared (the previous end), else the pointer.
void PlaceStartPoint(Program& p)
{
    LoopState& lp = p.loop;
    if (HasPendingPoint(lp)) {
        lp.SegmentX[1] = lp.PendingX;
        lp.SegmentY[1] = lp.PendingY;
    } else if (lp.ContinueFromEnd || lp.SnapActive) {
        lp.SegmentX[1] = lp.SegmentX[2];
        lp.SegmentY[1] = lp.SegmentY[2];
    } else {
        lp.SegmentX[1] = static_cast<float>(lp.PointerX);
        lp.SegmentY[1] = static_cast<float>(lp.PointerY);
    }
    ClearPreparedPoint(p);
}

// Step 3: the pointer, unless a snap prepared the end; a pending point replaces either. With
// Ctrl held the end keeps the start's y (horizontal) or x (vertical), whichever is nearer.
void TakeEndPoint(Program& p)
{
    LoopState& lp = p.loop;
    if (HasPendingPoint(lp)) {
        lp.SegmentX[2] = lp.PendingX;
        lp.SegmentY[2] = lp.PendingY;
    } else if (!lp.SnapActive) {
        lp.SegmentX[2] = static_cast<float>(lp.PointerX);
        lp.SegmentY[2] = static_cast<float>(lp.PointerY);
    }
    if (lp.OrthoHeld) {
        float dx = std::abs(lp.SegmentX[2] - lp.SegmentX[1]);
        float dy = std::abs(lp.SegmentY[2] - lp.SegmentY[1]);
        if (dx >= dy) {
            lp.SegmentY[2] = lp.SegmentY[1];
        } else {
            lp.SegmentX[2] = lp.SegmentX[1];
        }
    }
    ClearPreparedPoint(p);
}

// Step 4: the segment in drawing units with the current pen and layer; 0 when the store is
// full, or (with a beep) when an end lies farther out than the drawing can hold.
int StoreSegment(Program& p)
{
    const LoopState& lp = p.loop;
    const View& v = p.view;
    const Attributes& a = p.current;
    const float x1 = ToDrawingX(v, lp.SegmentX[1]), y1 = ToDrawingY(v, lp.SegmentY[1]);
    const float x2 = ToDrawingX(v, lp.SegmentX[2]), y2 = ToDrawingY(v, lp.SegmentY[2]);
    if (!AllFitDrawing({x1, y1, x2, y2})) {
        RefusalBeep(p.sys);
        return 0;
    }
    bool stored = AddLine(p, x1, y1, x2, y2, MakePen(a.CurrentColour, a.CurrentLineType), static_cast<float>(a.CurrentLayer));
    return stored ? p.lines.LineCount : 0;
}

// Step 6: the band goes, the segment is drawn in replace mode; a stored one updates the usage.
void ShowSegment(Program& p, int stored)
{
    const LoopState& lp = p.loop;
    EraseRubberBand(p);
    HidePointer(p.sys);
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    DrawLine(p.sys, ToPixel(lp.SegmentX[1]), ToPixel(lp.SegmentY[1]), ToPixel(lp.SegmentX[2]), ToPixel(lp.SegmentY[2]),
             p.current.CurrentColour, p.current.CurrentLineType);
    SetTextStyle(p.sys, 1, 1, WriteXor);
    ShowPointer(p.sys);
    if (stored != 0) {
        DrawUsageStatus(p);
        p.drawing.DrawingChanged = true;
    }
}

// Step 8: single lines are kept with X1 <= X2.
void OrderEndPoints(Program& p, int i)
{
    LineStore& ls = p.lines;
    if (ls.X1[i] > ls.X2[i]) {
        std::swap(ls.X1[i], ls.X2[i]);
        std::swap(ls.Y1[i], ls.Y2[i]);
    }
}

void FinishSegment(Program& p)
{
    LoopState& lp = p.loop;
    TakeEndPoint(p);
    int stored = 0;
    if (lp.DoubleLineMode) {
        StoreDoubleLine(p);
    } else {
        stored = StoreSegment(p);
        AttachArmedArrow(p, stored);
        ShowSegment(p, stored);
    }
    lp.SegmentX[1] = lp.SegmentX[2];
    lp.SegmentY[1] = lp.SegmentY[2];
    lp.ClickCount = 1;
    if (stored != 0) {
        OrderEndPoints(p, stored);
    }
    RecordHistory(p, Record::Segment);
}

// At the end of a chain the double lines, kept in travel order while it ran, get X1 <= X2.
void EndDoubleLines(Program& p)
{
    LoopState& lp = p.loop;
    if (lp.DoubleLineMode) {
        lp.DoubleLineMode = false;
        DrawThicknessStatus(p, 14);
    }
    EndDoubleLinePairs(p);
}

}  // namespace

void EraseRubberBand(Program& p)
{
    LoopState& lp = p.loop;
    if (!lp.RubberBandShown) {
        return;
    }
    {
        const HiddenPointer hidden(p.sys);
        DrawLine(p.sys, lp.BandStartX, lp.BandStartY, lp.LastX, lp.LastY, BandColour, 0);
    }
    lp.RubberBandShown = false;
}

void LineSequenceClick(Program& p)
{
    if (p.loop.ClickCount == 1) {
        PlaceStartPoint(p);
    } else {
        FinishSegment(p);
    }
}

// The band erased is the one on the screen (from the band start to where it was drawn),
// so x and y only say where the caller saw the pointer.
void EndRubberBand(Program& p, int x, int y, bool bandShown)
{
    LoopState& lp = p.loop;
    if (lp.ClickCount != 1 || lp.DoubleLineMode) {
        return;
    }
    if (bandShown) {
        EraseRubberBand(p);
    }
    EndChain(p);
}

void EndLineSequence(Program& p)
{
    EraseRubberBand(p);
    EndDoubleLines(p);
    p.loop.ClickCount = 0;
    RecordHistory(p, Record::ChainEnd);
}
