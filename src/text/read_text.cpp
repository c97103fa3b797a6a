// RT, TD and TT: the lines of a text file, the date or the time placed as ready strings from a
// located point.
#include <cstdio>
#include <memory>
#include <string>

#include "frame/interaction.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/clock.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "text/text.h"

namespace {

const char* const LocatePrompt = "Locate text starting point";
const char* const ReadingPrompt = "Please wait.. reading file";
constexpr float LineDistance = 13.0f;  // text sizes between file lines, times the line spacing

// The name of the file to read, upper-cased; false on Esc or when no such file exists (after
// the not-found message has been read).
bool AskTextFile(Program& p, std::string& name)
{
    PromptAnswer answer;
    answer.question = "Enter TEXT file name ";
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    if (answer.cancelled) {
        return false;
    }
    name = UpperCase(answer.typed);
    if (FileExists(p.sys, name)) {
        return true;
    }
    const std::string message = "File (" + name + ")" + " not found";
    PromptMessage(p, message, Colour::Yellow);
    WaitKey(p.sys);
    PromptMessage(p, message, Colour::Black);
    DrawPromptText(p, 0);
    return false;
}

// Polls until a button is pressed and has changed again; false on Esc. The point is
// (PointerX, PointerY).
bool LocateTextStart(Program& p)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    PromptMessage(p, LocatePrompt, Colour::Yellow);
    SetPointerRange(sys, AxisHorizontal, 0, p.screen.DrawingRight);
    for (;;) {
        ReadPointer(sys, loop.PointerX, loop.PointerY, loop.Buttons);
        if (AltHeld(sys)) {
            HidePointer(sys);
            FullCrosshair(p, loop.PointerX, loop.PointerY);
            ShowPointer(sys);
        }
        if (InKey(sys) == std::string(1, KeyEsc)) {
            return false;
        }
        if (loop.Buttons != 0) {
            break;
        }
    }
    loop.Buttons = WaitForRelease(p, loop.Buttons).buttons;
    return true;
}

// A text file's lines a piece at a time, so that a line of any length is held only a
// piece at once: each piece ends at the line's end or after PieceBytes. The line end (LF,
// with a CR before it) is not part of the line; a CR that ends a piece only because the
// piece is full waits for the next piece.
class LinePieces {
public:
    explicit LinePieces(std::FILE* file) : file_(file) {}

    // The next piece; `lineEnd` when it ends its line. False at the end of the file.
    bool Next(std::string& piece, bool& lineEnd)
    {
        piece.swap(carried_);
        carried_.clear();
        for (;;) {
            if (at_ >= buffer_.size() && !Fill()) {
                lineEnd = true;
                const bool any = !piece.empty() || inLine_;
                if (!piece.empty() && piece.back() == '\r') {
                    piece.pop_back();
                }
                inLine_ = false;
                return any;
            }
            const char c = buffer_[at_++];
            if (c == '\n') {
                if (!piece.empty() && piece.back() == '\r') {
                    piece.pop_back();
                }
                lineEnd = true;
                inLine_ = false;
                return true;
            }
            piece.push_back(c);
            if (piece.size() >= PieceBytes) {
                if (piece.back() == '\r') {
                    carried_.push_back('\r');
                    piece.pop_back();
                }
                lineEnd = false;
                inLine_ = true;
                return true;
            }
        }
    }

    static constexpr std::size_t PieceBytes = 4096;

private:
    bool Fill()
    {
        buffer_.resize(64 * 1024);
        const std::size_t got = file_ == nullptr ? 0 : std::fread(buffer_.data(), 1, buffer_.size(), file_);
        buffer_.resize(got);
        at_ = 0;
        return got > 0;
    }

    std::FILE* file_;
    std::string buffer_;
    std::size_t at_ = 0;
    std::string carried_;
    bool inLine_ = false;  // pieces of the current line were given already
};

bool EscTyped(Program& p)
{
    return InKey(p.sys) == std::string(1, KeyEsc);
}

bool EscTypedWhileBusy(Program& p)
{
    return InKeyWhileBusy(p.sys) == std::string(1, KeyEsc);
}

