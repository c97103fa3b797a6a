// DR: a DXF file from another drafting program read into the stores as a drawing: lines
// and polylines as line records, arcs as chords, circles as circles, text with the vector font,
// solid fills as rows of lines, fill patterns as the pieces of their lines.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "draw/draw.h"
#include "files/dxf_read.h"
#include "files/files.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

constexpr int DashedPattern = 204;
// The font's measures in text sizes: a capital from the baseline up, the baseline above a
// glyph's lower edge, a glyph's ink right of its left edge.
constexpr double CapitalHeight = 7.5;
constexpr double BaselineAbove = 3.75;
constexpr double InkRight = 1.0;
// Pixels a text size covers on the screen while a text's strokes are made: large enough that
// the whole-pixel start of a text is a small fraction of a letter.
constexpr double TextSizePixels = 32.0;

// The looks at an edge of a fill's outline that the patterns of one file may take in all, one
// for each edge and each family of a pattern's lines (a few nanoseconds each): beyond them
// patterns are left out, so that no file's patterns hold up its import.
constexpr double MostPatternLooks = 1 << 24;

// The characters a row of the prompt box holds, from x 10 to its right edge at 280.
constexpr size_t PromptBoxCharacters = 33;

// A file not read: the beep and the message until the next command (no key is waited for).
void Tell(Program& p, const std::string& message)
{
    RefusalBeep(p.sys);
    SayNotice(p, message);
}

// The file from its start, twice if need be.
class FileInput : public DxfInput {
public:
    explicit FileInput(const std::string& path) : in_(path, std::ios::binary) {}
    bool Open() const { return in_.is_open(); }
    std::size_t Read(char* to, std::size_t most) override
    {
        in_.read(to, static_cast<std::streamsize>(most));
        return static_cast<std::size_t>(in_.gcount());
    }
    bool Rewind() override
    {
        in_.clear();
        in_.seekg(0);
        return static_cast<bool>(in_);
    }

private:
    std::ifstream in_;
};

// The geometry straight into the stores, each kind while its store has room. The drawing
// is emptied once the file is known to be whole; the user's text settings, layer, view and
// pointer are put back afterwards.
class StoreSink : public DxfSink {
public:
    explicit StoreSink(Program& p) : p_(p) {}

    void Begin() override
    {
        EmptyDrawing(p_);
        began = true;
        const LineStore& ls = p_.lines;
        fillBudget = (ls.LineCapacity - ls.LineCount - ls.BlockSlots) / 2;
        settings_ = p_.textSettings;
        view_ = p_.view;
        layer_ = p_.current.CurrentLayer;
        pointerX_ = p_.loop.PointerX;
        pointerY_ = p_.loop.PointerY;
    }
    void End()
    {
        if (!began) {
            return;
        }
        p_.textSettings = settings_;
        p_.view = view_;
        p_.current.CurrentLayer = layer_;
        p_.loop.PointerX = pointerX_;
        p_.loop.PointerY = pointerY_;
    }

    void Segment(const DxfSegment& s) override
    {
        StoreLine(s.x1, s.y1, s.x2, s.y2, MakePen(s.colour, s.dashed ? DashedPattern : 0), s.layer);
    }

    // An arc as the arc command stores one: its chord count by the sweep, counter-clockwise
    // from the start as seen on the screen (world y grows downwards).
    void Arc(const DxfArc& a) override
    {
        const float pen = MakePen(a.colour, a.dashed ? DashedPattern : 0);
        const std::vector<DxfPoint> points = ArcPoints(a.cx, a.cy, a.radius, a.startAngle, a.sweep);
        for (size_t k = 1; k < points.size() && !linesFull; ++k) {
            StoreLine(static_cast<float>(points[k - 1].x), static_cast<float>(points[k - 1].y),
                      static_cast<float>(points[k].x), static_cast<float>(points[k].y), pen, a.layer);
        }
    }

    void Circle(const DxfRound& c) override
    {
        if (circlesFull) {
            return;
        }
        if (!AddCircle(p_, c.cx, c.cy, c.radius, static_cast<float>(c.layer)) &&
            p_.circles.CircleCount + 2 > CircleSlots) {
            circlesFull = true;
        }
    }

    void Text(const DxfText& t) override
    {
        if (!textFull && !StoreText(t)) {
            textFull = true;
        }
    }

    // Kept until the file is read: the rows of a fill depend on the whole drawing's extents.
    void Fill(const DxfFill& f) override { fills.push_back(f); }

    // Esc stops the read; a poll of the host also sees the end of the run.
    bool KeepReading() override { return !EscWaiting(p_.sys); }

    bool began = false;
    bool linesFull = false, textFull = false, circlesFull = false;
    std::vector<DxfFill> fills;
    long fillBudget = 0;  // the most lines all fills may take: half the room at the start

private:
    void StoreLine(float x1, float y1, float x2, float y2, float pen, int layer)
    {
        if (linesFull) {
            return;
        }
        if (!AddLine(p_, x1, y1, x2, y2, pen, static_cast<float>(layer)) &&
            p_.lines.LineCount + p_.lines.BlockSlots >= p_.lines.LineCapacity) {
            linesFull = true;
        }
    }

