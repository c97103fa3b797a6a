// DXF output: the drawing as an ASCII DXF file of release 12 that other CAD programs open.
// Lines keep their layer, colour and dashes; text strokes become lines; y grows upwards.
#include <cmath>
#include <cstdio>
#include <map>

#include "files/files.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/number_chars.h"
#include "program.h"
#include "store/store.h"
#include "view/view.h"

namespace {

// The nearest entries of the standard DXF colour-index palette to the 16 screen colours:
//   0 black       250    4 red      12    8 dark grey    251   12 light red      11
//   1 blue        172    5 magenta 212    9 light blue   171   13 light magenta 211
//   2 green        92    6 brown    32   10 light green   91   14 yellow          51
//   3 cyan        132    7 grey    253   11 light cyan   131   15 white            7
const int ColourIndex[16] = {250, 172, 92, 132, 12, 212, 32, 253, 251, 171, 91, 131, 11, 211, 51, 7};
constexpr int StrokeColour = 7;  // text strokes and circles, in screen colours
// Each entity carries its own colour, so this index only fills the layer entry, where its sign
// says on or off.
constexpr int LayerColour = 7;   // the index of a layer's own colour
constexpr int DashedPattern = 204;
// The dashes of pattern 204 at scale 1: two pixels on, two off.
constexpr float DashLength = 2.0f;

struct Segment {
    float x1, y1, x2, y2;
    int layer;
    bool hidden;
    int colour;  // screen colour
    bool dashed;
};

// Has no colour or dash field: circles are all written continuous in StrokeColour.
struct Round {
    float cx, cy, radius;
    int layer;
    bool hidden;
};

// Both flags can be set, when a layer has visible and hidden records. Neither is set for a layer 0
// that nothing uses.
struct LayerUse {
    bool shown = false;
    bool hidden = false;
};


// Everything written, with y already turned upwards.
struct DxfDrawing {
    std::vector<Segment> segments;
    std::vector<Round> circles;
    std::map<int, LayerUse> layers;
    Bounds extents;
};

// The sign of a stored layer marks hidden records, so only the size names the layer: -3.0 gives 3.
// The size is tested before the conversion to int; 32767 and above, and NaN, which fails the
// comparison, give 0.
int LayerNumber(float layer)
{
    const float size = std::fabs(layer);
    return size < 32767.0f ? static_cast<int>(RoundHalfEven(size)) : 0;
}

bool Finite(std::initializer_list<float> values)
{
    for (float v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// Flips y; -0 becomes 0.
float Up(float y)
{
    // Adding 0.0f is not idle: negating 0 gives -0, and the sum brings back a zero without a sign.
    return -y + 0.0f;
}

// A line with an unusable coordinate is dropped before it can touch the layers or the extents.
// Hidden lines widen the extents like visible ones. A layer of 0 or below is hidden, so -3 becomes
// layer 3, hidden.
void AddSegment(DxfDrawing& d, float x1, float y1, float x2, float y2, float layer, int colour, bool dashed)
{
    if (!Finite({x1, y1, x2, y2})) {
        return;
    }
    Segment s{x1, Up(y1), x2, Up(y2), LayerNumber(layer), layer <= 0.0f, colour, dashed};
    d.segments.push_back(s);
    LayerUse& use = d.layers[s.layer];
    (s.hidden ? use.hidden : use.shown) = true;
    d.extents.Widen(s.x1, s.y1);
    d.extents.Widen(s.x2, s.y2);
}

void AddRound(DxfDrawing& d, float cx, float cy, float radius, int layer)
{
    if (!Finite({cx, cy, radius}) || radius <= 0.0f) {
        return;
    }
    Round r{cx, Up(cy), radius, layer < 0 ? -layer : layer, layer <= 0};
    d.circles.push_back(r);
    LayerUse& use = d.layers[r.layer];
    (r.hidden ? use.hidden : use.shown) = true;
    // The corners of the box round the circle: centre (10, 5) with radius 3 widens the extents to
    // (7, 2) and (13, 8).
    d.extents.Widen(r.cx - radius, r.cy - radius);
    d.extents.Widen(r.cx + radius, r.cy + radius);
}

void CollectStrokes(DxfDrawing& d, const std::vector<float>& x1, const std::vector<float>& y1,
                    const std::vector<float>& x2, const std::vector<float>& y2, const std::vector<float>& layer,
                    int count)
{
    // The store's records start at index 1.
    for (int i = 1; i <= count; ++i) {
        AddSegment(d, x1[i], y1[i], x2[i], y2[i], layer[i], StrokeColour, false);
    }
}

DxfDrawing Collect(Program& p)
{
    DxfDrawing d;
    const LineStore& ls = p.lines;
    for (int i = 1; i <= ls.LineCount; ++i) {
        int colour = 0, lineType = 0;
        DecodePen(ls.Pen[i], colour, lineType);
        // Any line type other than the dashed pattern comes out continuous.
        AddSegment(d, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i], colour, lineType == DashedPattern);
    }
    {
        // The lines are copied before this point because in expanded-memory mode the strokes pass
        // through the line arrays. The braces end the use of those arrays as soon as the strokes
        // are copied.
        const CurrentStrokes s(p);
        CollectStrokes(d, s.X1, s.Y1, s.X2, s.Y2, s.Layer, s.count);
    }
    const CircleTable& ct = p.circles;
    for (int i = 1; i <= ct.CircleCount; ++i) {
        AddRound(d, ct.CentreX[i], ct.CentreY[i], ct.Radius[i], ct.Layer[i]);
    }
    d.layers[0];  // layer 0 is always in the table
    return d;
}

// A layer is named by its number; hidden records of a layer that also has visible ones
// go on a layer of their own, which is off and frozen like every hidden layer.
std::string LayerName(const DxfDrawing& d, int layer, bool hidden)
{
    std::string name = std::to_string(layer);
    // With both kinds on layer 3 the names are 3 and 3-HIDDEN; with hidden records alone the name
    // stays 3. at() throws for an unknown layer, so the layer must have been entered in the map
    // while collecting.
    if (hidden && d.layers.at(layer).shown) {
        name += "-HIDDEN";
    }
    return name;
}

struct DxfWriter {
    std::string text;

    // A DXF group is a code line followed by a value line, so a value must not contain a line
    // break. The buffer has room for the codes used here, which have at most two digits.
    void Group(int code, std::string_view value)
    {
        char head[8];
        std::snprintf(head, sizeof head, "%3d\n", code);
        text += head;
        text += value;
        text += '\n';
    }
    void Int(int code, int value) { Group(code, std::to_string(value)); }
    void Real(int code, float value)
    {
        std::string number = ShortestText(value);
        // Keeps reals recognisable as reals: 5 becomes 5.0, while a text with a point or an
        // exponent stays as it is.
        if (number.find_first_of(".e") == std::string::npos) {
            number += ".0";
        }
        Group(code, number);
    }
    // The codes of y and z follow from that of x: 10 gives 10, 20, 30 and 11 gives 11, 21, 31. The
    // drawing is flat, so z is 0.
    void Point(int code, float x, float y)
    {
        Real(code, x);
        Real(code + 10, y);
        Real(code + 20, 0.0f);
    }
};

void WriteHeader(DxfWriter& out, const Bounds& e)
{
    out.Group(0, "SECTION");
    out.Group(2, "HEADER");
    out.Group(9, "$ACADVER");
    out.Group(1, "AC1009");
    out.Group(9, "$INSBASE");
    out.Point(10, 0.0f, 0.0f);
    out.Group(9, "$EXTMIN");
    out.Point(10, e.xmin, e.ymin);
    out.Group(9, "$EXTMAX");
    out.Point(10, e.xmax, e.ymax);
    out.Group(0, "ENDSEC");
}

void WriteLineTypes(DxfWriter& out)
{
    out.Group(0, "TABLE");
    out.Group(2, "LTYPE");
    out.Int(70, 2);
    out.Group(0, "LTYPE");
    out.Group(2, "CONTINUOUS");
    out.Int(70, 0);
    out.Group(3, "Solid line");
    out.Int(72, 65);
    out.Int(73, 0);
    out.Real(40, 0.0f);
    out.Group(0, "LTYPE");
    out.Group(2, "DASHED");
    out.Int(70, 0);
    out.Group(3, "Dashed __ __ __");
    out.Int(72, 65);
    // Two elements follow, with a total length of 4.0: a dash of 2.0, then a gap, written as -2.0.
    // Count, total and elements must change together.
    out.Int(73, 2);
    out.Real(40, 2 * DashLength);
    out.Real(49, DashLength);
    out.Real(49, -DashLength);
    out.Group(0, "ENDTAB");
}

void WriteLayer(DxfWriter& out, const std::string& name, bool hidden)
{
    out.Group(0, "LAYER");
    out.Group(2, name);
    out.Int(70, hidden ? 1 : 0);              // 1: frozen
    out.Int(62, hidden ? -LayerColour : LayerColour);  // negative: off
    out.Group(6, "CONTINUOUS");
}

void WriteLayers(DxfWriter& out, const DxfDrawing& d)
{
    int entries = 0;
    for (const auto& [layer, use] : d.layers) {
        // Counts what the loop below writes, so both must keep the same conditions. Visible or
        // hidden records alone give 1, both give 2, and an unused layer 0 gives 1 as a visible
        // layer.
        entries += (use.shown || !use.hidden) + use.hidden;
    }
    out.Group(0, "TABLE");
    out.Group(2, "LAYER");
    out.Int(70, entries);
    for (const auto& [layer, use] : d.layers) {
        if (use.shown || !use.hidden) {
            WriteLayer(out, LayerName(d, layer, false), false);
        }
        if (use.hidden) {
            WriteLayer(out, LayerName(d, layer, true), true);
        }
    }
    out.Group(0, "ENDTAB");
}

void WriteEntities(DxfWriter& out, const DxfDrawing& d)
{
    out.Group(0, "SECTION");
    out.Group(2, "ENTITIES");
    for (const Segment& s : d.segments) {
        out.Group(0, "LINE");
        // The name comes from the same function as in the layer table, so each entity refers to an
        // entry that exists there.
        out.Group(8, LayerName(d, s.layer, s.hidden));
        out.Group(6, s.dashed ? "DASHED" : "CONTINUOUS");
        out.Int(62, DxfColour(s.colour));
        out.Point(10, s.x1, s.y1);
        out.Point(11, s.x2, s.y2);
    }
    for (const Round& r : d.circles) {
        out.Group(0, "CIRCLE");
        out.Group(8, LayerName(d, r.layer, r.hidden));
        out.Group(6, "CONTINUOUS");
        out.Int(62, DxfColour(StrokeColour));
        out.Point(10, r.cx, r.cy);
        out.Real(40, r.radius);
    }
    out.Group(0, "ENDSEC");
}

}  // namespace

int DxfColour(int colour)
{
    // A colour outside 0..15 takes the entry of StrokeColour, 253, instead of reading past the
    // table.
    return colour >= 0 && colour < 16 ? ColourIndex[colour] : ColourIndex[StrokeColour];
}

std::string EncodeDxf(Program& p)
{
    // Everything is collected first, because the header needs the final extents and the layer
    // table needs to know every layer's use before the first entity is written.
    const DxfDrawing d = Collect(p);
    DxfWriter out;
    WriteHeader(out, d.extents);
    out.Group(0, "SECTION");
    out.Group(2, "TABLES");
    WriteLineTypes(out);
    WriteLayers(out, d);
    out.Group(0, "ENDSEC");
    WriteEntities(out, d);
    out.Group(0, "EOF");
    return out.text;
}

SaveResult WriteDxf(Program& p, const std::string& fileName)
{
    // The whole text is built in memory before ReplaceFile is called, and its result goes to the
    // caller unchanged.
    return ReplaceFile(HostPath(p.sys, fileName), EncodeDxf(p));
}
