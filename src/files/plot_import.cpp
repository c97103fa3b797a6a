// Plot file import (LP): plotter files of the HP-GL kind read into lines, colours, a text
// size and labels; files of compound items go through the work file "workplt.plt" first.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/files.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/number_chars.h"
#include "platform/pointer.h"
#include "program.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

constexpr char LabelEnd = 3;              // the label terminator of the plotter language
constexpr float PlotterStep = 20.0f;      // plotter units per drawing unit
constexpr float PlotterTop = 350.0f;      // the drawing's y of the plotter's y 0
constexpr float SizeUnit = 0.5f / 0.13f;  // text size per centimetre of character width
constexpr int LoadedColour = 5;           // the colour after a load that left colour 0 or 1

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == ';';
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The numbers of a parameter text in order: each starts at a digit, or at a sign or point
// directly before one; anything between them separates them.
std::vector<double> Numbers(std::string_view text)
{
    std::vector<double> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool point = text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1]);
        const bool sign = (text[i] == '-' || text[i] == '+') && i + 1 < text.size() &&
                          (IsDigit(text[i + 1]) ||
                           (text[i + 1] == '.' && i + 2 < text.size() && IsDigit(text[i + 2])));
        if (!IsDigit(text[i]) && !point && !sign) {
            ++i;
            continue;
        }
        const bool negative = text[i] == '-';
        const std::size_t start = sign ? i + 1 : i;
        double value = 0.0;
        const char* first = text.data() + start;
        const char* last = text.data() + text.size();
        const NumberRead read = ReadNumber(first, last, value, NumberForm::Fixed);
        if (read.ptr == first) {
            ++i;
            continue;
        }
        if (read.ec == std::errc::result_out_of_range) {
            value = HUGE_VAL;  // refused further on like any value the drawing cannot hold
        }
        numbers.push_back(negative ? -value : value);
        i = static_cast<std::size_t>(read.ptr - text.data());
    }
    return numbers;
}

// The plotter's state while the commands are read.
struct Plotter {
    PlotReading reading;
    int item = 0;
    bool penDown = false;
    bool takesPairs = false;  // coordinate pairs follow the last command
    bool haveX = false;
    double pendingX = 0.0;
    float x = 0.0f, y = PlotterTop;  // the pen, in drawing units; the plotter starts at its origin

    void Add(PlotStep step)
    {
        step.item = item;
        reading.steps.push_back(std::move(step));
    }

    void Coordinate(double value)
    {
        if (!haveX) {
            pendingX = value;
            haveX = true;
            return;
        }
        haveX = false;
        const float nx = static_cast<float>(pendingX) / PlotterStep;
        const float ny = PlotterTop - static_cast<float>(value) / PlotterStep;
        if (penDown) {
            PlotStep line;
            line.kind = PlotStep::Kind::Line;
            line.x1 = x;
            line.y1 = y;
            line.x2 = nx;
            line.y2 = ny;
            Add(line);
            reading.lines += 1;
        }
        x = nx;
        y = ny;
    }

    void Command(const PlotCommand& c)
    {
        const bool coordinates = c.mnemonic == "PU" || c.mnemonic == "PD" || c.mnemonic == "PA" ||
                                 (c.mnemonic.empty() && takesPairs);
        if (!coordinates) {
            takesPairs = false;
            haveX = false;
        }
        if (c.mnemonic == "PU" || c.mnemonic == "PD" || c.mnemonic == "PA") {
            if (c.mnemonic != "PA") {
                penDown = c.mnemonic == "PD";
            }
            takesPairs = true;
            haveX = false;
        }
        if (coordinates) {
            for (double value : Numbers(c.parameters)) {
                Coordinate(value);
            }
        } else if (c.mnemonic == "SP") {
            const std::vector<double> n = Numbers(c.parameters);
            const double pen = n.empty() ? 0.0 : std::trunc(n[0]);
            PlotStep step;
            step.kind = PlotStep::Kind::Colour;
            step.colour = (pen < 2.0 || pen > 15.0) ? 14 : static_cast<int>(pen);
            Add(step);
        } else if (c.mnemonic == "SI") {
            const std::vector<double> n = Numbers(c.parameters);
            if (!n.empty()) {
                const float size = static_cast<float>(n[0]) * SizeUnit;
                if (size > 0.0f && TextSizeFits(size)) {
                    PlotStep step;
                    step.kind = PlotStep::Kind::TextSize;
                    step.size = size;
                    Add(step);
                }
            }
        } else if (c.mnemonic == "LB") {
            PlotStep step;
            step.kind = PlotStep::Kind::Label;
            step.x1 = x;
            step.y1 = y;
            step.text = std::string(c.parameters);
            Add(step);
        }
    }
};

