// The entity store: line records, text strokes and circles in parallel arrays indexed from 1.
// The line and text stores share one pool that moves in steps of 250 slots.
#include "store/store.h"

#include <cmath>
#include <utility>

#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/plandor_assert.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

// The five stroke arrays: the text store's own, or the line arrays while the strokes are
// swapped in from expanded memory.
struct StrokeArrays {
    std::vector<float>* field[5];
};

StrokeArrays StrokesOf(Program& p)
{
    if (p.text.ExpandedText) {
        PLANDOR_ASSERT(p.text.swappedIn, "strokes in expanded memory are reached only between SwapTextIn and SwapTextOut");
        LineStore& ls = p.lines;
        return {{&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Layer}};
    }
    TextStore& ts = p.text;
    return {{&ts.X1, &ts.Y1, &ts.X2, &ts.Y2, &ts.Layer}};
}

void SetLayerOne(std::vector<float>& layer, int first, int last)
{
    for (int i = first; i <= last && i < static_cast<int>(layer.size()); ++i) {
        layer[i] = 1.0f;
    }
}

// Resizes both stores' arrays to their capacities, keeping slots 1..capacity.
void ResizePool(Program& p)
{
    LineStore& ls = p.lines;
    for (auto* a : {&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Pen, &ls.Layer}) {
        a->resize(ls.LineCapacity + 1, 0.0f);
    }
    TextStore& ts = p.text;
    for (auto* a : {&ts.X1, &ts.Y1, &ts.X2, &ts.Y2, &ts.Layer}) {
        a->resize(ts.TextCapacity + 1, 0.0f);
    }
}

void CreateLineArrays(LineStore& ls)
{
    for (auto* a : {&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Pen}) {
        a->assign(ls.LineCapacity + 1, 0.0f);
    }
    ls.Layer.assign(ls.LineCapacity + 1, 0.0f);
    SetLayerOne(ls.Layer, 1, ls.LineCapacity);
}

void CreateTextArrays(TextStore& ts)
{
    for (auto* a : {&ts.X1, &ts.Y1, &ts.X2, &ts.Y2}) {
        a->assign(ts.TextCapacity + 1, 0.0f);
    }
    ts.Layer.assign(ts.TextCapacity + 1, 0.0f);
    SetLayerOne(ts.Layer, 1, ts.TextCapacity);
}

// The text store's growth, its count and its slot; no message.
bool AppendStroke(Program& p, float x1, float y1, float x2, float y2, float layer)
{
    TextStore& ts = p.text;
    if (ts.TextCount + 1 > ts.TextCapacity && !GrowTextStore(p)) {
        return false;
    }
    ts.TextCount += 1;
    StrokeArrays s = StrokesOf(p);
    const float values[5] = {x1, y1, x2, y2, layer};
    for (int f = 0; f < 5; ++f) {
        (*s.field[f])[ts.TextCount] = values[f];
    }
    p.drawing.DrawingChanged = true;
    return true;
}

// An append during a text pass: a stroke in the line arrays, the pens untouched.
bool AppendExchangedStroke(Program& p, float x1, float y1, float x2, float y2, float layer)
{
    if (p.text.ExpandedText) {
        LineStore& ls = p.lines;
        if (ls.LineCount + 1 > ls.LineCapacity) {
            return false;
        }
        ls.LineCount += 1;
        ls.X1[ls.LineCount] = x1;
        ls.Y1[ls.LineCount] = y1;
        ls.X2[ls.LineCount] = x2;
        ls.Y2[ls.LineCount] = y2;
        ls.Layer[ls.LineCount] = layer;
        p.drawing.DrawingChanged = true;
        return true;
    }
    // The exchange is a swap of whole arrays: undo it around the text store's own append.
    EndTextPass(p);
    bool stored = AppendStroke(p, x1, y1, x2, y2, layer);
    BeginTextPass(p);
    return stored;
}

}  // namespace

void CreateStores(Program& p)
{
    CreateLineArrays(p.lines);
    CreateTextArrays(p.text);
    CircleTable& ct = p.circles;
    for (auto* a : {&ct.CentreX, &ct.CentreY, &ct.Radius}) {
        a->assign(CircleSlots + 1, 0.0f);
    }
    ct.Layer.assign(CircleSlots + 1, 1);
}

