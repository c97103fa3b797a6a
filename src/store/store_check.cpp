// The rule every kept value obeys: no value in the stores, the view or the settings a
// drawing is made with is infinite, NaN or beyond what the drawing can hold.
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

}  // namespace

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
