// The undo history. The copy of the last record holds every slot of the line arrays (the
// block definitions at the top and the slot past the count included), the text strokes
// wherever they live, the circles and the scalars; a record point compares the stores with
// it and keeps only the slots that differ.
#include "store/history.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/plandor_assert.h"
#include "program.h"
#include "store/store.h"

namespace {

constexpr int EmptyExpandedRecords = 10;  // expanded memory keeps at least ten stroke records

std::array<std::vector<float>*, 6> LineArrays(LineStore& ls)
{
    return {&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Pen, &ls.Layer};
}

std::array<std::vector<float>*, 5> StrokeArrays(const CurrentStrokes& s)
{
    return {&s.X1, &s.Y1, &s.X2, &s.Y2, &s.Layer};
}

std::array<std::vector<float>*, 3> CircleArrays(CircleTable& ct)
{
    return {&ct.CentreX, &ct.CentreY, &ct.Radius};
}

// Values are the same when their bits are: -0 and 0 are different records.
template <typename T>
bool Same(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameBlocks(const std::vector<Block>& a, const std::vector<Block>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Block& x, const Block& y) {
        return x.name == y.name && x.top == y.top && x.bottom == y.bottom;
    });
}

bool SameScalars(const StoreScalars& a, const StoreScalars& b)
{
    return a.LineCount == b.LineCount && a.LineCapacity == b.LineCapacity && a.BlockSlots == b.BlockSlots &&
           a.BlocksLoaded == b.BlocksLoaded && a.TextCount == b.TextCount && a.TextCapacity == b.TextCapacity &&
           a.CircleCount == b.CircleCount && a.current.CurrentColour == b.current.CurrentColour &&
           a.current.CurrentLineType == b.current.CurrentLineType &&
           a.current.CurrentLayer == b.current.CurrentLayer && Same(a.BlockAngle, b.BlockAngle) &&
           SameBlocks(a.blocks, b.blocks);
}

StoreScalars ScalarsOf(const Program& p)
{
    StoreScalars s;
    s.LineCount = p.lines.LineCount;
    s.LineCapacity = p.lines.LineCapacity;
    s.BlockSlots = p.lines.BlockSlots;
    s.BlocksLoaded = p.lines.BlocksLoaded;
    s.TextCount = p.text.TextCount;
    s.TextCapacity = p.text.TextCapacity;
    s.CircleCount = p.circles.CircleCount;
    s.current = p.current;
    s.BlockAngle = p.blocks.BlockAngle;
    s.blocks = p.blocks.blocks;
    return s;
}

void SetScalars(Program& p, const StoreScalars& s)
{
    p.lines.LineCount = s.LineCount;
    p.lines.LineCapacity = s.LineCapacity;
    p.lines.BlockSlots = s.BlockSlots;
    p.lines.BlocksLoaded = s.BlocksLoaded;
    p.text.TextCount = s.TextCount;
    p.text.TextCapacity = s.TextCapacity;
    p.circles.CircleCount = s.CircleCount;
    p.current = s.current;
    p.blocks.BlockAngle = s.BlockAngle;
    p.blocks.blocks = s.blocks;
}

// The stroke slots that are kept: every slot of the text arrays; in expanded memory the
// records it holds (the count, at least ten), of the line arrays they are swapped into.
int KeptStrokeSlots(const Program& p, const std::vector<float>& view)
{
    const int size = static_cast<int>(view.size());
    if (!p.text.ExpandedText) {
        return size;
    }
    return std::min(size, std::max(p.text.TextCount, EmptyExpandedRecords) + 1);
}

// The slots [0, size) of now against the copy; the copy becomes now.
template <typename T>
ArrayChange<T> Compare(std::vector<T>& copy, const T* now, int size)
{
    ArrayChange<T> c;
    c.oldSize = static_cast<int>(copy.size());
    c.newSize = size;
    const int common = std::min(c.oldSize, c.newSize);
    for (int i = 0; i < common; ++i) {
        if (!Same(copy[i], now[i])) {
            c.slot.push_back(i);
            c.before.push_back(copy[i]);
            c.after.push_back(now[i]);
            copy[i] = now[i];
        }
    }
    for (int i = common; i < c.oldSize; ++i) {
        c.slot.push_back(i);
        c.before.push_back(copy[i]);
        c.after.push_back(T{});
    }
    copy.resize(static_cast<std::size_t>(size));
    for (int i = common; i < c.newSize; ++i) {
        c.slot.push_back(i);
        c.before.push_back(T{});
        c.after.push_back(now[i]);
        copy[i] = now[i];
    }
    return c;
}

template <typename T>
std::size_t BytesOf(const ArrayChange<T>& c)
{
    return c.slot.size() * (sizeof(int) + 2 * sizeof(T));
}