    // One text: its size from the capital height, its angle and width, its layer; a view
    // made for it alone puts the glyphs' origin on a pixel, so that the strokes land where
    // the file has the text. False when the text store is full.
    bool StoreText(const DxfText& t)
    {
        Program& p = p_;
        TextSettings& ts = p.textSettings;
        const double s = t.height / CapitalHeight;
        const double w = t.width;
        const double a = t.angle * DegreesToRadians;
        const double alongX = std::cos(a), alongY = -std::sin(a);   // the baseline, y down
        const double upX = -std::sin(a), upY = -std::cos(a);        // up the letters
        const double ox = t.x - InkRight * s * w * alongX - BaselineAbove * s * upX;
        const double oy = t.y - InkRight * s * w * alongY - BaselineAbove * s * upY;
        View v = p.view;
        v.ViewScale = static_cast<float>(TextSizePixels / s);
        v.ViewOffsetX = static_cast<float>(320.0 / v.ViewScale - ox);
        v.ViewOffsetY = static_cast<float>(200.0 / v.ViewScale - oy);
        if (!FitsDrawing(s) || !TextFactorFits(w) || !ViewFits(v)) {
            return true;  // a text this view cannot carry is left out
        }
        p.view = v;
        ts.TextSize = static_cast<float>(s);
        ts.TextAngle = t.angle;
        ts.TextWidthFactor = static_cast<float>(w);
        p.current.CurrentLayer = t.layer;
        p.loop.PointerX = 320;
        p.loop.PointerY = 200;
        const int before = p.text.TextCount;
        {
            const CurrentStrokes strokes(p);
            PlaceString(p, t.text, OtherAlphabets::Drawn);
        }
        return !(p.text.TextCount >= p.text.TextCapacity &&
                 p.text.TextCount - before < static_cast<int>(t.text.size()));
    }

    Program& p_;
    TextSettings settings_{};
    View view_{};
    int layer_ = 1;
    int pointerX_ = 0, pointerY_ = 0;
};

// A list for the prompt box: broken after its commas into two rows at most, the second
// ending in "..." when the list goes on; standard error has it whole.
std::vector<std::string> PromptBoxRows(const std::string& list)
{
    std::vector<std::string> pieces;  // "Left out: 12 HATCH", "3 IMAGE", ...
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(", ", at);
        end = end == std::string::npos ? list.size() : end;
        pieces.push_back(list.substr(at, end - at));
        at = end + 2;
    }
    std::vector<std::string> rows(1);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        const bool last = i + 1 == pieces.size();
        // A piece that more follow leaves room for what comes after it: the comma that
        // breaks the first row, the ", ..." that ends the second.
        const size_t room = last               ? PromptBoxCharacters
                            : rows.size() == 2 ? PromptBoxCharacters - 5
                                               : PromptBoxCharacters - 1;
        if (!rows.back().empty() && rows.back().size() + 2 + piece.size() > room) {
            if (rows.size() == 2) {
                rows.back() += ", ...";
                break;
            }
            rows.back() += ',';
            rows.emplace_back();
        }
        rows.back() += (rows.back().empty() ? "" : ", ") + piece;
    }
    for (std::string& row : rows) {
        if (row.size() > PromptBoxCharacters) {
            row = row.substr(0, PromptBoxCharacters - 3) + "...";
        }
    }
    return rows;
}

// The distance between the rows of fill lines, one pixel of the view zoom all opens the
// drawing with, and the top of the extents it fits (those of what shows, or of everything
// when nothing shows); 0 when the extents are a point.
double FillPitch(Program& p, float& top)
{
    for (const Counted counted : {Counted::Visible, Counted::All}) {
        float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        DrawingExtents(p, counted, xmin, xmax, ymin, ymax);
        const double pitch = FitUnitsPerPixel(p, xmax - xmin, ymax - ymin);
        if (pitch > 0.0 && std::isfinite(pitch)) {
            top = ymin;
            return pitch;
        }
    }
    return 0.0;
}

