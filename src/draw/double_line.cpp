// Double lines: DD switches the line sequence to parallel pairs, TH sets their two offsets,
// and each segment of the chain is stored as two lines in travel order.
#include <cmath>
#include <utility>

#include "draw/draw.h"
#include "frame/outcome.h"
#include "frame/prompt_input.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr double RadiansToDegrees = 57.29577951307855;

// The pair is drawn as it is computed, solid, in replace mode.
void DrawPair(Program& p, const ScreenSegment pair[2])
{
    Platform& sys = p.sys;
    HidePointer(sys);
    SetTextStyle(sys, 1, 1, WriteReplace);
    for (int n = 0; n < 2; ++n) {
        DrawLine(sys, ToPixel(pair[n].x1), ToPixel(pair[n].y1), ToPixel(pair[n].x2), ToPixel(pair[n].y2),
                 p.current.CurrentColour, 0);
    }
    SetTextStyle(sys, 1, 1, WriteXor);
    ShowPointer(sys);
}

// Both lines or neither: the join and the end of the chain count the records in pairs. A
// pair the drawing cannot hold (offsets too wide for the view) beeps and is not kept; both
// lines are converted and checked before either is stored.
bool StorePair(Program& p, const ScreenSegment pair[2])
{
    const View& v = p.view;
    float ends[2][4];
    for (int n = 0; n < 2; ++n) {
        const ScreenSegment& s = pair[n];
        ends[n][0] = ToDrawingX(v, s.x1);
        ends[n][1] = ToDrawingY(v, s.y1);
        ends[n][2] = ToDrawingX(v, s.x2);
        ends[n][3] = ToDrawingY(v, s.y2);
    }
    if (!AllFitDrawing({ends[0][0], ends[0][1], ends[0][2], ends[0][3], ends[1][0], ends[1][1], ends[1][2], ends[1][3]})) {
        RefusalBeep(p.sys);
        return false;
    }
    if (!MakeRoomForLines(p, 2)) {
        return false;
    }
    const Attributes& a = p.current;
    const float pen = MakePen(a.CurrentColour, a.CurrentLineType);
    const float layer = static_cast<float>(a.CurrentLayer);
    for (const auto& e : ends) {
        AddLine(p, e[0], e[1], e[2], e[3], pen, layer);
    }
    return true;
}

bool LastPairInPlace(const Program& p)
{
    const LineStore& ls = p.lines;
    const DrawSettings& d = p.draw;
    const int n = d.PairsEnd;
    return n >= 1 && n <= ls.LineCount && ls.X1[n] == d.PairsEndLine[0] && ls.Y1[n] == d.PairsEndLine[1] &&
           ls.X2[n] == d.PairsEndLine[2] && ls.Y2[n] == d.PairsEndLine[3];
}

// A chain that ended (a regeneration, the side menu) and started again elsewhere while double
// drawing stayed on; a chain resumed after a view change starts where it was.
bool StartsWherePairsEnd(const Program& p)
{
    const View& v = p.view;
    const LoopState& lp = p.loop;
    constexpr float Reach = 0.5f;  // pixels
    return std::abs(ToScreenX(v, p.draw.PairsEndX) - lp.SegmentX[1]) < Reach &&
           std::abs(ToScreenY(v, p.draw.PairsEndY) - lp.SegmentY[1]) < Reach;
}

// The last slot of the pairs still in the store: their own end when they are in place, the
// count when an erase dropped records off the end; 0 when the store was emptied or replaced.
int LastPairSlot(const Program& p)
{
    if (LastPairInPlace(p)) {
        return p.draw.PairsEnd;
    }
    return p.lines.LineCount < p.draw.PairsEnd ? p.lines.LineCount : 0;
}


}  // namespace