// Writes one side of a change into a store array (resized when it may be) and into the copy.
template <typename T>
void Apply(const ArrayChange<T>& c, bool forward, std::vector<T>& store, bool resizes, std::vector<T>& copy)
{
    const int size = forward ? c.newSize : c.oldSize;
    const std::vector<T>& values = forward ? c.after : c.before;
    if (resizes) {
        store.resize(static_cast<std::size_t>(size));
    }
    copy.resize(static_cast<std::size_t>(size));
    for (std::size_t k = 0; k < c.slot.size(); ++k) {
        const int i = c.slot[k];
        if (i >= size) {
            continue;
        }
        copy[i] = values[k];
        if (i < static_cast<int>(store.size())) {
            store[i] = values[k];
        }
    }
}

bool StrokesInPlay(const Program& p, const StoreScalars& copy)
{
    return !p.text.ExpandedText || p.text.TextCount > 0 || copy.TextCount > 0;
}

// The step from the copy to the stores as they are; the copy is brought up to date.
HistoryStep CompareWithCopy(Program& p)
{
    StoreCopy& last = p.history.last;
    HistoryStep step;
    auto lines = LineArrays(p.lines);
    for (int k = 0; k < 6; ++k) {
        step.lines[k] = Compare(last.lines[k], lines[k]->data(), static_cast<int>(lines[k]->size()));
    }
    if (StrokesInPlay(p, last.scalars)) {
        const CurrentStrokes s(p);
        auto strokes = StrokeArrays(s);
        for (int k = 0; k < 5; ++k) {
            step.strokes[k] = Compare(last.strokes[k], strokes[k]->data(), KeptStrokeSlots(p, *strokes[k]));
        }
    } else {
        for (int k = 0; k < 5; ++k) {
            step.strokes[k].oldSize = step.strokes[k].newSize = static_cast<int>(last.strokes[k].size());
        }
    }
    auto circles = CircleArrays(p.circles);
    for (int k = 0; k < 3; ++k) {
        step.circles[k] = Compare(last.circles[k], circles[k]->data(), static_cast<int>(circles[k]->size()));
    }
    step.circleLayer = Compare(last.circleLayer, p.circles.Layer.data(), static_cast<int>(p.circles.Layer.size()));
    StoreScalars now = ScalarsOf(p);
    if (!SameScalars(now, last.scalars)) {
        step.scalarsChanged = true;
        step.scalarsBefore = last.scalars;
        step.scalarsAfter = now;
        last.scalars = std::move(now);
    }
    return step;
}

bool IsEmpty(const HistoryStep& step)
{
    auto empty = [](const auto& changes) {
        return std::all_of(std::begin(changes), std::end(changes), [](const auto& c) { return c.Empty(); });
    };
    return !step.scalarsChanged && empty(step.lines) && empty(step.strokes) && empty(step.circles) &&
           step.circleLayer.Empty();
}

// The step's vectors hold no spare room: the byte count is what they take.
template <typename T>
void Compact(ArrayChange<T>& c)
{
    c.slot.shrink_to_fit();
    c.before.shrink_to_fit();
    c.after.shrink_to_fit();
}

void Compact(HistoryStep& step)
{
    for (auto& c : step.lines) {
        Compact(c);
    }
    for (auto& c : step.strokes) {
        Compact(c);
    }
    for (auto& c : step.circles) {
        Compact(c);
    }
    Compact(step.circleLayer);
}

std::size_t BytesOf(const HistoryStep& step)
{
    std::size_t bytes = sizeof(HistoryStep) + BytesOf(step.circleLayer);
    for (const auto& c : step.lines) {
        bytes += BytesOf(c);
    }
    for (const auto& c : step.strokes) {
        bytes += BytesOf(c);
    }
    for (const auto& c : step.circles) {
        bytes += BytesOf(c);
    }
    if (step.scalarsChanged) {
        bytes += (step.scalarsBefore.blocks.size() + step.scalarsAfter.blocks.size()) * sizeof(Block);
    }
    return bytes;
}

// The change b made after a, as one change from a's start to b's end.
template <typename T>
void AddChange(ArrayChange<T>& a, const ArrayChange<T>& b)
{
    PLANDOR_ASSERT(a.newSize == b.oldSize, "b starts where a ends");
    std::unordered_map<int, std::size_t> at;
    for (std::size_t k = 0; k < a.slot.size(); ++k) {
        at.emplace(a.slot[k], k);
    }
    for (std::size_t k = 0; k < b.slot.size(); ++k) {
        if (auto found = at.find(b.slot[k]); found != at.end()) {
            a.after[found->second] = b.after[k];
        } else {
            a.slot.push_back(b.slot[k]);
            a.before.push_back(b.before[k]);
            a.after.push_back(b.after[k]);
        }
    }
    a.newSize = b.newSize;
}

void AddStep(HistoryStep& a, const HistoryStep& b)
{
    for (int k = 0; k < 6; ++k) {
        AddChange(a.lines[k], b.lines[k]);
    }
    for (int k = 0; k < 5; ++k) {
        AddChange(a.strokes[k], b.strokes[k]);
    }
    for (int k = 0; k < 3; ++k) {
        AddChange(a.circles[k], b.circles[k]);
    }
    AddChange(a.circleLayer, b.circleLayer);
    if (b.scalarsChanged) {
        if (!a.scalarsChanged) {
            a.scalarsBefore = b.scalarsBefore;
        }
        a.scalarsChanged = true;
        a.scalarsAfter = b.scalarsAfter;
    }
}

