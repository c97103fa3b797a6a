// The settings of numbers and dimensions (DP, DU, DT, PT, DE) and the drawing resize DZ.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "frame/interaction.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

constexpr float LargestTextSize = 1.125f;   // shown as 9
constexpr int MostPlacesAsked = 7;          // DP takes 0 <= v < 7

// One typed answer; nothing on Esc.
std::optional<std::string> Ask(Program& p, const char* question, AnswerKind kind, float* length = nullptr)
{
    PromptAnswer answer;
    answer.question = question;
    answer.kind = kind;
    PromptInput(p, answer);
    if (answer.cancelled) {
        return std::nullopt;
    }
    if (length != nullptr) {
        *length = answer.dx;
    }
    return answer.typed;
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// The two extension distances and the stretch switch, the status line of DE.
void DrawExtendLines(Program& p, const std::string& status, int colour)
{
    PromptMessage(p, "Enter (A)way-(T)oward-(S)tretch ", colour);
    PromptMessage(p, status, colour, PromptRow::Refusal);
    PromptMessage(p, "Press ESC to exit", colour, PromptRow::Setting);
}

// A new extension distance: the absolute value of the answer; Esc or a value the drawing
// could not keep leaves it.
void AskDistance(Program& p, const char* question, float& distance)
{
    const std::optional<std::string> typed = Ask(p, question, AnswerKind::Value);
    if (!typed) {
        return;
    }
    const double v = std::fabs(Val(*typed));
    if (FitsDrawing(v)) {
        distance = static_cast<float>(v);
    }
}

std::string WithoutLeadingBlank(std::string text)
{
    if (!text.empty() && text.front() == ' ') {
        text.erase(0, 1);
    }
    return text;
}

// The text written over `line` from column `column` (1 is the first).
void WriteAt(std::string& line, int column, const std::string& text)
{
    const size_t at = static_cast<size_t>(column - 1);
    if (line.size() < at + text.size()) {
        line.resize(at + text.size(), ' ');
    }
    line.replace(at, text.size(), text);
}

}  // namespace

std::string ExtendStatusText(const DimensionSettings& d)
{
    // Each value follows its label; a long value pushes the next label on.
    std::string line = "       A=" + WithoutLeadingBlank(FormatNumber(d.Away));
    WriteAt(line, std::max<int>(15, static_cast<int>(line.size()) + 2), "T=" + WithoutLeadingBlank(FormatNumber(d.Toward)));
    WriteAt(line, std::max<int>(24, static_cast<int>(line.size()) + 2), d.Stretch != 0 ? "S=ON " : "S=OFF");
    line.resize(std::max<size_t>(line.size(), 33), ' ');
    return line;
}

// The strokes may be swapped into the line arrays while CurrentStrokes lives: lines are
// looked at and scaled outside its scopes.
bool ScaleDrawing(Program& p, double k)
{
    LineStore& ls = p.lines;
    CircleTable& ct = p.circles;
    double largest = 0;
    const auto note = [&largest](double v) { largest = std::max(largest, std::fabs(v)); };
    for (int i = 1; i <= ls.LineCount; ++i) {
        note(ls.X1[i]), note(ls.Y1[i]), note(ls.X2[i]), note(ls.Y2[i]);
    }
    for (int i = 1; i <= ct.CircleCount; ++i) {
        note(ct.CentreX[i]), note(ct.CentreY[i]), note(ct.Radius[i]);
    }
    if (p.text.TextCount > 0) {
        const CurrentStrokes strokes(p);
        for (int i = 1; i <= strokes.count; ++i) {
            note(strokes.X1[i]), note(strokes.Y1[i]), note(strokes.X2[i]), note(strokes.Y2[i]);
        }
    }
    if (!FitsDrawing(k) || !FitsDrawing(largest * k)) {
        return false;
    }
    const float f = static_cast<float>(k);
    for (int i = 1; i <= ls.LineCount; ++i) {
        ls.X1[i] *= f, ls.Y1[i] *= f, ls.X2[i] *= f, ls.Y2[i] *= f;
    }
    for (int i = 1; i <= ct.CircleCount; ++i) {
        ct.CentreX[i] *= f, ct.CentreY[i] *= f, ct.Radius[i] *= f;
    }
    if (p.text.TextCount > 0) {
        const CurrentStrokes strokes(p);
        for (int i = 1; i <= strokes.count; ++i) {
            strokes.X1[i] *= f, strokes.Y1[i] *= f, strokes.X2[i] *= f, strokes.Y2[i] *= f;
        }
    }
    TextSettings& t = p.textSettings;
    t.TextSize = std::min(t.TextSize * f, LargestTextSize);
    p.drawing.DrawingChanged = true;
    return true;
}

