// RE: a rectangle of four line records through the two-corner dialogue.
#include <utility>

#include "draw/draw.h"
#include "frame/outcome.h"
#include "platform/kit.h"
#include "program.h"
#include "store/store.h"
#include "view/view.h"

namespace {

struct Side {
    float x1, y1, x2, y2;
};

// A side in X1 <= X2 order, in drawing units; false (nothing drawn) when the store refuses it.
bool StoreSide(Program& p, Side side)
{
    if (side.x1 > side.x2) {
        std::swap(side.x1, side.x2);
        std::swap(side.y1, side.y2);
    }
    const View& v = p.view;
    const Attributes& a = p.current;
    return AddLine(p, ToDrawingX(v, side.x1), ToDrawingY(v, side.y1), ToDrawingX(v, side.x2), ToDrawingY(v, side.y2),
                   MakePen(a.CurrentColour, a.CurrentLineType), static_cast<float>(a.CurrentLayer));
}

// Colour 0 first clears what lay under the side, then the side is drawn in the current pen.
void DrawSide(Program& p, int i)
{
    DrawStoredLine(p, i, 0, 0);
    DrawStoredLine(p, i, p.current.CurrentColour, p.current.CurrentLineType);
}

}  // namespace

// The sides run round from the first corner through (xa, yb), the second corner and (xb, ya),
// each stored and drawn before the next.
Outcome Cmd_RE(Program& p)
{
    float xa = 0, ya = 0, xb = 0, yb = 0;
    if (!LocateTwoCorners(p, xa, ya, xb, yb)) {
        return Outcome::Cancelled;
    }
    const Side sides[4] = {{xa, ya, xa, yb}, {xa, yb, xb, yb}, {xb, yb, xb, ya}, {xb, ya, xa, ya}};
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    for (const Side& side : sides) {
        if (StoreSide(p, side)) {
            DrawSide(p, p.lines.LineCount);
        }
    }
    SetTextStyle(p.sys, 1, 1, WriteXor);
    DrawUsageStatus(p);
    return Outcome::Done;
}