// The angle a is measured from the screen's vertical; d is negated for leftward travel and,
// on a vertical segment, for downward travel, which keeps offset #1 on the traveller's left.
void DoubleLineOffsets(float xs, float ys, float xe, float ye, float left, float right, float scale,
                       ScreenSegment pair[2])
{
    double a = 0.0;
    if (xe != xs) {
        a = 90.0 - std::atan((ys - ye) / (xe - xs)) * RadiansToDegrees;
    }
    const double c = std::cos(a * DegreesToRadians);
    const double s = std::sin(a * DegreesToRadians);
    for (int n = 0; n < 2; ++n) {
        double d = n == 0 ? -left * scale : right * scale;
        if (xe < xs) {
            d = -d;
        }
        if (a == 0.0 && ye > ys) {
            d = -d;
        }
        pair[n].x1 = static_cast<float>(xs + d * c);
        pair[n].y1 = static_cast<float>(ys + d * s);
        pair[n].x2 = static_cast<float>(xe + d * c);
        pair[n].y2 = static_cast<float>(ye + d * s);
    }
}

void StoreDoubleLine(Program& p)
{
    LoopState& lp = p.loop;
    ScreenSegment pair[2];
    DoubleLineOffsets(lp.SegmentX[1], lp.SegmentY[1], lp.SegmentX[2], lp.SegmentY[2], lp.DoubleLineLeft,
                      lp.DoubleLineRight, p.view.ViewScale, pair);
    EraseRubberBand(p);
    // Records stored, erased or loaded since the last pair part it from the new one, and so
    // does a start somewhere else.
    const bool follows = LastPairInPlace(p) && p.draw.PairsEnd == p.lines.LineCount && StartsWherePairsEnd(p);
    if (lp.DoubleSegments > 0 && !follows) {
        EndDoubleLinePairs(p);
    }
    const bool stored = StorePair(p, pair);
    DrawPair(p, pair);
    if (!stored) {
        return;  // it stays on the screen until the next redraw
    }
    DrawUsageStatus(p);
    lp.DoubleSegments += 1;
    if (lp.DoubleSegments >= 2) {
        JoinDoubleLines(p);
    }
    RememberPairsEnd(p);
}

// The record that closes the pairs is remembered with its endpoints, so that the next pair and
// the end of the chain can tell whether the pairs are still the records they were.
void RememberPairsEnd(Program& p)
{
    const LineStore& ls = p.lines;
    DrawSettings& d = p.draw;
    const int n = ls.LineCount;
    d.PairsEnd = n;
    d.PairsEndLine[0] = ls.X1[n];
    d.PairsEndLine[1] = ls.Y1[n];
    d.PairsEndLine[2] = ls.X2[n];
    d.PairsEndLine[3] = ls.Y2[n];
    d.PairsEndX = ToDrawingX(p.view, p.loop.SegmentX[2]);
    d.PairsEndY = ToDrawingY(p.view, p.loop.SegmentY[2]);
}

void EndDoubleLinePairs(Program& p)
{
    LineStore& ls = p.lines;
    LoopState& lp = p.loop;
    const int last = lp.DoubleSegments > 0 ? LastPairSlot(p) : 0;
    const int first = p.draw.PairsEnd - 2 * lp.DoubleSegments + 1;
    for (int i = first < 1 ? 1 : first; i <= last; ++i) {
        if (ls.X1[i] > ls.X2[i]) {
            std::swap(ls.X1[i], ls.X2[i]);
            std::swap(ls.Y1[i], ls.Y2[i]);
        }
    }
    lp.DoubleSegments = 0;
}

// Switched off in the middle of a chain, the pairs drawn so far are finished as at the end of
// the chain: a pair drawn after DD is typed again must not be joined to single lines.
Outcome Cmd_DD(Program& p)
{
    LoopState& lp = p.loop;
    lp.DoubleLineMode = !lp.DoubleLineMode;
    if (lp.DoubleLineMode) {
        DrawThicknessNumbers(p, p.current.CurrentColour);
    } else {
        DrawThicknessNumbers(p, 14);
        EndDoubleLinePairs(p);
    }
    return Outcome::Done;
}

// Esc at either question keeps both offsets as they were.
Outcome Cmd_TH(Program& p)
{
    LoopState& lp = p.loop;
    float left = lp.DoubleLineLeft;
    float right = lp.DoubleLineRight;
    if (!AskKeptValue(p, "Double line offset #1 ", left) || !AskKeptValue(p, "Double line offset #2 ", right)) {
        return Outcome::Cancelled;
    }
    DrawThicknessStatus(p, 0);
    lp.DoubleLineLeft = left;
    lp.DoubleLineRight = right;
    DrawThicknessStatus(p, 14);
    return Outcome::Done;
}