// Places one line of the file piece by piece; false when an Esc typed between two pieces
// of a long line ends the reading there.
bool PlaceFileLine(Program& p, LinePieces& pieces, std::string& piece, bool lineEnd)
{
    StringPlacement placement = BeginPlaceString(p);
    PlaceStringPiece(p, placement, piece);
    bool escaped = false;
    while (!lineEnd && pieces.Next(piece, lineEnd)) {
        if (EscTypedWhileBusy(p)) {
            escaped = true;
            break;
        }
        PlaceStringPiece(p, placement, piece);
    }
    EndPlaceString(p);
    return !escaped;
}

// Each line of the file from the start point, 13 L s apart at right angles to the baseline,
// until the file ends or Esc is read between two lines (or between the pieces of a long one).
void PlaceFileLines(Program& p, std::FILE* file)
{
    LoopState& loop = p.loop;
    const TextSettings& t = p.textSettings;
    const GlyphFrame f = MakeGlyphFrame(p, 0, 0);
    const float x0 = static_cast<float>(loop.PointerX), y0 = static_cast<float>(loop.PointerY);
    LinePieces pieces(file);
    std::string piece;
    bool lineEnd = false;
    for (int r = 1; pieces.Next(piece, lineEnd); ++r) {
        if (!PlaceFileLine(p, pieces, piece, lineEnd)) {
            break;
        }
        const float distance = LineDistance * static_cast<float>(r) * t.TextLineSpacing * t.TextSize * p.view.ViewScale;
        loop.PointerX = ToPixel(x0 + distance * f.sinA);
        loop.PointerY = ToPixel(y0 + distance * f.cosA);
        if (EscTyped(p)) {
            break;
        }
    }
}

std::string DateText(const CivilTime& t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return text;
}

std::string TimeText(const CivilTime& t)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.hour % 100, t.minute % 100);
    return text;
}

enum class Placed { FileLines, Date, Time };

// The common steps of the three: locate, place, the prompt erased.
Outcome PlaceAtLocatedPoint(Program& p, Placed what, const std::string& fileName)
{
    std::string lastPrompt = LocatePrompt;
    const bool located = LocateTextStart(p);
    if (located) {
        PromptMessage(p, LocatePrompt, Colour::Black);
        CurrentStrokes strokes(p);
        if (what == Placed::FileLines) {
            lastPrompt = ReadingPrompt;
            PromptMessage(p, ReadingPrompt, Colour::Yellow);
            std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(HostPath(p.sys, fileName).c_str(), "rb"),
                                                                 std::fclose);
            PlaceFileLines(p, file.get());
        } else {
            const CivilTime now = Now(p.sys);
            PlaceString(p, what == Placed::Date ? "DATE: " + DateText(now) : "TIME: " + TimeText(now));
        }
    }
    SetPointerRange(p.sys, AxisHorizontal, 0, ScreenRight);
    PromptMessage(p, lastPrompt, Colour::Black);
    return located ? Outcome::Done : Outcome::Cancelled;
}

// Every way out of the three shows the usage text again.
void RedrawUsageField(Program& p)
{
    HidePointer(p.sys);
    DrawBox(p.sys, 284, p.screen.StatusTop + 21, 500, p.screen.StatusTop + 27, 0, -1);
    DrawText(p.sys, UsageText(p), 284, p.screen.StatusTop + 21, 0, 14);
    ShowPointer(p.sys);
}

}  // namespace

Outcome Cmd_RT(Program& p)
{
    std::string name;
    const Outcome outcome = AskTextFile(p, name) ? PlaceAtLocatedPoint(p, Placed::FileLines, name) : Outcome::Cancelled;
    RedrawUsageField(p);
    return outcome;
}

Outcome Cmd_TD(Program& p)
{
    const Outcome outcome = PlaceAtLocatedPoint(p, Placed::Date, "");
    RedrawUsageField(p);
    return outcome;
}

Outcome Cmd_TT(Program& p)
{
    const Outcome outcome = PlaceAtLocatedPoint(p, Placed::Time, "");
    RedrawUsageField(p);
    return outcome;
}
