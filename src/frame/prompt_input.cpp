// The prompt line's input: every typed answer and every typed point, with one set of
// editing rules. A point entry ends the current segment as a left click there would.
#include "frame/prompt_input.h"

#include "frame/interaction.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

#include <algorithm>
#include <string_view>

namespace {

// Characters of the question line that fit inside the prompt box (x 10 to 279, 8 pixels each).
constexpr std::size_t QuestionColumns = 33;
// The longest answer kept; a key beyond it beeps and is not taken.
constexpr std::size_t AnswerLimit = 80;

// What line 2 shows of the question with the answer: all of it while it fits the prompt box,
// else its last columns, so the key just typed is always in sight.
std::string_view ShownPart(const std::string& question)
{
    const std::string_view all(question);
    return all.size() <= QuestionColumns ? all : all.substr(all.size() - QuestionColumns);
}

// Line 2 as it stands: what was drawn (to erase it) and the question with the answer.
struct QuestionLine {
    std::string shown;
};

void EraseQuestion(Program& p, QuestionLine& line)
{
    PromptMessage(p, line.shown, Colour::Black, PromptRow::Question, PointerAround::Keep);
    line.shown.clear();
}

// Draws the question as it now is. Text that only grew at its end is drawn over what is shown;
// a line that scrolled is erased first.
void ShowQuestion(Program& p, const PromptAnswer& answer, QuestionLine& line)
{
    const std::string_view part = ShownPart(answer.question);
    if (!part.starts_with(line.shown)) {
        EraseQuestion(p, line);
    }
    PromptMessage(p, part, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
    line.shown = part;
}

// The typed text of an arrow-key move begins with the two characters of the extended key;
// the number after them becomes a move along the arrow's direction (y counts upwards).
std::string ArrowPointText(Arrow arrow, const std::string& typed)
{
    const std::string t = typed.size() > 2 ? typed.substr(2) : std::string();
    switch (arrow) {
    case Arrow::Right:
        return t + ",0";
    case Arrow::Left:
        return "-" + t + ",0";
    case Arrow::Up:
        return "0," + t;
    case Arrow::Down:
        return "0,-" + t;
    case Arrow::None:
        break;
    }
    return typed;
}

// keep: leading characters that are not the user's to take (an arrow's key).
void DropLastCharacter(std::string& text, size_t keep = 0)
{
    if (text.size() > keep) {
        text.pop_back();
    }
}

void EraseLastCharacter(Program& p, PromptAnswer& answer, QuestionLine& line, Arrow arrow)
{
    EraseQuestion(p, line);
    DropLastCharacter(answer.question);
    ShowQuestion(p, answer, line);
    DropLastCharacter(answer.typed, arrow == Arrow::None ? 0 : 2);
}

// Esc: the question and the command line go, and so does everything the answer was for.
void CancelAnswer(Program& p, PromptAnswer& answer, QuestionLine& line)
{
    answer.question += KeyEsc;
    ShowQuestion(p, answer, line);
    EraseQuestion(p, line);
    DrawPromptText(p, 0);
    answer.typed.clear();
    p.prompt.CommandCode.clear();
    p.loop.SnapActive = false;
    answer.kind = AnswerKind::Point;
    answer.keepPointer = false;
    answer.cancelled = true;
}

// Reads keys until Enter (true) or Esc (false).
bool EditAnswer(Program& p, PromptAnswer& answer, QuestionLine& line, Arrow arrow)
{
    const std::size_t hidden = arrow == Arrow::None ? 0 : 2;  // an arrow's key is not the user's text
    for (;;) {
        const std::string key = WaitKey(p.sys);
        if (IsHelpKey(key)) {
            RunKeyInShell(p, key, p.loop.PointerX, p.loop.PointerY);  // the help, and the screen as it was
        } else if (key == std::string(1, KeyBackspace)) {
            EraseLastCharacter(p, answer, line, arrow);
        } else if (key == std::string(1, KeyEsc)) {
            CancelAnswer(p, answer, line);
            return false;
        } else if (key == std::string(1, KeyEnter)) {
            return true;
        } else if (answer.typed.size() - std::min(hidden, answer.typed.size()) + key.size() > AnswerLimit) {
            RefusalBeep(p.sys);  // the answer is as long as it may be: the key is not taken
        } else {
            answer.question += key;
            answer.typed += key;
            ShowQuestion(p, answer, line);
            answer.cancelled = false;
        }
    }
}

// The point ends the current segment: its end point, the pointer and a left click.
void EnterPoint(Program& p, const PromptAnswer& answer)
{
    LoopState& loop = p.loop;
    const float scale = p.view.ViewScale;
    loop.SegmentX[2] = loop.SegmentX[1] + answer.dx * scale;
    loop.SegmentY[2] = loop.SegmentY[1] - answer.dy * scale;
    loop.PointerX = ToPixel(loop.SegmentX[2]);
    loop.PointerY = ToPixel(loop.SegmentY[2]);
    loop.SnapActive = true;
    if (!answer.keepPointer) {
        MovePointer(p.sys, loop.PointerX, loop.PointerY);
    }
    loop.Buttons = ButtonLeft;
}

}  // namespace

// A refused point is asked again with the question as it was before anything was typed; an
// arrow's key stays in the answer, where it does not show.
void PromptInput(Program& p, PromptAnswer& answer)
{
    const Arrow arrow = answer.arrow;
    std::string question = answer.question;
    std::string firstKey = answer.firstKey;
    for (;;) {
        answer.question = question;
        answer.typed = firstKey;
        answer.cancelled = false;
        QuestionLine line;
        ShowQuestion(p, answer, line);
        if (!EditAnswer(p, answer, line, arrow)) {
            return;
        }
        EraseQuestion(p, line);
        if (answer.kind == AnswerKind::Value) {
            return;
        }
        const bool lengthOnly = answer.kind == AnswerKind::Length;
        const std::string text = arrow == Arrow::None ? answer.typed : ArrowPointText(arrow, answer.typed);
        const TypedPoint point = ParsePointText(text, p.view.ViewScale, lengthOnly ? PointParts::XOnly : PointParts::Both);
        const LoopState& loop = p.loop;
        if (point.fits && (lengthOnly || OffsetPointFits(p.view, loop.SegmentX[1], loop.SegmentY[1], point.dx, point.dy))) {
            answer.dx = point.dx;
            answer.dy = point.dy;
            if (!lengthOnly) {
                EnterPoint(p, answer);
            }
            return;
        }
        RefusalBeep(p.sys);
        if (arrow == Arrow::None && question.ends_with(firstKey)) {
            question.erase(question.size() - firstKey.size());
            firstKey.clear();
        }
    }
}

bool AskKeptValue(Program& p, const char* question, float& value)
{
    for (;;) {
        PromptAnswer answer;
        answer.question = question;
        answer.kind = AnswerKind::Value;
        PromptInput(p, answer);
        if (answer.cancelled) {
            return false;
        }
        const double typed = Val(answer.typed);
        if (FitsDrawing(typed)) {
            value = static_cast<float>(typed);
            return true;
        }
        RefusalBeep(p.sys);
    }
}
