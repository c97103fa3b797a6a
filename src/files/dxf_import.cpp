// DR: a DXF file from another drafting program read into the stores as a drawing: lines
// and polylines as line records, arcs as chords, circles as circles, text with the vector font.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "draw/draw.h"
#include "files/dxf_read.h"
#include "files/files.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "program.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

constexpr double DegreesToRadians = 0.017453292519944444;
constexpr int DashedPattern = 204;
// The font's measures in text sizes: a capital from the baseline up, the baseline above a
// glyph's lower edge, a glyph's ink right of its left edge.
constexpr double CapitalHeight = 7.5;
constexpr double BaselineAbove = 3.75;
constexpr double InkRight = 1.0;
// Pixels a text size covers on the screen while a text's strokes are made: large enough that
// the whole-pixel start of a text is a small fraction of a letter.
constexpr double TextSizePixels = 32.0;
constexpr std::uintmax_t LargestFile = 256u << 20;

enum class Stop { No, Lines, Text };

// A file not read: the beep and the message until the next command (no key is waited for).
void Tell(Program& p, const std::string& message)
{
    Tone(p.sys, 2000, 1);
    SayNotice(p, message);
}

bool ReadWhole(Program& p, const std::string& name, std::string& bytes)
{
    const std::string path = HostPath(p.sys, name);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > LargestFile) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

Stop StoreSegments(Program& p, const DxfContent& read)
{
    for (const DxfSegment& s : read.segments) {
        if (!AddLine(p, s.x1, s.y1, s.x2, s.y2, MakePen(s.colour, s.dashed ? DashedPattern : 0),
                     static_cast<float>(s.layer)) &&
            p.lines.LineCount + p.lines.BlockSlots >= p.lines.LineCapacity) {
            return Stop::Lines;
        }
    }
    return Stop::No;
}

// An arc as the arc command stores one: its chord count by the sweep, counter-clockwise
// from the start as seen on the screen (world y grows downwards).
Stop StoreArcs(Program& p, const DxfContent& read)
{
    for (const DxfArc& a : read.arcs) {
        const int n = ArcChordCount(a.sweep);
        const double step = a.sweep / n;
        const float pen = MakePen(a.colour, a.dashed ? DashedPattern : 0);
        auto at = [&](int k, double& x, double& y) {
            const double angle = (a.startAngle + k * step) * DegreesToRadians;
            x = a.cx + a.radius * std::cos(angle);
            y = a.cy - a.radius * std::sin(angle);
        };
        double x1 = 0, y1 = 0;
        at(0, x1, y1);
        for (int k = 1; k <= n; ++k) {
            double x2 = 0, y2 = 0;
            at(k, x2, y2);
            if (!AddLine(p, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                         static_cast<float>(y2), pen, static_cast<float>(a.layer)) &&
                p.lines.LineCount + p.lines.BlockSlots >= p.lines.LineCapacity) {
                return Stop::Lines;
            }
            x1 = x2;
            y1 = y2;
        }
    }
    return Stop::No;
}

void StoreCircles(Program& p, const DxfContent& read)
{
    for (const DxfRound& c : read.circles) {
        if (!AddCircle(p, c.cx, c.cy, c.radius, static_cast<float>(c.layer))) {
            return;  // the table is full
        }
    }
}

// One text: its size from the capital height, its angle, its layer; a view made for it alone
// puts the glyphs' origin on a pixel, so that the strokes land where the file has the text.
// False when the text store is full.
bool StoreText(Program& p, const DxfText& t)
{
    TextSettings& ts = p.textSettings;
    const double s = t.height / CapitalHeight;
    const double a = t.angle * DegreesToRadians;
    const double alongX = std::cos(a), alongY = -std::sin(a);   // the baseline, y down
    const double upX = -std::sin(a), upY = -std::cos(a);        // up the letters
    const double ox = t.x - InkRight * s * alongX - BaselineAbove * s * upX;
    const double oy = t.y - InkRight * s * alongY - BaselineAbove * s * upY;
    View v = p.view;
    v.ViewScale = static_cast<float>(TextSizePixels / s);
    v.ViewOffsetX = static_cast<float>(320.0 / v.ViewScale - ox);
    v.ViewOffsetY = static_cast<float>(200.0 / v.ViewScale - oy);
    if (!FitsDrawing(s) || !ViewFits(v)) {
        return true;  // a text this view cannot carry is left out
    }
    p.view = v;
    ts.TextSize = static_cast<float>(s);
    ts.TextAngle = t.angle;
    ts.TextWidthFactor = 1.0f;
    p.current.CurrentLayer = t.layer;
    p.loop.PointerX = 320;
    p.loop.PointerY = 200;
    const int before = p.text.TextCount;
    {
        const CurrentStrokes strokes(p);
        PlaceString(p, t.text);
    }
    const bool full = p.text.TextCount >= p.text.TextCapacity && p.text.TextCount - before < static_cast<int>(t.text.size());
    return !full;
}

// The text settings, layer, view and pointer of the user are put back after the texts.
Stop StoreTexts(Program& p, const DxfContent& read)
{
    if (read.texts.empty()) {
        return Stop::No;
    }
    const TextSettings settings = p.textSettings;
    const View view = p.view;
    const int layer = p.current.CurrentLayer;
    const int pointerX = p.loop.PointerX, pointerY = p.loop.PointerY;
    Stop stop = Stop::No;
    for (const DxfText& t : read.texts) {
        if (!StoreText(p, t)) {
            stop = Stop::Text;
            break;
        }
    }
    p.textSettings = settings;
    p.view = view;
    p.current.CurrentLayer = layer;
    p.loop.PointerX = pointerX;
    p.loop.PointerY = pointerY;
    return stop;
}

}  // namespace

bool ImportDxf(Program& p, const std::string& name)
{
    std::string bytes;
    if (!FileExists(p.sys, name)) {
        Tell(p, "File (" + name + ")" + " not found");
        return false;
    }
    if (!ReadWhole(p, name, bytes)) {
        Tell(p, "Cannot read (" + name + ")");
        return false;
    }
    const DxfContent read = ReadDxfText(bytes);
    if (read.status != DxfStatus::Read) {
        Tell(p, read.status == DxfStatus::Binary ? "Binary DXF not read" : "Damaged DXF not read");
        return false;
    }
    EmptyDrawing(p);
    Stop stop = StoreSegments(p, read);
    if (stop == Stop::No) {
        stop = StoreArcs(p, read);
    }
    if (stop == Stop::No) {
        StoreCircles(p, read);
        stop = StoreTexts(p, read);
    }
    const std::string file = std::filesystem::path(name).filename().string();
    p.drawing.DrawingName = UpperCase(file.substr(0, file.find('.')));
    p.drawing.LoadedFile.clear();  // a save writes a drawing file, never over the DXF
    p.drawing.DrawingChanged = false;
    ZoomAll(p, ZoomAllRedraw::Regenerate);
    if (stop == Stop::Lines) {
        PromptMessage(p, "Out of memory for lines", 15, PromptRow::Memory, PointerAround::Keep);
    } else if (stop == Stop::Text) {
        PromptMessage(p, "Out of memory for text", 15, PromptRow::Memory, PointerAround::Keep);
    }
    return true;
}

void ReadPickedDxf(Program& p, const std::string& picked, bool typed)
{
    ImportDxf(p, typed ? picked + ".DXF" : picked);
}

Outcome Cmd_DR(Program& p)
{
    if (FileCommand(p, DxfReadFiles) == Outcome::Cancelled) {
        p.prompt.CommandCode.clear();
        return Outcome::Cancelled;
    }
    return Outcome::Done;
}
