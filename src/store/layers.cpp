// Layers: LS makes one current and visible, LH hides or shows one (or shows all). A hidden
// record keeps its layer negated; after each change the stores put hidden records last.
#include <cmath>
#include <utility>

#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/clock.h"
#include "program.h"
#include "shared.h"
#include "store/attributes.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr int LargestLayerNumber = 32767;

// The new layer of a record under the change.
float ChangedLayer(float layer, LayerChange change, int n)
{
    const float size = std::fabs(layer);
    switch (change) {
    case LayerChange::Show:
        return size == static_cast<float>(n) ? size : layer;
    case LayerChange::Toggle:
        return size == static_cast<float>(n) ? -layer : layer;
    case LayerChange::ShowAll:
        return size;
    }
    return layer;
}

// Circle layers are 16-bit: -32768 shown again stays within the range.
std::int16_t ChangedCircleLayer(std::int16_t layer, LayerChange change, int n)
{
    const float changed = ChangedLayer(static_cast<float>(layer), change, n);
    return static_cast<std::int16_t>(std::fmin(changed, static_cast<float>(LargestLayerNumber)));
}

int PartitionLines(Program& p)
{
    LineStore& ls = p.lines;
    return PartitionHidden(
        ls.LineCount, [&ls](int i) { return ls.Layer[i]; },
        [&ls](int a, int b) {
            for (auto* field : {&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Pen, &ls.Layer}) {
                std::swap((*field)[a], (*field)[b]);
            }
        });
}

// No swap in from expanded memory for a text store without strokes.
int PartitionStrokes(Program& p)
{
    if (p.text.TextCount < 1) {
        return 0;
    }
    const CurrentStrokes s(p);
    return PartitionHidden(
        s.count, [&s](int i) { return s.Layer[i]; },
        [&s](int a, int b) {
            for (auto* field : {&s.X1, &s.Y1, &s.X2, &s.Y2, &s.Layer}) {
                std::swap((*field)[a], (*field)[b]);
            }
        });
}

int PartitionCircles(Program& p)
{
    CircleTable& ct = p.circles;
    return PartitionHidden(
        ct.CircleCount, [&ct](int c) { return static_cast<float>(ct.Layer[c]); },
        [&ct](int a, int b) {
            for (auto* field : {&ct.CentreX, &ct.CentreY, &ct.Radius}) {
                std::swap((*field)[a], (*field)[b]);
            }
            std::swap(ct.Layer[a], ct.Layer[b]);
        });
}

// The command line gets the command's name: the table row has none, as the name is the
// command's own business here.
void ShowCommandName(Program& p, const char* name)
{
    p.prompt.PromptText += name;
    DrawPromptText(p, 14);
}

// The layer entry; an Esc leaves it empty, which reads as layer 0.
PromptAnswer AskLayer(Program& p, const char* question)
{
    PromptAnswer answer;
    answer.question = question;
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    return answer;
}

// The message stays a second, or until a key, which is left for the command line.
void RefuseToHideCurrentLayer(Program& p)
{
    static const char message[] = "Cannot hide current layer";
    PromptMessage(p, message, Colour::Yellow);
    RefusalBeep(p.sys, BeepLength::Long);
    Pause(p.sys, 1.0);
    PromptMessage(p, message, Colour::Black);
}

// Hidden records go behind the visible ones and the whole screen is drawn again.
Outcome EndLayerCommand(Program& p)
{
    PartitionStores(p);
    RedrawView(p, Repaint::WholeScreen);
    return Outcome::Done;
}

}  // namespace

int PartitionHidden(int count, const std::function<float(int)>& layer, const std::function<void(int, int)>& exchange)
{
    int j = count;
    int exchanges = 0;
    for (int w = 1; w <= count; ++w) {
        if (!(layer(w) < 1.0f)) {
            continue;
        }
        while (j > 0 && !(layer(j) > 0.0f && j > w)) {
            j -= 1;
        }
        if (j == 0) {
            break;
        }
        exchange(w, j);
        exchanges += 1;
    }
    return exchanges;
}

void PartitionStores(Program& p)
{
    const int exchanges = PartitionLines(p) + PartitionStrokes(p) + PartitionCircles(p);
    if (exchanges > 0) {
        p.drawing.DrawingChanged = true;
    }
}

void ChangeLayers(Program& p, LayerChange change, int n)
{
    bool changed = false;
    auto changeLayers = [&](std::vector<float>& layer, int count) {
        for (int i = 1; i <= count; ++i) {
            const float now = ChangedLayer(layer[i], change, n);
            changed = changed || now != layer[i];
            layer[i] = now;
        }
    };
    changeLayers(p.lines.Layer, p.lines.LineCount);
    if (p.text.TextCount > 0) {
        const CurrentStrokes s(p);
        changeLayers(s.Layer, s.count);
    }
    CircleTable& ct = p.circles;
    for (int c = 1; c <= ct.CircleCount; ++c) {
        const std::int16_t now = ChangedCircleLayer(ct.Layer[c], change, n);
        changed = changed || now != ct.Layer[c];
        ct.Layer[c] = now;
    }
    if (changed) {
        p.drawing.DrawingChanged = true;
    }
}

int LayerNumberOf(std::string_view entry)
{
    const double size = std::fabs(Val(entry));
    if (size >= LargestLayerNumber) {
        return LargestLayerNumber;
    }
    return static_cast<int>(RoundHalfEven(size));
}

// Layer numbers 1..99 become current; any number shows the records of that layer.
Outcome Cmd_LS(Program& p)
{
    ShowCommandName(p, "-Layer Select");
    const int n = LayerNumberOf(AskLayer(p, "Select current layer ").typed);
    ChangeLayers(p, LayerChange::Show, n);
    if (n > 0 && n < ShowAllLayersNumber) {
        p.current.CurrentLayer = n;
    }
    return EndLayerCommand(p);
}

// Hiding a hidden layer shows it again; 100 shows every layer. The current layer cannot
// be hidden. Even an abandoned entry puts the hidden records last.
Outcome Cmd_LH(Program& p)
{
    ShowCommandName(p, "-Layer Hide");
    const PromptAnswer answer = AskLayer(p, "Select layer to hide ");
    const int n = LayerNumberOf(answer.typed);
    if (n == p.current.CurrentLayer) {
        RefuseToHideCurrentLayer(p);
        return Outcome::Done;
    }
    if (!answer.cancelled && n > 0 && n < ShowAllLayersNumber) {
        ChangeLayers(p, LayerChange::Toggle, n);
    } else if (!answer.cancelled && n == ShowAllLayersNumber) {
        ChangeLayers(p, LayerChange::ShowAll, 0);
    }
    return EndLayerCommand(p);
}
