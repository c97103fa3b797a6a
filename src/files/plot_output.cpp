// Plot output (PL): the drawing as a plotter file of the HP-GL kind, one command a line, that
// LP reads back as it stands.
#include <cmath>
#include <numbers>

#include "files/files.h"
#include "platform/dir.h"
#include "program.h"
#include "store/store.h"

namespace {

constexpr int StrokeColour = 7;   // text strokes and circles are drawn in colour 7
constexpr int CircleChords = 72;  // chords of a plotted circle
constexpr double PlotterLimit = 1073741823.0;  // the largest plotter coordinate written

// Halves go to the even unit under the default rounding mode, so 2.5 gives 2 and 3.5 gives 4. The
// limit is checked before the cast because converting a double that a long cannot hold is
// undefined; a far-off coordinate ends up on the limit instead.
long PlotterUnits(double units)
{
    const double rounded = std::nearbyint(units);
    if (rounded > PlotterLimit) {
        return static_cast<long>(PlotterLimit);
    }
    if (rounded < -PlotterLimit) {
        return -static_cast<long>(PlotterLimit);
    }
    return static_cast<long>(rounded);
}

struct PlotWriter {
    std::string out = "IN;\r\n";
    // No pen is chosen yet, so the first real colour writes its SP command.
    int colour = -1;
    bool penDown = false;
    // Last position written, in plotter units; Segment relies on it only while penDown is true.
    long x = 0, y = 0;

    void Colour(int c)
    {
        if (c != colour) {
            out += "SP" + std::to_string(c) + ";\r\n";
            colour = c;
            penDown = false;  // a pen change lifts the pen
        }
    }
    void Point(const char* command, long px, long py)
    {
        out += std::string(command) + std::to_string(px) + "," + std::to_string(py) + ";\r\n";
        x = px;
        y = py;
    }
    // One drawing unit is 20 plotter units, and y is turned over about 350 because plotter y grows
    // upwards. From (10, 340) to (20, 340) writes PU200,200 and PD400,200; a following segment
    // from (20, 340) to (20, 330) adds only PD400,400.
    void Segment(float x1, float y1, float x2, float y2)
    {
        const long ax = PlotterUnits(20.0 * x1), ay = PlotterUnits(20.0 * (350.0 - y1));
        const long bx = PlotterUnits(20.0 * x2), by = PlotterUnits(20.0 * (350.0 - y2));
        // The ends are compared after rounding, so segments that meet on the same plotter unit are
        // drawn in one stroke.
        if (!penDown || ax != x || ay != y) {
            Point("PU", ax, ay);
        }
        Point("PD", bx, by);
        penDown = true;
    }
};

}  // namespace

// Lines, text strokes and circles share one writer, so pen and position carry over from one kind
// to the next. The stores count from 1, and whatever has a layer of 0 or below is left out.
std::string EncodePlot(Program& p)
{
    PlotWriter w;
    const LineStore& ls = p.lines;
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (ls.Layer[i] <= 0) {
            continue;
        }
        int colour = 0, lineType = 0;
        DecodePen(ls.Pen[i], colour, lineType);
        w.Colour(colour);
        w.Segment(ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]);
    }
    if (p.text.TextCount > 0) {
        const CurrentStrokes s(p);
        for (int i = 1; i <= s.count; ++i) {
            if (s.Layer[i] > 0) {
                w.Colour(StrokeColour);
                w.Segment(s.X1[i], s.Y1[i], s.X2[i], s.Y2[i]);
            }
        }
    }
    const CircleTable& ct = p.circles;
    for (int c = 1; c <= ct.CircleCount; ++c) {
        if (ct.Layer[c] <= 0) {
            continue;
        }
        w.Colour(StrokeColour);
        const double cx = ct.CentreX[c], cy = ct.CentreY[c], r = ct.Radius[c];
        // Each chord spans 5 degrees and starts where the previous one ended, so a circle normally
        // takes one PU and 72 PD commands.
        for (int k = 0; k < CircleChords; ++k) {
            const double a = 2.0 * std::numbers::pi * k / CircleChords;
            const double b = 2.0 * std::numbers::pi * (k + 1) / CircleChords;
            w.Segment(static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a)),
                      static_cast<float>(cx + r * std::cos(b)), static_cast<float>(cy + r * std::sin(b)));
        }
    }
    w.out += "PU;\r\nSP0;\r\n";
    return w.out;
}

void WritePlotAs(Program& p, const std::string& name)
{
    const std::string fileName = name + ".PLT";
    // The whole plot is built in memory before ReplaceFile is called, and a failed save leaves an
    // earlier plot of that name in place.
    if (const SaveResult saved = ReplaceFile(HostPath(p.sys, fileName), EncodePlot(p)); !saved) {
        ReportSaveFailure(p, fileName, saved.error);
    }
}

Outcome Cmd_PL(Program& p)
{
    return FileCommand(p, PlotFiles);
}
