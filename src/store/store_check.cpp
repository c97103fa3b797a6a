// The rule every kept value obeys: no value in the stores, the view or the settings a
// drawing is made with is infinite, NaN or beyond what the drawing can hold; and the
// stores' own shape: counts within capacities, arrays as long as their capacities.
#include <cstddef>
#include <string>

#include "numbers.h"
#include "program.h"
#include "store/store.h"
#include "view/view.h"

namespace {

struct Field {
    const char* name;
    const std::vector<float>* values;
};

// The first slot of 1..count whose field breaks the rule, as "line 3 X1".
std::string FirstUnfitRecord(const char* store, std::initializer_list<Field> fields, int count)
{
    for (int i = 1; i <= count; ++i) {
        for (const Field& f : fields) {
            if (!FitsDrawing((*f.values)[i])) {
                return std::string(store) + " " + std::to_string(i) + " " + f.name;
            }
        }
    }
    return "";
}

std::string FirstUnfitStroke(Program& p)
{
    if (p.text.TextCount < 1) {
        return "";
    }
    const CurrentStrokes s(p);
    return FirstUnfitRecord("stroke", {{"X1", &s.X1}, {"Y1", &s.Y1}, {"X2", &s.X2}, {"Y2", &s.Y2}, {"Layer", &s.Layer}},
                            s.count);
}

std::string FirstUnfitSetting(const Program& p)
{
    const struct {
        const char* name;
        float value;
    } settings[] = {
        {"setting TextSize", p.textSettings.TextSize},
        {"setting TextAngle", p.textSettings.TextAngle},
        {"setting TextWidthFactor", p.textSettings.TextWidthFactor},
        {"setting TextLineSpacing", p.textSettings.TextLineSpacing},
        {"setting DoubleLineLeft", p.loop.DoubleLineLeft},
        {"setting DoubleLineRight", p.loop.DoubleLineRight},
        {"setting Away", p.dimension.Away},
        {"setting Toward", p.dimension.Toward},
    };
    for (const auto& s : settings) {
        if (!FitsDrawing(s.value)) {
            return s.name;
        }
    }
    // The view's offsets may reach farther than a stored value; ViewFits holds their rule.
    if (!ViewFits(p.view)) {
        return "view";
    }
    return "";
}

// "name count of limit" when count is outside 0..limit.
std::string OutsideRange(const char* name, long count, long limit)
{
    if (count >= 0 && count <= limit) {
        return "";
    }
    return std::string(name) + " " + std::to_string(count) + " outside 0.." + std::to_string(limit);
}

std::string ShortArray(const char* name, std::size_t size, long needed)
{
    return static_cast<long>(size) < needed ? std::string(name) + " holds " + std::to_string(size) + " of " +
                                                   std::to_string(needed) + " slots"
                                            : "";
}

std::string FirstBrokenShape(const Program& p)
{
    const LineStore& ls = p.lines;
    const TextStore& ts = p.text;
    const CircleTable& ct = p.circles;
    // During a text pass the stores have their counts and capacities exchanged; the program
    // never rests there between events.
    const std::string checks[] = {
        ls.TextExchanged || ts.swappedIn ? std::string("the text strokes are still in the line arrays") : "",
        OutsideRange("LineCount + BlockSlots", static_cast<long>(ls.LineCount) + ls.BlockSlots, ls.LineCapacity),
        OutsideRange("LineCount", ls.LineCount, ls.LineCapacity),
        OutsideRange("BlockSlots", ls.BlockSlots, ls.LineCapacity),
        ShortArray("line X1", ls.X1.size(), ls.LineCapacity + 1L),
        ShortArray("line Y1", ls.Y1.size(), ls.LineCapacity + 1L),
        ShortArray("line X2", ls.X2.size(), ls.LineCapacity + 1L),
        ShortArray("line Y2", ls.Y2.size(), ls.LineCapacity + 1L),
        ShortArray("line Pen", ls.Pen.size(), ls.LineCapacity + 1L),
        ShortArray("line Layer", ls.Layer.size(), ls.LineCapacity + 1L),
        OutsideRange("TextCount", ts.TextCount, ts.TextCapacity),
        ts.ExpandedText ? "" : ShortArray("stroke X1", ts.X1.size(), ts.TextCapacity + 1L),
        ts.ExpandedText ? "" : ShortArray("stroke Layer", ts.Layer.size(), ts.TextCapacity + 1L),
        OutsideRange("CircleCount", ct.CircleCount, CircleSlots - 1),
        ShortArray("circle CentreX", ct.CentreX.size(), ct.CircleCount + 1L),
        ShortArray("circle CentreY", ct.CentreY.size(), ct.CircleCount + 1L),
        ShortArray("circle Radius", ct.Radius.size(), ct.CircleCount + 1L),
        ShortArray("circle Layer", ct.Layer.size(), ct.CircleCount + 1L),
    };
    for (const std::string& broken : checks) {
        if (!broken.empty()) {
            return broken;
        }
    }
    return "";
}

}  // namespace

std::string FirstBrokenInvariant(Program& p)
{
    const std::string shape = FirstBrokenShape(p);
    return shape.empty() ? FirstUnfitValue(p) : shape;
}

std::string FirstUnfitValue(Program& p)
{
    const LineStore& ls = p.lines;
    std::string found = FirstUnfitRecord(
        "line", {{"X1", &ls.X1}, {"Y1", &ls.Y1}, {"X2", &ls.X2}, {"Y2", &ls.Y2}, {"Pen", &ls.Pen}, {"Layer", &ls.Layer}},
        ls.TextExchanged ? 0 : ls.LineCount);
    if (found.empty()) {
        found = FirstUnfitStroke(p);
    }
    const CircleTable& ct = p.circles;
    if (found.empty()) {
        found = FirstUnfitRecord("circle", {{"CentreX", &ct.CentreX}, {"CentreY", &ct.CentreY}, {"Radius", &ct.Radius}},
                                 ct.CircleCount);
    }
    if (found.empty()) {
        found = FirstUnfitSetting(p);
    }
    return found;
}