Outcome Cmd_DT(Program& p)
{
    DimensionSettings& d = p.dimension;
    DrawDimTextStatus(p, 0);
    d.DimTextOff = d.DimTextOff != 0 ? 0 : 1;
    DrawDimTextStatus(p, 14);
    return Outcome::Done;
}

Outcome Cmd_PT(Program& p)
{
    const std::optional<std::string> typed = Ask(p, "Place Dim Text (L-C-R) ", AnswerKind::Value);
    if (!typed) {
        return Outcome::Cancelled;
    }
    const std::string answer = UpperCase(*typed);
    int& placement = p.dimension.Placement;
    if (answer == "L") {
        placement = -1;
    } else if (answer == "C") {
        placement = 0;
    } else if (answer == "R") {
        placement = 1;
    }
    return Outcome::Done;
}

// The three lines stay while a distance is asked for; the status line is rewritten after
// every key that changes it.
Outcome Cmd_DE(Program& p)
{
    DimensionSettings& d = p.dimension;
    std::string status = ExtendStatusText(d);
    DrawExtendLines(p, status, 14);
    for (;;) {
        const std::string key = UpperCase(WaitKey(p.sys));
        if (key == std::string(1, KeyEsc)) {
            break;
        }
        if (key == "A" || key == "T") {
            PromptMessage(p, "Enter (A)way-(T)oward-(S)tretch ", Colour::Black);
        }
        if (key == "A") {
            AskDistance(p, "Enter AWAY Extend distance ", d.Away);
        } else if (key == "T") {
            AskDistance(p, "Enter TOWARD Extend distance ", d.Toward);
        } else if (key == "S") {
            d.Stretch = d.Stretch != 0 ? 0 : -1;  // on is -1, as the settings file holds it
        } else {
            continue;
        }
        PromptMessage(p, "Enter (A)way-(T)oward-(S)tretch ", Colour::Yellow);
        PromptMessage(p, status, Colour::Black, PromptRow::Refusal);
        status = ExtendStatusText(d);
        PromptMessage(p, status, Colour::Yellow, PromptRow::Refusal);
    }
    DrawExtendLines(p, status, 0);
    return Outcome::Done;
}

Outcome Cmd_DP(Program& p)
{
    const std::optional<std::string> typed = Ask(p, "Enter number of decimal places ", AnswerKind::Value);
    if (!typed || IsBlank(*typed)) {
        return Outcome::Cancelled;
    }
    const double v = Val(*typed);
    if (v >= 0 && v < MostPlacesAsked) {
        p.dimension.DecimalPlaces = static_cast<int>(RoundHalfEven(v));
    }
    return Outcome::Done;
}

Outcome Cmd_DU(Program& p)
{
    const std::optional<std::string> typed = Ask(p, "Enter units identification ", AnswerKind::Value);
    if (!typed) {
        return Outcome::Cancelled;
    }
    p.dimension.Units = *typed;
    return Outcome::Done;
}

// 1 the measured distance; 2 the real one; 3 everything scaled; 4 zoom all. A measured
// distance of 0 gives no factor: the command ends with a beep, as it does when the scaled
// drawing would not fit.
Outcome Cmd_DZ(Program& p)
{
    const TwoPoints t = LocateTwoPoints(p, TwoPointCaller::Distance);
    if (t.cancelled) {
        return Outcome::Cancelled;
    }
    float actual = 0;
    if (!Ask(p, "Input actual distance", AnswerKind::Length, &actual) || !(actual > 0)) {
        return Outcome::Cancelled;
    }
    const double k = static_cast<double>(actual) / t.value;
    HidePointer(p.sys);
    DrawTextSizeStatus(p, 0);
    const bool scaled = t.value > 0 && ScaleDrawing(p, k);
    DrawTextSizeStatus(p, 14);
    ShowPointer(p.sys);
    if (!scaled) {
        RefusalBeep(p.sys);
        return Outcome::Cancelled;
    }
    ClearPreparedPoint(p);
    ClearClick(p);
    ZoomAll(p, ZoomAllRedraw::Command);
    return Outcome::Done;
}
