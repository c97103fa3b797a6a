// The page of a print: paper sizes, the scale, the turn and the fit of the drawing, the
// output formats by name and the print colours.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/number_chars.h"
#include "print/print.h"
#include "program.h"
#include "store/store.h"

namespace {

// Works out where a drawing lands on its page and in which colours, without drawing anything. The
// extents from VisibleExtents go to LayOutPage or LayOutThumbnail, which settle the page size
// first, then the scale, and last let Centre derive the offsets from both. Paper sizes and format
// names are looked up in small tables that serve both directions, from a name to a value and back.
// Nothing is kept between calls.
struct PaperRow {
    const char* name;
    Paper paper;
    double width, height;   // portrait, millimetres
};
const PaperRow Papers[] = {
    {"A4", Paper::A4, 210, 297},       {"A3", Paper::A3, 297, 420},   {"A2", Paper::A2, 420, 594},
    {"A1", Paper::A1, 594, 841},       {"A0", Paper::A0, 841, 1189},  {"LETTER", Paper::Letter, 215.9, 279.4},
    {"LEGAL", Paper::Legal, 215.9, 355.6},
};

struct FormatRow {
    const char* extension;
    ExportFormat format;
};
// Extensions stand in lower case because FormatExtension hands them out for output names;
// FormatOfName raises them before comparing.
const FormatRow Formats[] = {
    {"pdf", ExportFormat::Pdf}, {"svg", ExportFormat::Svg}, {"png", ExportFormat::Png},
    {"dxf", ExportFormat::Dxf}, {"plt", ExportFormat::Plot},
};

// The VGA colours of the screen, and what each prints as on white.
const std::uint32_t ScreenColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
const std::uint32_t PrintColours[16] = {
    0x000000, 0x0000AA, 0x008000, 0x007F7F, 0xAA0000, 0xAA00AA, 0xAA5500, 0x666666,
    0x555555, 0x3333DD, 0x00A000, 0x008C8C, 0xD42A2A, 0xC000C0, 0x8C7A00, 0x000000,
};

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        // Without the cast a byte above 127 could reach toupper as a negative number, which is
        // undefined.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

// The largest scale at which the extents fit the area (page units per drawing unit).
double FitScale(const Bounds& e, double areaWidth, double areaHeight)
{
    const double w = static_cast<double>(e.xmax) - e.xmin;
    const double h = static_cast<double>(e.ymax) - e.ymin;
    // A single point has no size to fit, so it keeps scale 1.
    if (w <= 0 && h <= 0) {
        return 1.0;
    }
    const double sx = w > 0 ? areaWidth / w : HUGE_VAL;
    const double sy = h > 0 ? areaHeight / h : HUGE_VAL;
    return std::min(sx, sy);
}

// The extents' centre on the area's centre.
void Centre(PageLayout& page, const Bounds& e, double margin)
{
    const double cx = e.any ? (static_cast<double>(e.xmin) + e.xmax) / 2 : 0.0;
    const double cy = e.any ? (static_cast<double>(e.ymin) + e.ymax) / 2 : 0.0;
    // Width, height and scale must be set before this. With width 210, margin 10, scale 2 and cx
    // 30 the offset is 10 + 95 - 60 = 45, and the centre lands at 45 + 2 x 30 = 105, half the
    // width.
    page.offsetX = margin + (page.width - 2 * margin) / 2 - page.scale * cx;
    page.offsetY = margin + (page.height - 2 * margin) / 2 - page.scale * cy;
}

}  // namespace

std::optional<Paper> PaperNamed(std::string_view name)
{
    const std::string upper = Upper(name);
    for (const PaperRow& row : Papers) {
        if (upper == row.name) {
            return row.paper;
        }
    }
    return std::nullopt;
}

void PaperSize(Paper paper, double& widthMm, double& heightMm)
{
    for (const PaperRow& row : Papers) {
        if (row.paper == paper) {
            widthMm = row.width;
            heightMm = row.height;
            return;
        }
    }
    // Reached only by a value that has no row; the caller still gets a usable size, that of A4.
    widthMm = 210;
    heightMm = 297;
}

