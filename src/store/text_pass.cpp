// Where the strokes are: the text pass of window operations (the strokes take the place of
// the line records, with the counts and capacities exchanged, so the line code runs on them
// unchanged), and the scope objects that give the current strokes and the pass.
#include "platform/plandor_assert.h"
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

namespace {

// Whether the strokes are in the line arrays now or will be for a CurrentStrokes.
bool StrokesInLineArrays(const Program& p)
{
    return p.lines.TextExchanged || p.text.ExpandedText;
}

}  // namespace

CurrentStrokes::CurrentStrokes(Program& p)
    : p_(p),
      swaps_(!p.lines.TextExchanged && p.text.ExpandedText && !p.text.swappedIn),
      X1(StrokesInLineArrays(p) ? p.lines.X1 : p.text.X1),
      Y1(StrokesInLineArrays(p) ? p.lines.Y1 : p.text.Y1),
      X2(StrokesInLineArrays(p) ? p.lines.X2 : p.text.X2),
      Y2(StrokesInLineArrays(p) ? p.lines.Y2 : p.text.Y2),
      Layer(StrokesInLineArrays(p) ? p.lines.Layer : p.text.Layer),
      count(p.lines.TextExchanged ? p.lines.LineCount : p.text.TextCount)
{
    if (swaps_) {
        SwapTextIn(p_);
    }
}

CurrentStrokes::~CurrentStrokes()
{
    if (swaps_) {
        SwapTextOut(p_);
    }
}

TextPass::TextPass(Program& p) : p_(p)
{
    BeginTextPass(p_);
}

TextPass::~TextPass()
{
    EndTextPass(p_);
}