float MakePen(int colour, int lineType)
{
    return static_cast<float>(colour) + static_cast<float>(lineType) / 1000.0f;
}

void DecodePen(float pen, int& colour, int& lineType)
{
    colour = static_cast<int>(RoundHalfEven(pen));
    // The floor by truncation where a long holds the pen (every redraw decodes every pen).
    float whole = std::floor(pen);
    if (std::fabs(pen) < 1e9f) {
        whole = static_cast<float>(static_cast<long>(pen));
        whole = whole > pen ? whole - 1.0f : whole;
    }
    float fraction = pen - whole;
    lineType = static_cast<int>(RoundHalfEven(fraction * 1000.0f));
}

bool AddLine(Program& p, float x1, float y1, float x2, float y2, float pen, float layer)
{
    LineStore& ls = p.lines;
    if (!AllFitDrawing({x1, y1, x2, y2, pen, layer})) {
        return false;
    }
    if (ls.TextExchanged) {
        return AppendExchangedStroke(p, x1, y1, x2, y2, layer);
    }
    if (ls.LineCount + ls.BlockSlots + 1 <= ls.LineCapacity) {
        ls.LineCount += 1;
    } else if (!GrowLineStore(p)) {
        return false;
    }
    int i = ls.LineCount;
    ls.X1[i] = x1;
    ls.Y1[i] = y1;
    ls.X2[i] = x2;
    ls.Y2[i] = y2;
    ls.Pen[i] = pen;
    ls.Layer[i] = layer;
    p.drawing.DrawingChanged = true;
    return true;
}

bool AddTextStroke(Program& p, float x1, float y1, float x2, float y2, float layer)
{
    PLANDOR_ASSERT(!p.lines.TextExchanged, "strokes of a text pass are appended with AddLine");
    if (!AllFitDrawing({x1, y1, x2, y2, layer})) {
        return false;
    }
    if (AppendStroke(p, x1, y1, x2, y2, layer)) {
        return true;
    }
    PromptMessage(p, "Out of memory for text", Colour::White, PromptRow::Memory);
    return false;
}

bool AddCircle(Program& p, float cx, float cy, float radius, float layer)
{
    CircleTable& ct = p.circles;
    if (ct.CircleCount + 2 > CircleSlots || !AllFitDrawing({cx, cy, radius, layer})) {
        return false;
    }
    ct.CircleCount += 1;
    ct.CentreX[ct.CircleCount] = cx;
    ct.CentreY[ct.CircleCount] = cy;
    ct.Radius[ct.CircleCount] = radius;
    ct.Layer[ct.CircleCount] = static_cast<std::int16_t>(RoundHalfEven(layer));
    p.drawing.DrawingChanged = true;
    return true;
}

// Refused in expanded-memory mode, with blocks loaded, when the text store would keep
// fewer than 250 free slots, and once the line store is within 500 of its initial size.
bool GrowLineStore(Program& p)
{
    LineStore& ls = p.lines;
    TextStore& ts = p.text;
    if (ts.ExpandedText || ls.BlocksLoaded > 0 || ts.TextCapacity - 2 * StoreStep <= ts.TextCount ||
        ls.LineCapacity + 2 * StoreStep >= InitialLineCapacity) {
        return false;
    }
    ls.LineCapacity += StoreStep;
    ts.TextCapacity -= StoreStep;
    ResizePool(p);
    SetLayerOne(ls.Layer, ls.LineCount + 1, ls.LineCount + StoreStep);
    ls.LineCount += 1;
    return true;
}

// Refused in expanded-memory mode, with blocks loaded, when the line store's records would
// not fit, and when the line store would no longer stay 500 slots larger than the text store.
bool GrowTextStore(Program& p)
{
    LineStore& ls = p.lines;
    TextStore& ts = p.text;
    if (ts.ExpandedText || ls.BlocksLoaded > 0 || ls.LineCapacity - StoreStep <= ls.LineCount ||
        ls.LineCapacity - StoreStep <= ts.TextCapacity + StoreStep) {
        return false;
    }
    ls.LineCapacity -= StoreStep;
    ts.TextCapacity += StoreStep;
    ResizePool(p);
    SetLayerOne(ts.Layer, ts.TextCount + 1, ts.TextCount + StoreStep);
    return true;
}