void ShowPlotMessage(Program& p, const std::string& message, int colour)
{
    PromptMessage(p, message, colour, PromptRow::Progress, PointerAround::Keep);
}

bool ReadWholeFile(const std::string& hostPath, std::string& content)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(hostPath, error)) {
        return false;
    }
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) {
        return false;
    }
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The rewritten items go through the work file, which is deleted afterwards; where it cannot
// be written, they are read as rewritten all the same.
std::vector<std::string> ConvertedItems(Program& p, const std::vector<std::string>& items,
                                        const std::string& name)
{
    const std::string converting = "Converting, (" + name + ")";
    ShowPlotMessage(p, converting, 15);
    const std::string separated = SeparatePlotCommands(items);
    const std::string work = HostPath(p.sys, "workplt.plt");
    std::string reread;
    // The work file itself being read: it is not overwritten (nor deleted) by its rewriting.
    std::error_code same;
    if (std::filesystem::equivalent(work, HostPath(p.sys, name), same)) {
        ShowPlotMessage(p, converting, 0);
        return SplitPlotItems(separated);
    }
    bool written = false;
    {
        std::ofstream out(work, std::ios::binary | std::ios::trunc);
        out << separated;
        written = static_cast<bool>(out.flush());
    }
    // A work file cut short (no room) would lose items: they are read as rewritten instead.
    if (!written || !ReadWholeFile(work, reread)) {
        reread = separated;
    }
    std::error_code error;
    std::filesystem::remove(work, error);
    ShowPlotMessage(p, converting, 0);
    return SplitPlotItems(reread);
}

// The pen position of a label, rounded up from just below a half; none beyond the screen's
// integers (such a label could not be seen anywhere).
bool LabelPosition(float coordinate, int& pixel)
{
    const double rounded = std::floor(static_cast<double>(coordinate) + 0.499);
    if (!(rounded > -1.0e9 && rounded < 1.0e9)) {
        return false;
    }
    pixel = static_cast<int>(rounded);
    return true;
}

// A label is typed text with its prompt hidden, ended by Esc, in the current text size and angle.
void PlaceLabel(Program& p, int x, int y, const std::string& text)
{
    std::string given = text.substr(0, text.find(KeyEsc));
    given.push_back(KeyEsc);
    EnterText(p, x, y, given, EntryPrompt::Hidden);
}

// The steps go into the drawing until their end, an Esc (looked for between items) or a
// full line store.
void ApplySteps(Program& p, const PlotReading& reading)
{
    int item = -1;
    for (const PlotStep& step : reading.steps) {
        if (step.item != item) {
            item = step.item;
            if (InKey(p.sys) == std::string(1, KeyEsc)) {
                return;
            }
        }
        switch (step.kind) {
        case PlotStep::Kind::Line:
            if (!AllFitDrawing({step.x1, step.y1, step.x2, step.y2})) {
                break;
            }
            if (!AddLine(p, step.x1, step.y1, step.x2, step.y2, MakePen(p.current.CurrentColour, 0),
                         p.current.CurrentLayer)) {
                p.drawing.LinesLeftOut = true;
                return;
            }
            break;
        case PlotStep::Kind::Colour: p.current.CurrentColour = step.colour; break;
        case PlotStep::Kind::TextSize: p.textSettings.TextSize = step.size; break;
        case PlotStep::Kind::Label: {
            int x = 0, y = 0;
            if (LabelPosition(step.x1, x) && LabelPosition(step.y1, y)) {
                PlaceLabel(p, x, y, step.text);
            }
            break;
        }
        }
    }
}

void NormaliseLines(Program& p)
{
    LineStore& ls = p.lines;
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (ls.X1[i] > ls.X2[i]) {
            std::swap(ls.X1[i], ls.X2[i]);
            std::swap(ls.Y1[i], ls.Y2[i]);
        }
    }
}

}  // namespace

std::vector<std::string> SplitPlotItems(std::string_view text)
{
    std::vector<std::string> items;
    std::string item;
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' || c == '\n' || c == '\r') {
            // A CR LF pair ends one item, not two.
            if (!(c == '\n' && i > 0 && text[i - 1] == '\r')) {
                items.push_back(item);
            }
            item.clear();
            any = false;
            continue;
        }
        item.push_back(c);
        any = true;
    }
    if (any) {
        items.push_back(item);
    }
    return items;
}

