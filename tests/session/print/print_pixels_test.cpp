// Prints checked by their pixels: a drawing of every record kind, a dashed line, a hidden
// layer and all 16 colours, converted to PNG, PDF and SVG through the command line's
// conversion, rendered back (the PDF by pdftoppm, the SVG by rsvg-convert), and every record
// looked for where the page layout puts it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/platform.h"
#include "print/print.h"
#include "program.h"
#include "store/store.h"
#include "support/records.h"
#include "support/session.h"
#include "support/test_host.h"

namespace {

// These positions are in drawing units and are shared by the fixture and by ExpectDrawingAt, so a
// record moved here is looked for in its new place too.
constexpr float Left = 40, Right = 440;
constexpr float DashedY = 360;
constexpr float HiddenX = 470;
constexpr float CircleX = 520, CircleY = 150, CircleR = 30;
constexpr float HiddenCircleY = 250, HiddenCircleR = 20;
// Scale of the rendered PDF and SVG pictures; the page layout itself is in millimetres.
constexpr double PixelsPerMm = 10;

// The lines lie 20 units apart: colour 0 at y 20, colour 9 at 200, colour 15 at 320, which leaves
// DashedY at 360 clear below them.
float ColourY(int c)
{
    return 20.0f + 20.0f * static_cast<float>(c);
}

// The fixture: a solid line in each of the 16 colours, a dashed line, a text "X" of two
// strokes and a circle; a line, a stroke and a circle on hidden layers.
struct PrintFixture {
    // The order of these members matters: sys is built on host and p on sys, so each must be
    // declared after the one it refers to.
    TestHost host;
    Platform sys{host};
    Program p{sys};
    TempDir dir;

    PrintFixture()
    {
        // Must come before WriteDrawing below, which gets a bare file name; Convert later reads
        // that file from this folder.
        sys.workDir = dir.path;
        for (int c = 0; c < 16; ++c) {
            PutLineRecord(p, Left, ColourY(c), Right, ColourY(c), static_cast<float>(c), 1);
        }
        // The whole part of the value is the colour, here 4, and the fraction makes the line
        // dashed; ExpectDrawingAt looks for colour 4 with gaps.
        PutLineRecord(p, Left, DashedY, Right, DashedY, 4.204f, 1);
        // A negative last argument puts a record on a hidden layer. The hidden records all lie
        // inside the area the visible ones span, x 40 to 550 and y 20 to 360, so one printed by
        // mistake shows up at its expected place and does not shift the layout.
        PutLineRecord(p, HiddenX, 20, HiddenX, 340, 15, -2);
        PutStrokeRecord(p, 500, 20, 540, 60, 1);
        PutStrokeRecord(p, 500, 60, 540, 20, 1);
        PutStrokeRecord(p, 500, 300, 540, 340, -1);
        PutCircleRecord(p, CircleX, CircleY, CircleR, 1);
        PutCircleRecord(p, CircleX, HiddenCircleY, HiddenCircleR, -1);
        p.drawing.DrawingName = "FIXTURE";
        EXPECT_TRUE(WriteDrawing(p, "FIXTURE.DWG"));
    }
    std::string Path(const std::string& name) const { return dir.path + "/" + name; }
    // Works the layout out from the records in memory, not from the converted file. Pass the same
    // options as to Convert, or the expected places will not match the picture.
    PageLayout Layout(const PrintOptions& options) { return LayOutPage(VisibleExtents(p), options); }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;

    // No range check here: InkNear tests the bounds first, and other callers must pass a pixel
    // inside the picture.
    std::uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// A file that cannot be read gives a picture of width 0 and no pixels, which the size checks of
// the callers report.
Picture ReadPng(const std::string& path)
{
    Picture picture;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        picture.width = cairo_image_surface_get_width(s);
        picture.height = cairo_image_surface_get_height(s);
        // The stride is in bytes and may be more than four times the width, so each row is found
        // through it and not by counting pixels.
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        // Only ARGB32 has a meaningful top byte; in cairo's RGB24 it is unused and must not be
        // read as transparency. ARGB32 colours are premultiplied, so a fully transparent pixel
        // would otherwise read as black.
        const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
        for (int y = 0; y < picture.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < picture.width; ++x) {
                std::uint32_t px = row[x];
                // A transparent pixel of an SVG rendering is the white paper.
                if (alpha && (px >> 24) < 128) {
                    px = 0xFFFFFF;
                }
                picture.rgb.push_back(px & 0xFFFFFF);
            }
        }
    }
    cairo_surface_destroy(s);
    return picture;
}