void RemoveLine(Program& p, int i)
{
    LineStore& ls = p.lines;
    PLANDOR_ASSERT(i >= 1 && i <= ls.LineCount, "a line in use is removed");
    int last = ls.LineCount;
    for (auto* a : {&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Layer}) {
        std::swap((*a)[i], (*a)[last]);
    }
    if (!ls.TextExchanged) {
        std::swap(ls.Pen[i], ls.Pen[last]);
    }
    ls.LineCount -= 1;
    p.drawing.DrawingChanged = true;
}

void RemoveTextStroke(Program& p, int i)
{
    TextStore& ts = p.text;
    PLANDOR_ASSERT(i >= 1 && i <= ts.TextCount, "a stroke in use is removed");
    StrokeArrays s = StrokesOf(p);
    for (auto* a : s.field) {
        std::swap((*a)[i], (*a)[ts.TextCount]);
    }
    ts.TextCount -= 1;
    p.drawing.DrawingChanged = true;
}

void EraseLast(Program& p)
{
    if (p.lines.LineCount > 0) {
        p.lines.LineCount -= 1;
        p.drawing.DrawingChanged = true;
    }
}

// A slot that was never written holds zeros, so a line starting on either axis cannot be
// taken back. The slot after the count must also lie below the block definitions.
bool Unerase(Program& p)
{
    LineStore& ls = p.lines;
    if (ls.LineCount + ls.BlockSlots >= ls.LineCapacity) {
        return false;
    }
    int next = ls.LineCount + 1;
    if (ls.X1[next] == 0.0f || ls.Y1[next] == 0.0f) {
        return false;
    }
    ls.LineCount = next;
    p.drawing.DrawingChanged = true;
    return true;
}

void ResetStore(Program& p)
{
    LineStore& ls = p.lines;
    TextStore& ts = p.text;
    PLANDOR_ASSERT(!ts.swappedIn && !ls.TextExchanged, "the stores are reset with the strokes in their place");
    p.blocks.blocks.clear();
    ls.LineCapacity = InitialLineCapacity;
    CreateLineArrays(ls);
    if (ts.ExpandedText) {
        ResetExpandedText(p);
    } else {
        ts.TextCapacity = InitialTextCapacity;
        CreateTextArrays(ts);
    }
    ls.LineCount = 0;
    ts.TextCount = 0;
    p.circles.CircleCount = 0;
    ls.BlockSlots = 0;
    ls.BlocksLoaded = 0;
    p.current.CurrentLineType = 0;
    p.view.ViewScale = 1.0f;
    p.view.ViewOffsetX = 0.0f;
    p.view.ViewOffsetY = 0.0f;
    p.drawing.DrawingChanged = true;
}

void DrawStoredLine(Program& p, int i, int colour, int pattern)
{
    const LineStore& ls = p.lines;
    const View& v = p.view;
    HidePointer(p.sys);
    DrawLine(p.sys, ToPixel(ToScreenX(v, ls.X1[i])), ToPixel(ToScreenY(v, ls.Y1[i])),
             ToPixel(ToScreenX(v, ls.X2[i])), ToPixel(ToScreenY(v, ls.Y2[i])), colour, pattern);
    ShowPointer(p.sys);
}

// Tenths of a percent, cut down, in single precision.
std::string UsageText(const Program& p)
{
    const LineStore& ls = p.lines;
    const TextStore& ts = p.text;
    float lines = std::floor(static_cast<float>(ls.LineCount + ls.BlockSlots) / static_cast<float>(ls.LineCapacity) * 1000.0f) / 10.0f;
    float text = std::floor(static_cast<float>(ts.TextCount) / static_cast<float>(ts.TextCapacity) * 1000.0f) / 10.0f;
    return "lines " + FormatNumber(lines) + "% Text" + FormatNumber(text) + "%";
}