std::optional<double> ParseScale(std::string_view text)
{
    if (Upper(text) == "FIT") {
        return 0.0;
    }
    if (text.size() < 3 || text.substr(0, 2) != "1:") {
        return std::nullopt;
    }
    const std::string_view number = text.substr(2);
    double n = 0;
    const NumberRead read = ReadNumber(number.data(), number.data() + number.size(), n, NumberForm::Fixed);
    // The number must take up all the rest, so "1:50mm" is refused. Zero is refused as well, since
    // 0 is the answer that means fit.
    if (read.ec != std::errc() || read.ptr != number.data() + number.size() || !std::isfinite(n) || n <= 0) {
        return std::nullopt;
    }
    return n;
}

std::optional<ExportFormat> FormatOfName(std::string_view fileName)
{
    const size_t stop = fileName.rfind('.');
    const size_t slash = fileName.find_last_of("/\\");
    // A full stop before the last separator belongs to a folder: in "v1.2/plan" stop is 2 and
    // slash is 4, so there is no extension.
    if (stop == std::string_view::npos || (slash != std::string_view::npos && stop < slash)) {
        return std::nullopt;
    }
    const std::string extension = Upper(fileName.substr(stop + 1));
    for (const FormatRow& row : Formats) {
        if (extension == Upper(row.extension)) {
            return row.format;
        }
    }
    return std::nullopt;
}

const char* FormatExtension(ExportFormat format)
{
    for (const FormatRow& row : Formats) {
        if (row.format == format) {
            return row.extension;
        }
    }
    return "pdf";
}

PageLayout LayOutPage(const Bounds& e, const PrintOptions& options)
{
    double shortSide = 0, longSide = 0;
    PaperSize(options.paper, shortSide, longSide);
    const double m = PageMarginMm;
    const double w = e.any ? static_cast<double>(e.xmax) - e.xmin : 0.0;
    const double h = e.any ? static_cast<double>(e.ymax) - e.ymin : 0.0;
    bool landscape = options.orientation == Orientation::Landscape;
    if (options.orientation == Orientation::Fit) {
        // At a fixed scale turning the page cannot enlarge the drawing, so its own shape decides.
        if (options.unitsPerMm > 0) {
            landscape = w > h;
        } else {
            // A drawing of 400 x 200 on A4 gets min(190/400, 277/200) = 0.475 upright and
            // min(277/400, 190/200) = 0.6925 turned, so it lies landscape. Equal scales stay
            // portrait.
            const double portrait = FitScale(e, shortSide - 2 * m, longSide - 2 * m);
            const double turned = FitScale(e, longSide - 2 * m, shortSide - 2 * m);
            landscape = e.any && turned > portrait;
        }
    }
    PageLayout page;
    page.width = landscape ? longSide : shortSide;
    page.height = landscape ? shortSide : longSide;
    // 1:50 gives 0.02 mm per drawing unit. A scale that was asked for is kept even when the
    // drawing then runs past the margins.
    page.scale = options.unitsPerMm > 0 ? 1.0 / options.unitsPerMm
                 : e.any                ? FitScale(e, page.width - 2 * m, page.height - 2 * m)
                                        : 1.0;
    Centre(page, e, m);
    page.footer = options.footer;
    page.footerSize = 2.5;
    // Halfway up the bottom margin, as y runs down: 292 on an upright A4.
    page.footerBaseline = page.height - m / 2;
    return page;
}

PageLayout LayOutThumbnail(const Bounds& e, int size)
{
    PageLayout page;
    page.width = size;
    page.height = size;
    const double m = size / 32.0;
    page.scale = e.any ? FitScale(e, size - 2 * m, size - 2 * m) : 1.0;
    Centre(page, e, m);
    // The lower limits keep small thumbnails legible: under 256 pixels the line stays 1 wide,
    // under 128 the dash stays 2 long.
    page.lineWidth = std::max(1.0, size / 256.0);
    page.dash = std::max(2.0, size / 64.0);
    return page;
}

Bounds VisibleExtents(Program& p)
{
    Bounds e;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    DrawingExtents(p, Counted::Visible, xmin, xmax, ymin, ymax);
    // Limits out of order count as nothing visible and leave e unwidened, which the layouts detect
    // through any. Equal limits pass, so a lone point or a level line still counts.
    if (xmin <= xmax && ymin <= ymax) {
        e.Widen(xmin, ymin);
        e.Widen(xmax, ymax);
    }
    return e;
}

std::uint32_t PrintColour(int colour)
{
    // The mask keeps the index inside the 16 entries: 17 reads entry 1.
    return PrintColours[colour & 15];
}

std::uint32_t ScreenColour(int colour)
{
    return ScreenColours[colour & 15];
}
