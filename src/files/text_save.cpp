// ST: the drawing saved as drawing commands that data in reads back at the origin, with
// numbers written so that they read back to the same single-precision values.

#include "files/files.h"
#include "platform/dir.h"
#include "platform/number_chars.h"
#include "program.h"
#include "store/attributes.h"
#include "store/store.h"

namespace {

constexpr int TextColour = 7;  // the colour text strokes are drawn in

// The shortest text that reads back to the same single; no minus sign on zero.
std::string Number(float value)
{
    if (value == 0.0f) {
        return "0";
    }
    return ShortestText(value);
}

// The current pen of the file, written as LC and LT lines where it changes.
struct PenWriter {
    std::string& out;
    int colour = -1;
    int lineType = -1;

    void Use(int newColour, int newLineType)
    {
        if (newColour != colour) {
            out += "LC " + std::to_string(newColour) + "\r\n";
            colour = newColour;
        }
        const int type = newLineType == DashedLineType ? 1 : 0;
        if (type != lineType) {
            out += "LT " + std::to_string(type) + "\r\n";
            lineType = type;
        }
    }
};

// A file point (a, b) is the drawing point (a, -b) at the origin (0, 0).
void WriteLine(std::string& out, float x1, float y1, float x2, float y2)
{
    out += "LI " + Number(x1) + "," + Number(-y1) + "," + Number(x2) + "," + Number(-y2) + "\r\n";
}

}  // namespace

std::string EncodeDrawingCommands(Program& p)
{
    std::string out = "OR 0,0\r\n";
    PenWriter pen{out};
    pen.Use(p.current.CurrentColour, p.current.CurrentLineType);
    const LineStore& ls = p.lines;
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (ls.Layer[i] <= 0) {
            continue;
        }
        int colour = 0, pattern = 0;
        DecodePen(ls.Pen[i], colour, pattern);
        pen.Use(colour, pattern);
        WriteLine(out, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]);
    }
    const CircleTable& ct = p.circles;
    for (int c = 1; c <= ct.CircleCount; ++c) {
        if (ct.Layer[c] > 0) {
            out += "CI " + Number(ct.CentreX[c]) + "," + Number(-ct.CentreY[c]) + "," + Number(ct.Radius[c]) + "\r\n";
        }
    }
    if (p.text.TextCount < 1) {
        return out;
    }
    const CurrentStrokes s(p);
    for (int i = 1; i <= s.count; ++i) {
        if (s.Layer[i] > 0) {
            pen.Use(TextColour, 0);
            WriteLine(out, s.X1[i], s.Y1[i], s.X2[i], s.Y2[i]);
        }
    }
    return out;
}

void SaveDrawingCommands(Program& p, const std::string& name)
{
    const std::string fileName = name + ".PDI";
    if (const SaveResult saved = ReplaceFile(HostPath(p.sys, fileName), EncodeDrawingCommands(p)); !saved) {
        ReportSaveFailure(p, fileName, saved.error);
    }
}

Outcome Cmd_ST(Program& p)
{
    return FileCommand(p, TextSaveFiles);
}
