// Picking a line: the one record every command that works on "this line" asks for.
#include <cmath>

#include "frame/prompt_line.h"
#include "program.h"
#include "shared.h"
#include "snap/snap.h"
#include "view/view.h"

namespace {

constexpr double NoPick = 32000.0;

// A distance from its two legs. The legs are differences of 32-bit values, so their squares
// neither overflow nor vanish in a double and the square root is as close as the library's
// hypot, at a fraction of its cost: a pick scans the whole store.
double Distance(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

// |(|P - E1| + |P - E2|) - |E1 - E2||: 0 on the segment, growing away from it, not
// divided by the length.
double PickMeasure(const LineStore& ls, int i, double px, double py)
{
    double x1 = ls.X1[i], y1 = ls.Y1[i], x2 = ls.X2[i], y2 = ls.Y2[i];
    double toFirst = Distance(px - x1, py - y1);
    double toSecond = Distance(px - x2, py - y2);
    double length = Distance(x2 - x1, y2 - y1);
    return std::abs(toFirst + toSecond - length);
}

// The smallest measure wins; a tie keeps the lower line number. Hidden lines never win.
int NearestLine(const Program& p, float px, float py, int exclude)
{
    const LineStore& ls = p.lines;
    double best = NoPick;
    int picked = 0;
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (i == exclude) {
            continue;
        }
        double d = PickMeasure(ls, i, px, py);
        if (d < best && ls.Layer[i] > 0.0f) {
            best = d;
            picked = i;
        }
    }
    return picked;
}

}  // namespace

// A pick with an exclusion takes no click: it uses the position of the previous pick.
int PickLine(Program& p, const std::string& prompt, int exclude, float& pickX, float& pickY, bool& cancelled)
{
    LoopState& lp = p.loop;
    cancelled = false;
    if (!prompt.empty()) {
        PromptMessage(p, prompt, Colour::Yellow);
    }
    if (exclude == 0) {
        if (!WaitForSnapClick(p)) {
            if (!prompt.empty()) {
                PromptMessage(p, prompt, Colour::Black);
            }
            cancelled = true;
            return 0;
        }
        p.pick.lastX = lp.PointerX;
        p.pick.lastY = lp.PointerY;
        WaitForRelease(p, p.loop.Buttons);
    }
    if (!prompt.empty()) {
        PromptMessage(p, prompt, Colour::Black);
    }
    pickX = ToDrawingX(p.view, static_cast<float>(p.pick.lastX));
    pickY = ToDrawingY(p.view, static_cast<float>(p.pick.lastY));
    lp.Buttons = 0;
    return NearestLine(p, pickX, pickY, exclude);
}