long PositionId(const History& h)
{
    return h.applied == 0 ? h.baseId : h.steps[h.applied - 1].id;
}

// The oldest steps go while there are too many or they hold too much; the newest stays.
void Trim(History& h)
{
    while (h.steps.size() > 1 && (h.steps.size() > HistoryStepLimit || h.bytes > HistoryByteLimit)) {
        h.baseId = h.steps.front().id;
        h.bytes -= h.steps.front().bytes;
        h.steps.pop_front();
        --h.applied;
    }
}

// The stores take one side of the step; the copy follows them.
void ApplyStep(Program& p, const HistoryStep& step, bool forward)
{
    StoreCopy& last = p.history.last;
    PLANDOR_ASSERT(!p.lines.TextExchanged, "no text pass runs between commands");
    // The strokes come in by the count they went out with and go out by the new one.
    const int strokesWere = p.text.TextCount;
    if (step.scalarsChanged) {
        last.scalars = forward ? step.scalarsAfter : step.scalarsBefore;
        SetScalars(p, last.scalars);
    }
    const int strokesNow = p.text.TextCount;
    auto lines = LineArrays(p.lines);
    for (int k = 0; k < 6; ++k) {
        Apply(step.lines[k], forward, *lines[k], /*resizes=*/true, last.lines[k]);
    }
    const bool strokesChange = std::any_of(std::begin(step.strokes), std::end(step.strokes),
                                           [](const auto& c) { return !c.Empty(); });
    if (strokesChange) {
        p.text.TextCount = strokesWere;
        const CurrentStrokes s(p);
        p.text.TextCount = strokesNow;
        auto strokes = StrokeArrays(s);
        for (int k = 0; k < 5; ++k) {
            Apply(step.strokes[k], forward, *strokes[k], /*resizes=*/!p.text.ExpandedText, last.strokes[k]);
        }
    }
    auto circles = CircleArrays(p.circles);
    for (int k = 0; k < 3; ++k) {
        Apply(step.circles[k], forward, *circles[k], /*resizes=*/true, last.circles[k]);
    }
    Apply(step.circleLayer, forward, p.circles.Layer, /*resizes=*/true, last.circleLayer);
}

void MarkChanged(Program& p)
{
    const History& h = p.history;
    p.drawing.DrawingChanged = PositionId(h) != h.savedId;
}

}  // namespace

void StartHistory(Program& p)
{
    History& h = p.history;
    h = History{};
    h.started = true;
    (void)CompareWithCopy(p);
    h.savedId = p.drawing.DrawingChanged ? -1 : h.baseId;
}

void RecordHistory(Program& p, Record how)
{
    History& h = p.history;
    if (!h.started) {
        StartHistory(p);
        return;
    }
    if (p.lines.TextExchanged || p.text.swappedIn) {
        return;  // a record point inside a text pass: the next one at rest takes the changes
    }
    HistoryStep step = CompareWithCopy(p);
    const bool amends = how == Record::ChainEnd && h.applied > 0 && h.applied == h.steps.size() &&
                        h.steps.back().segment;
    if (amends && !IsEmpty(step)) {
        HistoryStep& newest = h.steps.back();
        AddStep(newest, step);
        Compact(newest);
        h.bytes -= newest.bytes;
        newest.bytes = BytesOf(newest);
        h.bytes += newest.bytes;
        Trim(h);
    } else if (!IsEmpty(step)) {
        while (h.steps.size() > h.applied) {
            h.bytes -= h.steps.back().bytes;
            h.steps.pop_back();
        }
        step.id = ++h.nextId;
        step.segment = how == Record::Segment;
        Compact(step);
        step.bytes = BytesOf(step);
        h.bytes += step.bytes;
        h.steps.push_back(std::move(step));
        ++h.applied;
        Trim(h);
    }
    // A drawing just saved or loaded (or never changed) is the state a full undo returns to.
    if (!p.drawing.DrawingChanged) {
        h.savedId = PositionId(h);
    }
}

bool UndoStep(Program& p)
{
    RecordHistory(p);
    History& h = p.history;
    if (h.applied == 0) {
        return false;
    }
    --h.applied;
    ApplyStep(p, h.steps[h.applied], /*forward=*/false);
    MarkChanged(p);
    return true;
}

bool RedoStep(Program& p)
{
    RecordHistory(p);
    History& h = p.history;
    if (h.applied == h.steps.size()) {
        return false;
    }
    ApplyStep(p, h.steps[h.applied], /*forward=*/true);
    ++h.applied;
    MarkChanged(p);
    return true;
}

std::size_t UndoSteps(const Program& p)
{
    return p.history.applied;
}

std::size_t RedoSteps(const Program& p)
{
    return p.history.steps.size() - p.history.applied;
}