// The areas of the file's fills as rows of lines in the fill's colour and layer, after all
// other records of the file, a row to a pixel of the opening view; the fills of a pattern as
// the pieces of its lines, in the same pen. A fill goes in whole or not at all, within the
// sink's budget and half the room the file's other records left, so that the user keeps room
// to draw; those that do not are counted by kind in `leftOut`, patterns in `patternsLeftOut`.
void StoreFills(Program& p, const StoreSink& sink, std::map<std::string, long>& leftOut,
                std::map<std::string, long>& patternsLeftOut)
{
    float top = 0;
    const double pitch = sink.fills.empty() ? 0.0 : FillPitch(p, top);
    if (pitch <= 0.0) {
        return;  // every record at one point: no fill has an area to show
    }
    LineStore& ls = p.lines;
    long budget = std::min<long>(sink.fillBudget, (ls.LineCapacity - ls.LineCount - ls.BlockSlots) / 2);
    std::vector<DxfFillLine> rows;
    std::vector<DxfPatternPiece> pieces;
    double looks = 0.0;
    for (const DxfFill& f : sink.fills) {
        const long room = std::min<long>(budget, ls.LineCapacity - ls.LineCount - ls.BlockSlots);
        const float pen = MakePen(f.colour, 0);
        const int before = ls.LineCount;
        if (!f.pattern.empty()) {
            double edges = 0.0;
            for (const std::vector<DxfPoint>& loop : f.loops) {
                edges += static_cast<double>(loop.size());
            }
            const double cost = edges * static_cast<double>(f.pattern.size());
            if (looks + cost > MostPatternLooks || !PatternPieces(f.loops, f.pattern, room, pieces)) {
                patternsLeftOut[f.kind] += 1;
                continue;
            }
            looks += cost;
            for (const DxfPatternPiece& piece : pieces) {
                AddLine(p, static_cast<float>(piece.from.x), static_cast<float>(piece.from.y),
                        static_cast<float>(piece.to.x), static_cast<float>(piece.to.y), pen,
                        static_cast<float>(f.layer));
            }
            budget -= ls.LineCount - before;
            continue;
        }
        if (!FillLines(f.loops, top, pitch, room, rows)) {
            leftOut[f.kind] += 1;
            continue;
        }
        for (const DxfFillLine& row : rows) {
            AddLine(p, static_cast<float>(row.x1), static_cast<float>(row.y), static_cast<float>(row.x2),
                    static_cast<float>(row.y), pen, static_cast<float>(f.layer));
        }
        budget -= ls.LineCount - before;
    }
}

// Which stores filled, in the words of the full-store messages.
std::string FullStores(const StoreSink& sink)
{
    std::vector<std::string> full;
    if (sink.linesFull) {
        full.push_back("lines");
    }
    if (sink.textFull) {
        full.push_back("text");
    }
    if (sink.circlesFull) {
        full.push_back("circles");
    }
    if (full.size() == 1) {
        return "Out of memory for " + full[0];
    }
    std::string text;
    for (const std::string& store : full) {
        text += (text.empty() ? "No room for " : ", ") + store;
    }
    return text;
}

}  // namespace

bool ImportDxf(Program& p, const std::string& name, bool toStandardError)
{
    if (!FileExists(p.sys, name)) {
        Tell(p, "File (" + name + ")" + " not found");
        return false;
    }
    FileInput in(HostPath(p.sys, name));
    if (!in.Open()) {
        Tell(p, "Cannot read (" + name + ")");
        return false;
    }
    StoreSink sink(p);
    DxfReport report;
    try {
        report = ReadDxf(in, sink);
    } catch (...) {
        sink.End();  // the run ends (a termination signal) with the user's settings back
        throw;
    }
    sink.End();
    if (!sink.began) {
        if (report.status == DxfStatus::Stopped) {
            return false;  // Esc before anything was read: the drawing stays
        }
        Tell(p, report.status == DxfStatus::Binary ? "Binary DXF not read" : "Damaged DXF not read");
        return false;
    }
    const std::string file = std::filesystem::path(name).filename().string();
    p.drawing.DrawingName = UpperCase(file.substr(0, file.find('.')));
    p.drawing.LoadedFile.clear();  // a save writes a drawing file, never over the DXF
    p.drawing.SkippedRecords = static_cast<int>(std::min<long>(report.skipped, INT_MAX));
    std::map<std::string, long> fillsLeftOut = report.fillsLeftOut;
    std::map<std::string, long> patternsLeftOut = report.patternsLeftOut;
    if (report.status == DxfStatus::Read) {
        StoreFills(p, sink, fillsLeftOut, patternsLeftOut);
    }
    p.drawing.DrawingChanged = false;
    ZoomAll(p, ZoomAllRedraw::Regenerate);
    std::string leftOut = LeftOutText(report.leftOut, fillsLeftOut, patternsLeftOut);
    if (report.status == DxfStatus::Stopped) {
        leftOut = "Stopped by Esc: rest left out";
    }
    const std::string full = FullStores(sink);
    if (!leftOut.empty()) {
        if (toStandardError) {
            std::fprintf(stderr, "plandor: %s: %s\n", file.c_str(), leftOut.c_str());
        }
        const std::vector<std::string> rows = PromptBoxRows(leftOut);
        PromptMessage(p, rows[0], Colour::Yellow, PromptRow::Question, PointerAround::Keep);
        if (rows.size() > 1) {
            PromptMessage(p, rows[1], Colour::Yellow, PromptRow::Refusal, PointerAround::Keep);
        }
    }
    if (!full.empty()) {
        if (toStandardError) {
            std::fprintf(stderr, "plandor: %s: %s\n", file.c_str(), full.c_str());
        }
        PromptMessage(p, full, Colour::White, PromptRow::Memory, PointerAround::Keep);
    }
    if (toStandardError && report.skipped > 0) {
        std::fprintf(stderr, "plandor: %s: bad records skipped: %ld\n", file.c_str(), report.skipped);
    }
    ShowSkippedRecords(p);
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
