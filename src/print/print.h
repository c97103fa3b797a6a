// Printing and converting: the drawing on a page of paper as PDF, SVG or PNG through one
// drawing code, the page's layout, the square thumbnail, and the conversion of files named
// on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_use.h"
#include "frame/outcome.h"
#include "view/view.h"

struct Program;

// The paper sizes (portrait, millimetres) and the turn of the page.
enum class Paper { A4, A3, A2, A1, A0, Letter, Legal };
enum class Orientation { Fit, Portrait, Landscape };   // Fit: whichever takes the drawing larger
enum class Background { White, Black };                // Black: the screen's colours on black
enum class ExportFormat { Pdf, Svg, Png, Dxf, Plot };

inline constexpr double PageMarginMm = 10.0;
inline constexpr int DefaultPngWidth = 2000;

struct PrintOptions {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Fit;
    double unitsPerMm = 0;          // 0: fitted to the paper; else N of a scale 1:N, centred
    bool footer = true;             // the drawing's name and the date at the foot
    Background background = Background::White;
    int pngWidth = DefaultPngWidth; // pixels across the page of a PNG
    std::string date;               // the footer's date, as shown
};

// The paper of a name (A4, A3, A2, A1, A0, letter, legal; any case).
std::optional<Paper> PaperNamed(std::string_view name);
// Width and height of the paper, portrait, millimetres.
void PaperSize(Paper paper, double& widthMm, double& heightMm);
// "fit" gives 0; "1:N" with N a positive finite number gives N; nothing otherwise.
std::optional<double> ParseScale(std::string_view text);
// The output format of a file name's extension (pdf, svg, png, dxf, plt; any case).
std::optional<ExportFormat> FormatOfName(std::string_view fileName);
// The extension written for a format, without its full stop ("pdf").
const char* FormatExtension(ExportFormat format);

// Where the drawing lands: page point = offset + scale x drawing point (y down on both).
// All lengths in page units (millimetres on paper, pixels for a thumbnail).
struct PageLayout {
    double width = 0, height = 0;      // the page as turned
    double scale = 1;                  // page units per drawing unit
    double offsetX = 0, offsetY = 0;
    double lineWidth = 0.25;
    double dash = 2.0;                 // the on and off lengths of a dashed line
    bool footer = false;
    double footerBaseline = 0, footerSize = 0;   // where the footer's text stands, its height
};
// The page for the drawing's visible extents: the paper turned as asked (or as fits better;
// a square drawing stands portrait), 10 mm margins, fitted or at 1:N, centred. An empty
// drawing gives scale 1 about the page's centre.
PageLayout LayOutPage(const Bounds& extents, const PrintOptions& options);
// A square of `size` pixels with the extents fitted in it, a margin of 1/32 of it around.
PageLayout LayOutThumbnail(const Bounds& extents, int size);
// The extents of the visible records (lines, text strokes, circles with their radius).
Bounds VisibleExtents(Program& p);

// The print colour of each of the 16 screen colours on white paper as 0xRRGGBB: white
// prints black, the light colours darkened to keep a contrast of at least 3:1.
std::uint32_t PrintColour(int colour);
// The screen's own colour (0xRRGGBB), for a black background.
std::uint32_t ScreenColour(int colour);

// The drawing as a file of the format, held in memory: the visible lines in their colours
// and patterns, the text strokes and circles in colour 7, the footer. Empty with a message
// when the surface cannot be made.
std::string RenderDrawing(Program& p, ExportFormat format, const PrintOptions& options, std::string& error);
// The thumbnail: a PNG of size x size pixels on white, the drawing fitted.
std::string RenderThumbnail(Program& p, int size, std::string& error);
// The drawing in a format (DXF and plot files through their own writers) written to a host
// path through the replace-file service: the old file stays whole when the write fails.
bool ExportDrawing(Program& p, const std::string& hostPath, ExportFormat format, const PrintOptions& options,
                   std::string& error);

// PF: NAME.PDF beside the drawing through the save-name dialogue, on the default paper,
// fitted; "Written (NAME.PDF)" on the prompt line.
void WritePdfAs(Program& p, const std::string& name);
inline constexpr Files PdfFiles = Saves(WritePdfAs);
Outcome Cmd_PF(Program& p);

// The conversions of the command line (no display, no window). Each input is read into a
// fresh drawing (.DXF as DXF, a plot file when `plot`, any other as a drawing file) and
// written to `output`, or into `outputDir` under its own name with the format's extension.
// An input that cannot be read is told on standard error and the others still converted.
struct ConvertJob {
    std::vector<std::string> inputs;
    std::string output;          // one input, one output file
    std::string outputDir;       // or one file each in this folder
    ExportFormat format = ExportFormat::Pdf;
    bool plot = false;
    PrintOptions options;
    int thumbnailSize = 0;       // > 0: a thumbnail PNG of this size instead
};
// Returns 0 when every input was converted, 1 otherwise.
int RunConversions(const ConvertJob& job);
