// The text pass of window operations: the strokes take the place of the line records, with
// the counts and capacities exchanged, so the line code runs on them unchanged.
#include "program.h"
#include "store/store.h"

#include <utility>

namespace {

// Conventional memory: the stroke arrays and the line arrays (all but the pens) change
// places as a whole, with their capacities.
void ExchangeArrays(Program& p)
{
    LineStore& ls = p.lines;
    TextStore& ts = p.text;
    std::swap(ls.X1, ts.X1);
    std::swap(ls.Y1, ts.Y1);
    std::swap(ls.X2, ts.X2);
    std::swap(ls.Y2, ts.Y2);
    std::swap(ls.Layer, ts.Layer);
    std::swap(ls.LineCapacity, ts.TextCapacity);
}

}  // namespace

void BeginTextPass(Program& p)
{
    PLANDOR_ASSERT(!p.lines.TextExchanged, "one text pass at a time");
    if (p.text.ExpandedText) {
        SwapTextIn(p);
    } else {
        ExchangeArrays(p);
    }
    std::swap(p.lines.LineCount, p.text.TextCount);
    p.lines.TextExchanged = true;
}

void EndTextPass(Program& p)
{
    PLANDOR_ASSERT(p.lines.TextExchanged, "EndTextPass follows BeginTextPass");
    std::swap(p.lines.LineCount, p.text.TextCount);
    if (p.text.ExpandedText) {
        SwapTextOut(p);
    } else {
        ExchangeArrays(p);
    }
    p.lines.TextExchanged = false;
}
