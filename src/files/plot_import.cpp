// Plot file import (LP): plotter files of the HP-GL kind read into lines, colours, a text
// size and labels; files of compound items go through the work file "workplt.plt" first.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <memory>

#include "files/files.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/number_chars.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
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
    // Takes each step as it is read; false ends the reading (the store is full).
    std::function<bool(PlotStep&)> sink;
    bool stopped = false;
    int lines = 0;
    bool compound = false;  // some item held more than one command
    int item = 0;
    bool penDown = false;
    bool takesPairs = false;  // coordinate pairs follow the last command
    bool haveX = false;
    double pendingX = 0.0;
    float x = 0.0f, y = PlotterTop;  // the pen, in drawing units; the plotter starts at its origin

    void Add(PlotStep step)
    {
        if (stopped) {
            return;
        }
        step.item = item;
        stopped = !sink(step);
    }

    void Item(std::string_view text)
    {
        const std::vector<PlotCommand> commands = SplitPlotCommands(text);
        if (commands.size() > 1) {
            compound = true;
        }
        for (const PlotCommand& c : commands) {
            Command(c);
        }
        item += 1;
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
            lines += 1;
            Add(line);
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

// One step into the drawing; false when the line store is full (the reading ends there).
bool ApplyStep(Program& p, const PlotStep& step)
{
    switch (step.kind) {
    case PlotStep::Kind::Line:
        if (!AllFitDrawing({step.x1, step.y1, step.x2, step.y2})) {
            break;
        }
        if (!AddLine(p, step.x1, step.y1, step.x2, step.y2, MakePen(p.current.CurrentColour, 0),
                     p.current.CurrentLayer)) {
            p.drawing.LinesLeftOut = true;
            return false;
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
    return true;
}

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

FileHandle OpenForReading(const std::string& hostPath)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(hostPath, error)) {
        return {nullptr, std::fclose};
    }
    return {std::fopen(hostPath.c_str(), "rb"), std::fclose};
}

// While a file is read, the keyboard (Esc) and the host (a termination ends the run) are
// looked at before every further piece of PollBytes, and at the first item when asked.
constexpr std::int64_t PollBytes = 64 * 1024;

bool EscTyped(Program& p)
{
    return InKeyWhileBusy(p.sys) == std::string(1, KeyEsc);
}

void PollWhileReading(Program& p, PlotItemReader& reader)
{
    reader.beforePiece = [&p] { return !EscTyped(p); };
}

enum class Reading { Direct, Convert, Escaped };

// The first reading: a line read before any compound item means the file reads as it
// stands; a compound item first (or no line at all) sends it through the work file.
Reading FirstReading(Program& p, std::FILE* file)
{
    Plotter probe;
    probe.sink = [](PlotStep& step) { return step.kind != PlotStep::Kind::Line; };
    PlotItemReader reader(file);
    PollWhileReading(p, reader);
    std::string item;
    while (!probe.stopped && !probe.compound && reader.Next(item)) {
        probe.Item(item);
    }
    if (reader.Stopped()) {
        return Reading::Escaped;
    }
    return probe.compound || probe.lines == 0 ? Reading::Convert : Reading::Direct;
}

// The work file made for one load, removed when the load is over however it ends.
struct WorkFile {
    std::string path;
    bool made = false;
    ~WorkFile()
    {
        if (made) {
            std::error_code error;
            std::filesystem::remove(path, error);
        }
    }
};

enum class Rewrite { No, Yes };

// The steps go into the drawing as they are read, until the end, an Esc or a full line store.
// Converting, each item is rewritten one command a line and those lines are what is read
// (they are the work file's items); the work file receives them as they are made and, being
// complete only up to where the reading stopped, replaces any file of its name as every
// written file does (a link of that name is replaced, never followed). Where it cannot be
// written, or is the plot file itself, the rewritten lines are read all the same.
void ReadIntoDrawing(Program& p, std::FILE* file, Rewrite rewrite, WorkFile* work)
{
    if (EscTyped(p)) {
        return;
    }
    Plotter plotter;
    plotter.sink = [&p](PlotStep& step) { return ApplyStep(p, step); };
    PlotItemReader reader(file);
    PollWhileReading(p, reader);
    FileReplacement out;
    const bool writing = rewrite == Rewrite::Yes && work != nullptr && out.Open(work->path);
    std::string item, separated, written;
    while (!plotter.stopped && reader.Next(item)) {
        if (rewrite == Rewrite::No) {
            plotter.Item(item);
            continue;
        }
        separated.clear();
        AppendSeparatedCommands(separated, item);
        PlotItemReader rewritten(separated);
        for (std::string line; !plotter.stopped && rewritten.Next(line);) {
            plotter.Item(line);
        }
        if (writing) {
            written += separated;
            if (written.size() >= PollBytes) {
                out.Write(written);
                written.clear();
            }
        }
    }
    if (writing && !reader.Stopped()) {
        out.Write(written);
        work->made = out.Commit();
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

bool PlotItemReader::Fill()
{
    if (file_ == nullptr || stopped_) {
        return false;
    }
    if (consumed_ > 0 && beforePiece && !beforePiece()) {
        stopped_ = true;
        return false;
    }
    buffer_.resize(PollBytes);
    const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    buffer_.resize(got);
    at_ = 0;
    return got > 0;
}

bool PlotItemReader::Next(std::string& item)
{
    item.clear();
    bool any = false;
    for (;;) {
        if (file_ == nullptr && at_ >= buffer_.size()) {
            buffer_.assign(text_);
            text_ = {};
            at_ = 0;
            if (buffer_.empty()) {
                return any;
            }
        } else if (at_ >= buffer_.size() && !Fill()) {
            return any && !stopped_;  // an item cut short by a stop is not read
        }
        while (at_ < buffer_.size()) {
            const char c = buffer_[at_++];
            consumed_ += 1;
            const char before = previous_;
            previous_ = c;
            if (c == ',' || c == '\n' || c == '\r') {
                // A CR LF pair ends one item, not two.
                if (!(c == '\n' && before == '\r')) {
                    return true;
                }
                any = false;
                continue;
            }
            if (item.size() < PlotItemLimit) {
                item.push_back(c);
            }
            any = true;
        }
    }
}

std::vector<std::string> SplitPlotItems(std::string_view text)
{
    std::vector<std::string> items;
    PlotItemReader reader(text);
    std::string item;
    while (reader.Next(item)) {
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
    PlotReading reading;
    Plotter plotter;
    plotter.sink = [&reading](PlotStep& step) {
        reading.steps.push_back(std::move(step));
        return true;
    };
    for (const std::string& item : items) {
        plotter.Item(item);
    }
    reading.lines = plotter.lines;
    reading.compound = plotter.compound;
    return reading;
}

void AppendSeparatedCommands(std::string& out, std::string_view item)
{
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

std::string SeparatePlotCommands(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) {
        AppendSeparatedCommands(out, item);
    }
    return out;
}

void ImportPlot(Program& p, const std::string& picked, bool typed)
{
    Platform& sys = p.sys;
    const std::string name = UpperCase(typed ? picked + ".plt" : picked);
    FileHandle file = FileExists(sys, name) ? OpenForReading(HostPath(sys, name)) : FileHandle{nullptr, std::fclose};
    if (!file) {
        const std::string message = "File (" + name + ")" + " not found";
        PromptMessage(p, message, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
        WaitKey(sys);
        PromptMessage(p, message, Colour::Black, PromptRow::Question, PointerAround::Keep);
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

    WorkFile work;
    const Reading first = FirstReading(p, file.get());
    std::rewind(file.get());
    if (first == Reading::Convert) {
        ShowPlotMessage(p, loading, 0);
        const std::string converting = "Converting, (" + name + ")";
        ShowPlotMessage(p, converting, 15);
        work.path = HostPath(sys, "workplt.plt");
        // The work file itself being read: it is not overwritten (nor deleted) by its rewriting.
        std::error_code same;
        const bool itself = std::filesystem::equivalent(work.path, HostPath(sys, name), same);
        ShowPlotMessage(p, converting, 0);
        ShowPlotMessage(p, loading, 15);
        ReadIntoDrawing(p, file.get(), Rewrite::Yes, itself ? nullptr : &work);
    } else if (first == Reading::Direct) {
        ReadIntoDrawing(p, file.get(), Rewrite::No, nullptr);
    }
    file.reset();
    NormaliseLines(p);
    ShowPlotMessage(p, loading, 0);
    SetPointerShape(sys, 8, 7, LoadPointerShape(sys, "cross.mse"));
    if (p.current.CurrentColour < 2) {
        p.current.CurrentColour = LoadedColour;
    }
    SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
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
        PromptMessage(p, "Out of memory for lines", Colour::White, PromptRow::Memory, PointerAround::Keep);
    }
    return Outcome::Done;
}
