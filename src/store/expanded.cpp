// Expanded-memory mode: the text store lives in expanded memory and is worked on in the line
// arrays, whose records wait in expanded memory meanwhile.
#include "platform/ems.h"
#include "platform/plandor_assert.h"
#include "program.h"
#include "store/store.h"

namespace {

constexpr int EmptyStoreRecords = 10;  // an empty store still travels as ten records

int Records(int count)
{
    return count == 0 ? EmptyStoreRecords : count;
}

// The line arrays that carry strokes while they are swapped in.
std::array<std::vector<float>*, 5> StrokeFields(LineStore& ls)
{
    return {&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Layer};
}

std::array<std::vector<float>*, 6> LineFields(LineStore& ls)
{
    return {&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Pen, &ls.Layer};
}

int SaveOrFail(Platform& sys, const std::vector<float>& array, int records)
{
    int handle = SaveArrayToExpanded(sys, array.data() + 1, records);
    PLANDOR_ASSERT(handle != 0, "the 35 pages checked at start-up hold the text and line arrays");
    return handle;
}

void FreeHandles(Platform& sys, int* handles, int count)
{
    for (int k = 0; k < count; ++k) {
        if (handles[k] != 0) {
            FreeExpanded(sys, handles[k]);
            handles[k] = 0;
        }
    }
}

// Saves the five stroke fields of the line arrays as the text store.
void SaveTextStore(Program& p, int records)
{
    auto fields = StrokeFields(p.lines);
    for (int k = 0; k < 5; ++k) {
        p.text.handles[k] = SaveOrFail(p.sys, *fields[k], records);
    }
}

}  // namespace

void DetectExpandedMemory(Program& p)
{
    bool present = false;
    int freePages = 0;
    ExpandedMemoryState(p.sys, present, freePages);
    if (!present || freePages < ExpandedTextPages) {
        return;
    }
    TextStore& ts = p.text;
    ts.ExpandedText = true;
    for (auto* a : {&ts.X1, &ts.Y1, &ts.X2, &ts.Y2}) {
        a->assign(2, 0.0f);
    }
    ts.Layer.assign(2, 1.0f);
    ts.TextCapacity = p.lines.LineCapacity;
    SaveTextStore(p, EmptyStoreRecords);
}

// The whole line arrays are kept while the strokes are in, not only the records in use:
// block definitions at the top and the removed record after the count come back intact.
void SwapTextIn(Program& p)
{
    TextStore& ts = p.text;
    if (!ts.ExpandedText) {
        return;
    }
    PLANDOR_ASSERT(!ts.swappedIn, "the strokes are swapped in once at a time");
    LineStore& ls = p.lines;
    auto lines = LineFields(ls);
    for (int k = 0; k < 6; ++k) {
        ts.lineHandles[k] = SaveOrFail(p.sys, *lines[k], ls.LineCapacity);
    }
    auto strokes = StrokeFields(ls);
    for (int k = 0; k < 5; ++k) {
        LoadArrayFromExpanded(p.sys, ts.handles[k], strokes[k]->data() + 1, Records(ts.TextCount));
    }
    FreeHandles(p.sys, ts.handles, 5);
    ts.swappedIn = true;
}

void SwapTextOut(Program& p)
{
    TextStore& ts = p.text;
    if (!ts.ExpandedText) {
        return;
    }
    PLANDOR_ASSERT(ts.swappedIn, "SwapTextOut follows SwapTextIn");
    LineStore& ls = p.lines;
    SaveTextStore(p, Records(ts.TextCount));
    auto lines = LineFields(ls);
    for (int k = 0; k < 6; ++k) {
        LoadArrayFromExpanded(p.sys, ts.lineHandles[k], lines[k]->data() + 1, ls.LineCapacity);
    }
    FreeHandles(p.sys, ts.lineHandles, 6);
    ts.swappedIn = false;
}

void ReleaseExpandedText(Program& p)
{
    FreeHandles(p.sys, p.text.handles, 5);
    FreeHandles(p.sys, p.text.lineHandles, 6);
}

// Called with fresh line arrays (zeros, Layer 1): they give the new empty text store.
void ResetExpandedText(Program& p)
{
    TextStore& ts = p.text;
    FreeHandles(p.sys, ts.handles, 5);
    ts.TextCapacity = InitialLineCapacity;
    SaveTextStore(p, EmptyStoreRecords);
}
