// The page of a print: names of papers, scales and formats, the turn and the fit of the
// drawing, and the print colours' contrast on white.
#include <gtest/gtest.h>

#include <cmath>

#include "print/print.h"

namespace {

// Widens empty bounds by both corners. Equal corners therefore give a point, which is not the same
// as the untouched bounds of an empty drawing.
Bounds Box(float xmin, float ymin, float xmax, float ymax)
{
    Bounds b;
    b.Widen(xmin, ymin);
    b.Widen(xmax, ymax);
    return b;
}

// Relative luminance of a 0xRRGGBB colour: each channel is made linear and then weighted. The
// weights add up to 1, so black gives 0 and white 1.
double Luminance(std::uint32_t rgb)
{
    auto linear = [](std::uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) + 0.0722 * linear(rgb & 0xFF);
}

}  // namespace

TEST(PrintPage, NamesOfPapersScalesAndFormats)
{
    EXPECT_EQ(PaperNamed("a3"), Paper::A3);
    EXPECT_EQ(PaperNamed("Letter"), Paper::Letter);
    EXPECT_FALSE(PaperNamed("A5"));
    // A scale of 0 stands for the fit, which is why "1:0" has to be refused and not read as 0. An
    // empty optional means the text was refused.
    const struct {
        const char* text;
        std::optional<double> scale;
    } scales[] = {{"fit", 0.0}, {"1:50", 50.0}, {"1:0.5", 0.5}, {"1:0", {}}, {"1:-2", {}}, {"1:", {}},
                  {"2:50", {}}, {"1:50x", {}}, {"1:inf", {}}, {"1:nan", {}}};
    for (const auto& s : scales) {
        EXPECT_EQ(ParseScale(s.text), s.scale) << s.text;
    }
    EXPECT_EQ(FormatOfName("out/PLAN.PDF"), ExportFormat::Pdf);
    EXPECT_EQ(FormatOfName("a.svg"), ExportFormat::Svg);
    EXPECT_EQ(FormatOfName("a.plt"), ExportFormat::Plot);
    // Only an ending of the file name itself counts, not a dot in a directory's name.
    EXPECT_FALSE(FormatOfName("dir.pdf/plan"));
    EXPECT_FALSE(FormatOfName("plan.dwg"));
}

TEST(PrintPage, TheFitTurnsThePaperToTakeTheDrawingLargerAndCentresIt)
{
    PrintOptions options;
    // The fit area is the paper less 10 mm on each side, so A4 on its side offers 277 x 190. The
    // width decides: 277 / 400 = 0.6925, against 190 / 400 = 0.475 on upright paper.
    const PageLayout wide = LayOutPage(Box(0, 0, 400, 100), options);
    EXPECT_DOUBLE_EQ(wide.width, 297);
    EXPECT_DOUBLE_EQ(wide.height, 210);
    EXPECT_DOUBLE_EQ(wide.scale, 277.0 / 400);               // the width fills the area
    EXPECT_DOUBLE_EQ(wide.offsetX, 10);                       // from the left margin
    EXPECT_DOUBLE_EQ(wide.offsetY + wide.scale * 50, 105);   // the middle in the page's middle

    const PageLayout tall = LayOutPage(Box(-50, -300, 50, 100), options);
    EXPECT_DOUBLE_EQ(tall.width, 210);
    EXPECT_DOUBLE_EQ(tall.scale, 277.0 / 400);

    options.orientation = Orientation::Portrait;
    EXPECT_DOUBLE_EQ(LayOutPage(Box(0, 0, 400, 100), options).width, 210);
    options.paper = Paper::A3;
    options.orientation = Orientation::Fit;
    // A fixed scale replaces the fit: 100 x 40 units print as 50 x 20 mm, centred on the 420 x 297
    // sheet.
    options.unitsPerMm = 2;   // 1:2, two drawing units to a millimetre
    const PageLayout scaled = LayOutPage(Box(0, 0, 100, 40), options);
    EXPECT_DOUBLE_EQ(scaled.scale, 0.5);
    EXPECT_DOUBLE_EQ(scaled.width, 420);
    EXPECT_DOUBLE_EQ(scaled.offsetX + scaled.scale * 50, 210);
    EXPECT_DOUBLE_EQ(scaled.offsetY + scaled.scale * 20, 148.5);
}

TEST(PrintPage, EmptyLinesAndPointsGiveAFiniteLayout)
{
    PrintOptions options;
    // These have no extent in one or both directions, where a plain division of the area by the
    // extent would not be finite.
    for (const Bounds& b : {Bounds{}, Box(5, 5, 5, 5), Box(0, 7, 300, 7)}) {
        const PageLayout page = LayOutPage(b, options);
        EXPECT_TRUE(std::isfinite(page.scale) && page.scale > 0);
        EXPECT_TRUE(std::isfinite(page.offsetX) && std::isfinite(page.offsetY));
    }
    EXPECT_DOUBLE_EQ(LayOutPage(Box(0, 7, 300, 7), options).scale, 277.0 / 300);
    // The thumbnail keeps 8 pixels free on each side: 240 / 100 gives a scale of 2.4, and the
    // drawing's middle lands on 128.
    const PageLayout thumb = LayOutThumbnail(Box(0, 0, 100, 50), 256);
    EXPECT_DOUBLE_EQ(thumb.scale, (256 - 16) / 100.0);
    EXPECT_DOUBLE_EQ(thumb.offsetY + thumb.scale * 25, 128);
}

TEST(PrintPage, EveryPrintColourStandsOutOnWhiteAndWhitePrintsBlack)
{
    EXPECT_EQ(PrintColour(15), 0x000000u);
    EXPECT_EQ(ScreenColour(15), 0xFFFFFFu);
    for (int c = 0; c < 16; ++c) {
        // The contrast ratio against white, whose luminance of 1 gives the 1.05. Black reaches
        // 1.05 / 0.05 = 21, and the limit of 3 allows a luminance of up to 0.3.
        const double contrast = 1.05 / (Luminance(PrintColour(c)) + 0.05);
        EXPECT_GE(contrast, 3.0) << "colour " << c;
    }
}