std::vector<PlotCommand> SplitPlotCommands(std::string_view item)
{
    std::vector<PlotCommand> commands;
    std::size_t i = 0;
    while (i < item.size()) {
        if (IsBlank(item[i])) {
            ++i;
            continue;
        }
        PlotCommand c;
        if (i + 1 < item.size() && IsLetter(item[i]) && IsLetter(item[i + 1])) {
            c.mnemonic = {Upper(item[i]), Upper(item[i + 1])};
            i += 2;
        }
        if (c.mnemonic == "LB") {
            const std::size_t end = item.find(LabelEnd, i);
            c.parameters = item.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
            i = end == std::string_view::npos ? item.size() : end + 1;
        } else {
            const std::size_t end = item.find(';', i);
            c.parameters = item.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
            i = end == std::string_view::npos ? item.size() : end + 1;
        }
        commands.push_back(c);
    }
    return commands;
}

PlotReading ReadPlotItems(const std::vector<std::string>& items)
{
    Plotter plotter;
    for (std::size_t n = 0; n < items.size(); ++n) {
        plotter.item = static_cast<int>(n);
        const std::vector<PlotCommand> commands = SplitPlotCommands(items[n]);
        if (commands.size() > 1) {
            plotter.reading.compound = true;
        }
        for (const PlotCommand& c : commands) {
            plotter.Command(c);
        }
    }
    return plotter.reading;
}

std::string SeparatePlotCommands(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) {
        for (const PlotCommand& c : SplitPlotCommands(item)) {
            out += c.mnemonic;
            if (c.mnemonic == "LB") {
                out += c.parameters;
                out += LabelEnd;
            } else {
                const bool moves = c.mnemonic == "PU" || c.mnemonic == "PD" || c.mnemonic == "PA";
                if (moves && !c.parameters.empty()) {
                    out += ' ';
                }
                out += c.parameters;
            }
            out += "\r\n";
        }
    }
    return out;
}

void ImportPlot(Program& p, const std::string& picked, bool typed)
{
    Platform& sys = p.sys;
    const std::string name = UpperCase(typed ? picked + ".plt" : picked);
    std::string content;
    if (!FileExists(sys, name) || !ReadWholeFile(HostPath(sys, name), content)) {
        const std::string message = "File (" + name + ")" + " not found";
        PromptMessage(p, message, 14, PromptRow::Question, PointerAround::Keep);
        WaitKey(sys);
        PromptMessage(p, message, 0, PromptRow::Question, PointerAround::Keep);
        return;
    }
    const std::string loading = "Loading, (" + name + ")";
    const int top = p.screen.StatusTop;
    HidePointer(sys);
    ShowPlotMessage(p, loading, 15);
    DrawBox(sys, 284, top + 21, 500, top + 27, 0, -1);
    EmptyDrawing(p);  // hides and shows the pointer once more itself
    p.textSettings.CharSerial = 0;
    SetPointerShape(sys, 8, 7, LoadPointerShape(sys, "wait.mse"));
    ShowPointer(sys);

    std::vector<std::string> items = SplitPlotItems(content);
    PlotReading reading = ReadPlotItems(items);
    if (reading.lines == 0 || reading.compound) {
        ShowPlotMessage(p, loading, 0);
        items = ConvertedItems(p, items, name);
        reading = ReadPlotItems(items);
        ShowPlotMessage(p, loading, 15);
    }
    ApplySteps(p, reading);
    NormaliseLines(p);
    ShowPlotMessage(p, loading, 0);
    SetPointerShape(sys, 8, 7, LoadPointerShape(sys, "cross.mse"));
    if (p.current.CurrentColour < 2) {
        p.current.CurrentColour = LoadedColour;
    }
    SetPointerRange(sys, AxisHorizontal, 0, 639);
    SetPointerRange(sys, AxisVertical, 14, top + 1);
}

// A load (or a name not found) is followed by the zoom-all fitting and a regeneration, as
// after a drawing load.
Outcome Cmd_LP(Program& p)
{
    p.drawing.LinesLeftOut = false;
    if (FileCommand(p, PlotLoadFiles) == Outcome::Cancelled) {
        p.prompt.CommandCode.clear();
        return Outcome::Cancelled;
    }
    ZoomAll(p, ZoomAllRedraw::Regenerate);
    // Lines the full store could not take are not lost without a word (as a drawing load says).
    if (p.drawing.LinesLeftOut) {
        PromptMessage(p, "Out of memory for lines", 15, PromptRow::Memory, PointerAround::Keep);
    }
    return Outcome::Done;
}
