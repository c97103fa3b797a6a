// The text commands that place typed text, the date and the time, and set the four text
// settings.
#include <cmath>
#include <cstdio>

#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

// The store-usage field is blanked while text is placed and drawn again afterwards.
void BlankUsageField(Program& p)
{
    DrawBox(p.sys, 284, p.screen.StatusTop + 21, 500, p.screen.StatusTop + 27, 0, -1);
}

void DrawUsageField(Program& p)
{
    DrawText(p.sys, UsageText(p), 284, p.screen.StatusTop + 21, 0, 14);
}

enum class Setting { Size, Angle, Width, Spacing };

struct SettingRow {
    Setting setting;
    const char* question;
    const char* current;   // the line shown while the question is asked ("" none)
};

const SettingRow SettingRows[] = {
    {Setting::Size, "Input text size ", ""},
    {Setting::Angle, "Input text angle ", ""},
    {Setting::Width, "Input text width factor ", "Currrent width ="},
    {Setting::Spacing, "Input text line spacing ", "Currrent line spacing ="},
};

float& SettingValue(Program& p, Setting setting)
{
    TextSettings& t = p.textSettings;
    switch (setting) {
    case Setting::Size:
        return t.TextSize;
    case Setting::Angle:
        return t.TextAngle;
    case Setting::Width:
        return t.TextWidthFactor;
    case Setting::Spacing:
        break;
    }
    return t.TextLineSpacing;
}

void DrawCurrentLine(Program& p, const std::string& text, int colour)
{
    PromptMessage(p, text, colour, PromptRow::Setting);
}

// The setting an answer gives; false when the answer leaves the setting as it is (TZ of 0 or
// less, or a value the drawing could not keep).
bool NewSettingValue(Setting setting, double v, float& value)
{
    switch (setting) {
    case Setting::Size: {
        const double size = std::fabs(v * 0.125);
        value = static_cast<float>(size);
        return v > 0.0 && TextSizeFits(size);
    }
    case Setting::Angle:
        value = static_cast<float>(v);
        return FitsDrawing(v);
    case Setting::Width:
    case Setting::Spacing:
        value = static_cast<float>(std::fabs(v));
        return TextFactorFits(std::fabs(v));
    }
    return false;
}

Outcome AskSetting(Program& p, Setting setting)
{
    const SettingRow& row = SettingRows[static_cast<int>(setting)];
    std::string current;
    if (*row.current != '\0') {
        current = row.current + FormatNumber(SettingValue(p, setting));
        DrawCurrentLine(p, current, 15);
    }
    PromptAnswer answer;
    answer.question = row.question;
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    float value = 0;
    if (answer.cancelled || !NewSettingValue(setting, Val(answer.typed), value)) {
        return Outcome::Cancelled;  // the "Currrent" line stays until the prompt box is cleared
    }
    HidePointer(p.sys);
    DrawTextSizeStatus(p, 0);
    DrawTextAngleStatus(p, 0);
    SettingValue(p, setting) = value;
    DrawTextSizeStatus(p, 14);
    DrawTextAngleStatus(p, 14);
    if (!current.empty()) {
        DrawCurrentLine(p, current, 0);
    }
    ShowPointer(p.sys);
    return Outcome::Done;
}

}  // namespace

Outcome Cmd_TP(Program& p)
{
    BlankUsageField(p);
    const bool placed = EnterText(p, 0, 0, "", EntryPrompt::Shown);
    DrawUsageField(p);
    return placed ? Outcome::Done : Outcome::Cancelled;
}

Outcome Cmd_TZ(Program& p)
{
    return AskSetting(p, Setting::Size);
}

Outcome Cmd_TA(Program& p)
{
    return AskSetting(p, Setting::Angle);
}

Outcome Cmd_TW(Program& p)
{
    return AskSetting(p, Setting::Width);
}

Outcome Cmd_TL(Program& p)
{
    return AskSetting(p, Setting::Spacing);
}
