// Data in: drawing-command files read line by line into the drawing, relative to an origin.
// A line the reader cannot use is skipped; missing numbers and text read as 0.
#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>

#include "draw/draw.h"
#include "files/files.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/attributes.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"
#include "view/view_commands.h"

namespace {

constexpr int LowestPen = 0;   // colour 0: left clicks place nothing
constexpr int HighestPen = 15;
constexpr int MostSides = 32767;  // the line store counts in 16 bits
constexpr float TextLineDistance = 13.0f;  // text sizes between placed lines, times the line spacing

// The range is tested on the double before it is narrowed, so a number too large for the drawing
// reads as 0 like a missing one.
float NumberOf(std::string_view text)
{
    const double v = Val(text);
    return FitsDrawing(v) ? static_cast<float>(v) : 0.0f;
}

// Comma-separated numbers (missing and text ones 0); false when there are more than 10.
bool ReadNumbers(std::string_view text, std::array<float, DataNumbers>& numbers, int& count)
{
    count = 0;
    for (;;) {
        const std::size_t comma = text.find(',');
        // Tested before storing, so an eleventh number fails while the ten before it are already
        // in the array. "1,,3" gives 1, 0, 3 with count 3, and empty text gives a single 0 with
        // count 1.
        if (count == DataNumbers) {
            return false;
        }
        numbers[static_cast<std::size_t>(count++)] = NumberOf(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

// Columns 1 and 2 are the command, column 3 is passed over and the rest is both kept as text and
// read as numbers. The command is filled in last, so a line that is too short or has too many
// numbers comes back with an empty one, which RunDataLine matches to nothing.
DataLine ParseDataLine(std::string_view line)
{
    DataLine d;
    // The file is opened in binary, so getline leaves the carriage return of a CR LF line end in
    // place.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.size() < 2) {
        return d;
    }
    d.text = line.size() > 3 ? std::string(line.substr(3)) : std::string();
    if (!ReadNumbers(d.text, d.numbers, d.count)) {
        d.numbers.fill(0.0f);
        d.count = 0;
        return d;
    }
    d.command = UpperCase(line.substr(0, 2));
    return d;
}

std::optional<ScriptPoint> ParseOriginLine(std::string_view line)
{
    if (line.size() < 2 || UpperCase(line.substr(0, 2)) != "OR") {
        return std::nullopt;
    }
    std::array<float, DataNumbers> numbers{};
    int count = 0;
    // The result can be ignored: only the first two numbers count, and they are stored before an
    // eleventh makes the call false. "OR 5,7" gives the origin (5, 7), its y not negated.
    ReadNumbers(line.substr(2), numbers, count);
    return ScriptPoint{numbers[0], numbers[1]};
}

namespace {

// What the commands of one file share. The stream is the one ReadDataFile loops over, so lines
// that PlaceFileText takes from it are not run as commands. The origin is added by LI and TP.
struct DataRead {
    std::ifstream& file;
    ScriptPoint origin;
    int colourBefore = 15;
};

bool AddOrderedLine(Program& p, float x1, float y1, float x2, float y2)
{
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const Attributes& a = p.current;
    if (!AddLine(p, x1, y1, x2, y2, MakePen(a.CurrentColour, a.CurrentLineType), static_cast<float>(a.CurrentLayer))) {
        if (AllFitDrawing({x1, y1, x2, y2})) {
            p.drawing.LeftOut.lines += 1;  // the store is full
        }
        return false;
    }
    const HiddenPointer hidden(p.sys);
    const ViewportScope clip(p.sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
    const WriteModeScope replace(p.sys, WriteReplace);
    DrawLineInOwnPen(p, p.lines.LineCount);
    return true;
}

// File y counts upwards and drawing y downwards, hence the subtraction. With origin (100, 50), "LI
// 0,0,10,20" becomes (100, 50)-(110, 30).
void AddFileLine(Program& p, const DataRead& r, const DataLine& d)
{
    const auto& n = d.numbers;
    AddOrderedLine(p, n[0] + r.origin.x, r.origin.y - n[1], n[2] + r.origin.x, r.origin.y - n[3]);
}

// Corner (x, -y), the width to the right and the height upwards on the screen.
void AddRectangle(Program& p, const DataLine& d)
{
    const float x = d.numbers[0], y = -d.numbers[1];
    const float right = x + d.numbers[2], top = y - d.numbers[3];
    if (!AllFitDrawing({right, top})) {
        return;
    }
    if (!MakeRoomForLines(p, 4)) {
        p.drawing.LeftOut.lines += 4;
        return;
    }
    AddOrderedLine(p, x, y, right, y);
    AddOrderedLine(p, right, y, right, top);
    AddOrderedLine(p, right, top, x, top);
    AddOrderedLine(p, x, top, x, y);
}

void AddFileCircle(Program& p, const DataLine& d)
{
    const float cx = d.numbers[0], cy = -d.numbers[1], r = d.numbers[2];
    if (r < 0) {
        return;
    }
    if (!AddCircle(p, cx, cy, r, static_cast<float>(p.current.CurrentLayer))) {
        if (AllFitDrawing({cx, cy, r})) {
            p.drawing.LeftOut.circles += 1;  // the table is full
        }
        return;
    }
    const View& v = p.view;
    const int x = ToPixel(ToScreenX(v, cx)), y = ToPixel(ToScreenY(v, cy));
    const HiddenPointer hidden(p.sys);
    const ViewportScope clip(p.sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
    const WriteModeScope replace(p.sys, WriteReplace);
    DrawCircle(p.sys, x, y, ToPixel(static_cast<double>(r) * v.ViewScale), 7, 0);
    DrawLine(p.sys, x, y, x, y, 7, 0);
}

void AddFilePolygon(Program& p, const DataLine& d)
{
    const View& v = p.view;
    const long sides = RoundHalfEven(d.numbers[3]);
    const double cx = ToScreenX(v, d.numbers[0]), cy = ToScreenY(v, -d.numbers[1]);
    const double radius = static_cast<double>(d.numbers[2]) * v.ViewScale;
    if (sides < 3 || sides > MostSides || !AllFitDrawing({cx, cy, radius})) {
        return;
    }
    const int n = static_cast<int>(sides);
    const WriteModeScope replace(p.sys, WriteReplace);
    GenerateArc(p, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius), PolygonStartAngle(n),
                360.0f, n, ArcKind::Figure);
    SetViewport(p.sys, 0, 0, ScreenRight, ScreenBottom);
}

// The next k lines of the file as text from the file point, each 13 L s further at right
// angles to the baseline, as the lines of a text file are placed.
void PlaceFileText(Program& p, DataRead& r, const DataLine& d)
{
    const View& v = p.view;
    const double sx = ToScreenX(v, d.numbers[0] + r.origin.x), sy = ToScreenY(v, r.origin.y - d.numbers[1]);
    const long k = RoundHalfEven(d.numbers[2]);
    // Returning here takes nothing from the file, so the lines that follow are run as commands.
    if (k < 1 || !AllFitDrawing({sx, sy})) {
        return;
    }
    const TextSettings& t = p.textSettings;
    const GlyphFrame f = MakeGlyphFrame(p, 0, 0);
    CurrentStrokes strokes(p);
    std::string text;
    // The count is tested before getline, so the line after the block stays in the stream for
    // ReadDataFile. A file that ends early just ends the block.
    for (long line = 0; line < k && std::getline(r.file, text); ++line) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        const double distance = TextLineDistance * static_cast<double>(line) * t.TextLineSpacing * t.TextSize * v.ViewScale;
        // PlaceString gets its place through the loop's pointer fields. Each place is worked out
        // from the starting point, so rounding to pixels does not add up from line to line. With
        // spacing, size and scale 1, sinA 0 and cosA 1, the third line lies 26 pixels below the
        // first.
        p.loop.PointerX = ToPixel(sx + distance * f.sinA);
        p.loop.PointerY = ToPixel(sy + distance * f.cosA);
        PlaceString(p, text);
    }
}

// The colour is the first number rounded; a text, a value beyond the drawing's and a colour
// outside 0..15 leave the current one.
void SetColour(Program& p, const DataLine& d)
{
    const std::optional<double> read = ReadWholeNumber(std::string_view(d.text).substr(0, d.text.find(',')));
    if (!read || !FitsDrawing(*read)) {
        return;
    }
    const long colour = RoundHalfEven(*read);
    if (colour < LowestPen || colour > HighestPen) {
        return;
    }
    DrawAttributeStatus(p, 0);
    p.current.CurrentColour = static_cast<int>(colour);
    DrawAttributeStatus(p, p.current.CurrentColour);
}

void SetLineType(Program& p, const DataLine& d)
{
    DrawAttributeStatus(p, 0);
    // Only a number that rounds to 1 gives dashes; anything else, a missing number included, gives
    // type 0.
    p.current.CurrentLineType = RoundHalfEven(d.numbers[0]) == 1 ? DashedLineType : 0;
    DrawAttributeStatus(p, p.current.CurrentColour);
}

void SetTextAngle(Program& p, const DataLine& d)
{
    DrawTextAngleStatus(p, 0);
    p.textSettings.TextAngle = d.numbers[0];
    DrawTextAngleStatus(p, 14);
}

void SetTextSize(Program& p, const DataLine& d)
{
    // The file counts text size in eighths, so 8 means size 1. A size that does not fit is refused
    // before the status is touched.
    const double size = static_cast<double>(d.numbers[0]) * 0.125;
    if (!TextSizeFits(size)) {
        return;
    }
    DrawTextSizeStatus(p, 0);
    p.textSettings.TextSize = static_cast<float>(size);
    DrawTextSizeStatus(p, 14);
}

// ZA, RD and RG run their bodies as typed, with the colour the file began with.
void RunViewCommand(Program& p, const DataRead& r, Outcome (*body)(Program& p))
{
    const int colour = p.current.CurrentColour;
    p.current.CurrentColour = r.colourBefore;
    body(p);
    p.current.CurrentColour = colour;
}

void RunDataLine(Program& p, DataRead& r, const DataLine& d)
{
    const std::string& c = d.command;
    if (c == "LI") {
        AddFileLine(p, r, d);
    } else if (c == "RE") {
        AddRectangle(p, d);
    } else if (c == "CI") {
        AddFileCircle(p, d);
    } else if (c == "PO") {
        AddFilePolygon(p, d);
    } else if (c == "TP") {
        PlaceFileText(p, r, d);
    } else if (c == "LC") {
        SetColour(p, d);
    } else if (c == "LT") {
        SetLineType(p, d);
    } else if (c == "TA") {
        SetTextAngle(p, d);
    } else if (c == "TZ") {
        SetTextSize(p, d);
    } else if (c == "DD") {
        Cmd_DD(p);
    } else if (c == "DU") {
        p.dimension.Units = d.text;  // the units identification, from column 4 as written
    } else if (c == "ZA") {
        RunViewCommand(p, r, Cmd_ZA);
    } else if (c == "RD") {
        RunViewCommand(p, r, Cmd_RD);
    } else if (c == "RG") {
        RunViewCommand(p, r, Cmd_RG);
    }
    // TH is read and has no effect; other commands are ignored.
}

void ShowNotFound(Program& p)
{
    const char message[] = "File not found";
    const int y = p.screen.PromptY + 24;
    {
        // The pointer is hidden only while the text is drawn, and is back during the wait for a
        // key. The second DrawText wipes the message by drawing it in colour 0.
        const HiddenPointer hidden(p.sys);
        DrawText(p.sys, message, 10, y, 0, 14);
    }
    WaitKey(p.sys);
    const HiddenPointer hidden(p.sys);
    DrawText(p.sys, message, 10, y, 0, 0);
}

}  // namespace

// 1 a missing file says so, 2 the origin from the first line or a located point, 3 every
// following line run, 4 the colour the file began with restored.
void ReadDataFile(Program& p, const std::string& name)
{
    const std::string upper = UpperCase(name);
    if (upper.empty() || !FileExists(p.sys, upper)) {
        ShowNotFound(p);
        return;
    }
    std::ifstream file(HostPath(p.sys, upper), std::ios::binary);
    std::string line;
    std::getline(file, line);
    std::optional<ScriptPoint> origin = ParseOriginLine(line);
    if (!origin) {
        origin = LocateRecordedPoint(p, "Locate orgin point", EscHint::Shown);
        if (!origin) {
            return;
        }
        file.clear();
        file.seekg(0);
    }
    p.drawing.DrawingChanged = true;
    p.drawing.LeftOut = {};
    DataRead r{file, *origin, p.current.CurrentColour};
    while (std::getline(file, line)) {
        RunDataLine(p, r, ParseDataLine(line));
    }
    DrawAttributeStatus(p, 0);
    p.current.CurrentColour = r.colourBefore;
    DrawAttributeStatus(p, p.current.CurrentColour);
    SetPointerRange(p.sys, AxisHorizontal, 0, ScreenRight);
    SetViewport(p.sys, 0, 0, ScreenRight, ScreenBottom);
    DrawUsageStatus(p);
    ShowLeftOut(p);
}

// A typed name without a dot gets the extension, so "plan" becomes "plan.PDI"; a picked name is
// used as it stands.
void ReadPickedDataFile(Program& p, const std::string& name, bool typed)
{
    ReadDataFile(p, typed && name.find('.') == std::string::npos ? name + ".PDI" : name);
}

Outcome Cmd_DI(Program& p)
{
    return FileCommand(p, DataInFiles);
}