// The largest difference in any one channel, not a sum: FF0000 against F02000 differs by 15, 32
// and 0, giving 32.
int Distance(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return most;
}

// Whether a pixel of the colour lies within `reach` pixels of (x, y).
bool InkNear(const Picture& pic, double x, double y, std::uint32_t colour, int reach = 2, int tolerance = 40)
{
    // Rounds to the nearest pixel, then searches a square around it: reach 2 covers 5 by 5 pixels,
    // reach 0 just the one.
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int px = cx + dx, py = cy + dy;
            // The bounds come first because At does not check them. Pixels off the picture are
            // skipped, so a point wholly outside it has no ink and passes BlankNear.
            if (px >= 0 && py >= 0 && px < pic.width && py < pic.height && Distance(pic.At(px, py), colour) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}

bool BlankNear(const Picture& pic, double x, double y, std::uint32_t paper)
{
    // Looks for the paper's opposite with a wide tolerance: a pixel counts as ink when all three
    // channels are at least 55 away from the paper's. On white, 808080 is ink and F0F0F0 is not.
    return !InkNear(pic, x, y, paper ^ 0xFFFFFF, 2, 200);
}

// Every visible record where the layout puts it, the hidden ones nowhere, the dashes broken.
// A window's screenshot (Chromium's) is the window's size, not the page's.
enum class Size { Page, Window };

// Here ppm is picture pixels per millimetre of page. The page must come from the same options and
// extents as the picture.
void ExpectDrawingAt(const Picture& pic, const PageLayout& page, double ppm, Background background,
                     const std::string& what, Size size = Size::Page)
{
    // Leaves only this function; the calling test goes on.
    ASSERT_GT(pic.width, 0) << what << ": no picture";
    // Renderers round the page's size either way.
    const double slack = size == Size::Page ? 1.0 : 4.0;
    EXPECT_NEAR(pic.width, page.width * ppm, slack) << what;
    EXPECT_NEAR(pic.height, page.height * ppm, slack) << what;
    // Drawing units are scaled to millimetres, shifted by the page offset and only then turned
    // into pixels. The y axis is not flipped, as it runs downwards in both the drawing and the
    // picture.
    auto px = [&](float x) { return (page.offsetX + page.scale * x) * ppm; };
    auto py = [&](float y) { return (page.offsetY + page.scale * y) * ppm; };
    auto colour = [&](int c) { return background == Background::White ? PrintColour(c) : ScreenColour(c); };
    const std::uint32_t paper = background == Background::White ? 0xFFFFFF : 0x000000;
    for (int c = 0; c < 16; ++c) {
        // Five samples from x 60 to x 420 catch a line that is broken or cut short, while staying
        // off the exact ends.
        for (float t : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
            const float x = Left + t * (Right - Left);
            EXPECT_TRUE(InkNear(pic, px(x), py(ColourY(c)), colour(c))) << what << ": colour " << c << " at x " << x;
        }
        EXPECT_TRUE(BlankNear(pic, px(Left - 10), py(ColourY(c)), paper)) << what << ": before colour " << c;
    }
    // Samples x from 42 up to 438 in half units, 792 in all, with reach 0 so that a dash cannot
    // spill into a neighbouring gap. A solid line would fail on gaps, a missing one on ink.
    int ink = 0, gaps = 0;
    for (float x = Left + 2; x < Right - 2; x += 0.5f) {
        (InkNear(pic, px(x), py(DashedY), colour(4), 0) ? ink : gaps) += 1;
    }
    EXPECT_GT(ink, 150) << what << ": the dashed line's dashes";
    EXPECT_GT(gaps, 150) << what << ": the dashed line's gaps";
    for (float y = 30; y < 340; y += 20) {
        EXPECT_TRUE(BlankNear(pic, px(HiddenX), py(y), paper)) << what << ": the hidden line at y " << y;
    }
    // At 0.5 both strokes give their crossing, (520, 40); the other values test each arm of the X.
    // Strokes and circles are stored without a colour here and are expected in colour 7.
    for (float t : {0.1f, 0.5f, 0.9f}) {
        EXPECT_TRUE(InkNear(pic, px(500 + 40 * t), py(20 + 40 * t), colour(7))) << what << ": a text stroke";
        EXPECT_TRUE(InkNear(pic, px(500 + 40 * t), py(60 - 40 * t), colour(7))) << what << ": a text stroke";
        EXPECT_TRUE(BlankNear(pic, px(500 + 40 * t), py(300 + 40 * t), paper)) << what << ": the hidden stroke";
    }
    for (int k = 0; k < 12; ++k) {
        // Steps of 30 degrees: k 0 is the rightmost point (550, 150) and k 3 the lowest, (520,
        // 180).
        const double a = k * 3.14159265358979 / 6;
        EXPECT_TRUE(InkNear(pic, px(static_cast<float>(CircleX + CircleR * std::cos(a))),
                            py(static_cast<float>(CircleY + CircleR * std::sin(a))), colour(7)))
            << what << ": the circle at " << k * 30 << " degrees";
        EXPECT_TRUE(BlankNear(pic, px(static_cast<float>(CircleX + HiddenCircleR * std::cos(a))),
                              py(static_cast<float>(HiddenCircleY + HiddenCircleR * std::sin(a))), paper))
            << what << ": the hidden circle";
    }
    // An outline is wanted, so a filled circle fails here.
    EXPECT_TRUE(BlankNear(pic, px(CircleX), py(CircleY), paper)) << what << ": inside the circle";
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Have(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

int RunTool(const std::string& command)
{
    // The result is the raw status from system, good only for comparing with 0, which means the
    // tool ran and succeeded.
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// One conversion of the fixture through the command line's path, into the fixture's folder.
void Convert(PrintFixture& f, const std::string& output, PrintOptions options)
{
    ConvertJob job;
    job.inputs = {f.Path("FIXTURE.DWG")};
    job.output = f.Path(output);
    job.options = options;
    ASSERT_EQ(RunConversions(job), 0);
}

}  // namespace

TEST(PrintPixels, PngPutsEveryRecordWhereTheGeometrySays)
{
    PrintFixture f;
    PrintOptions options;
    // Over a landscape A4 page of 297 mm this makes 10 pixels to the millimetre.
    options.pngWidth = 2970;
    Convert(f, "out.png", options);
    const PageLayout page = f.Layout(options);
    EXPECT_GT(page.width, page.height) << "a wide drawing is printed landscape";
    ExpectDrawingAt(ReadPng(f.Path("out.png")), page, options.pngWidth / page.width, Background::White, "png");
}

TEST(PrintPixels, PngOnBlackShowsTheScreenColours)
{
    PrintFixture f;
    PrintOptions options;
    options.pngWidth = 2970;
    options.background = Background::Black;
    options.footer = false;
    Convert(f, "black.png", options);
    const PageLayout page = f.Layout(options);
    const Picture pic = ReadPng(f.Path("black.png"));
    ExpectDrawingAt(pic, page, options.pngWidth / page.width, Background::Black, "png on black");
    // A pixel in the bottom left corner, outside the drawing, shows that the black reaches into
    // the page's margin.
    EXPECT_EQ(pic.At(3, pic.height - 3), 0x000000u);
}

TEST(PrintPixels, PdfRendersByPdftoppmWithEveryRecordInPlaceAndPassesQpdf)
{
    if (!Have("pdftoppm") || !Have("qpdf")) {
        GTEST_SKIP() << "pdftoppm or qpdf is not installed (poppler-utils, qpdf)";
    }
    PrintFixture f;
    PrintOptions options;
    Convert(f, "out.pdf", options);
    EXPECT_EQ(RunTool("qpdf --check '" + f.Path("out.pdf") + "'"), 0);
    // 297 mm and 210 mm times 72 / 25.4 give these point sizes.
    EXPECT_NE(ReadText(f.Path("out.pdf")).find("/MediaBox [ 0 0 841.889764 595.275591 ]"), std::string::npos)
        << "an A4 page turned landscape, in points";
    // 254 dots to the inch are 10 to the millimetre, matching PixelsPerMm. With -singlefile the
    // output is pdf.png, with no page number in its name.
    ASSERT_EQ(RunTool("pdftoppm -r 254 -png -singlefile '" + f.Path("out.pdf") + "' '" + f.Path("pdf") + "'"), 0);
    ExpectDrawingAt(ReadPng(f.Path("pdf.png")), f.Layout(options), PixelsPerMm, Background::White, "pdf");
}

TEST(PrintPixels, SvgRendersByRsvgConvertWithEveryRecordInPlace)
{
    if (!Have("rsvg-convert")) {
        GTEST_SKIP() << "rsvg-convert is not installed (librsvg2-bin)";
    }
    PrintFixture f;
    PrintOptions options;
    Convert(f, "out.svg", options);
    EXPECT_NE(ReadText(f.Path("out.svg")).find("width=\"297mm\" height=\"210mm\" viewBox=\"0 0 297 210\""),
              std::string::npos)
        << "an A4 page turned landscape, in millimetres";
    const PageLayout page = f.Layout(options);
    const long width = std::lround(page.width * PixelsPerMm);
    ASSERT_EQ(RunTool("rsvg-convert -w " + std::to_string(width) + " -o '" + f.Path("svg.png") + "' '" +
                  f.Path("out.svg") + "'"),
              0);
    ExpectDrawingAt(ReadPng(f.Path("svg.png")), page, PixelsPerMm, Background::White, "svg");
}

// Chromium draws the SVG at 96 pixels to the inch, here at three device pixels to each.
TEST(PrintPixels, SvgRendersInHeadlessChromiumWithEveryRecordInPlace)
{
    if (!Have("chromium")) {
        GTEST_SKIP() << "chromium is not installed";
    }
    PrintFixture f;
    PrintOptions options;
    Convert(f, "out.svg", options);
    const PageLayout page = f.Layout(options);
    const double cssPerMm = 96 / 25.4;
    // The window takes whole CSS pixels: 297 mm is 1122.5, rounded to 1123, so the screenshot is
    // 3369 pixels wide where the page would be 3367.6. That is why Size::Window allows more slack.
    const std::string window = std::to_string(std::lround(page.width * cssPerMm)) + "," +
                               std::to_string(std::lround(page.height * cssPerMm));
    ASSERT_EQ(RunTool("chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor=3"
                      " --user-data-dir='" + f.Path("chromium") + "' --window-size=" + window + " --screenshot='" +
                      f.Path("chromium.png") + "' 'file://" + f.Path("out.svg") + "'"),
              0);
    ExpectDrawingAt(ReadPng(f.Path("chromium.png")), page, 3 * cssPerMm, Background::White, "chromium", Size::Window);
}

TEST(PrintPixels, ThumbnailIsASquareOfTheAskedSizeOnWhite)
{
    PrintFixture f;
    ConvertJob job;
    job.inputs = {f.Path("FIXTURE.DWG")};
    job.output = f.Path("thumb.png");
    job.thumbnailSize = 128;
    ASSERT_EQ(RunConversions(job), 0);
    const Picture pic = ReadPng(f.Path("thumb.png"));
    ASSERT_EQ(pic.width, 128);
    ASSERT_EQ(pic.height, 128);
    EXPECT_EQ(pic.At(0, 0), 0xFFFFFFu);
    const PageLayout page = LayOutThumbnail(VisibleExtents(f.p), 128);
    // The thumbnail's layout is already in pixels, so no further factor applies. The drawing spans
    // 510 units, so a unit gets about a quarter of a pixel at most and a thin line blends with the
    // paper; hence the tolerance of 120.
    EXPECT_TRUE(InkNear(pic, page.offsetX + page.scale * Right, page.offsetY + page.scale * ColourY(9), PrintColour(9), 1, 120));
}
