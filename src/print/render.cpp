// The one drawing code of prints: the stores drawn over a cairo context in page units, and
// the PDF, SVG and PNG surfaces it draws on, written into memory.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "print/print.h"
#include "program.h"
#include "store/attributes.h"
#include "store/store.h"
#include "text/text.h"

namespace {

constexpr int StrokeColour = 7;   // text strokes and circles, as on the screen
constexpr double PointsPerMm = 72.0 / 25.4;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct Ink {
    Background background = Background::White;

    void Use(cairo_t* cr, int colour) const
    {
        const std::uint32_t rgb = background == Background::White ? PrintColour(colour) : ScreenColour(colour);
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    }
};

// How records are handed to cairo: a vector surface takes one path per pen (a few dozen
// operations for a full drawing); a picture is faster with each record stroked on its own,
// as its scan conversion then covers only the record's own box.
enum class Batch { PerPen, PerRecord };

// The drawing's records in page units. Lines go out grouped by pen (colour and pattern),
// the pens in the order the stores first use them.
struct PageDrawer {
    cairo_t* cr;
    const PageLayout& page;
    Ink ink;
    Batch batch;

    void Record() const
    {
        if (batch == Batch::PerRecord) {
            cairo_stroke(cr);
        }
    }

    double X(float x) const { return page.offsetX + page.scale * x; }
    double Y(float y) const { return page.offsetY + page.scale * y; }

    void Pen(int colour, int pattern) const
    {
        ink.Use(cr, colour);
        if (pattern == DashedLineType) {
            const double dashes[2] = {page.dash, page.dash};
            cairo_set_dash(cr, dashes, 2, 0);
        } else {
            cairo_set_dash(cr, nullptr, 0, 0);
        }
    }
    void Segment(float x1, float y1, float x2, float y2) const
    {
        cairo_move_to(cr, X(x1), Y(y1));
        cairo_line_to(cr, X(x2), Y(y2));
    }

    void Lines(const LineStore& ls) const
    {
        constexpr int Pens = 32;   // 16 colours, solid or dashed
        std::vector<int> slots[Pens];
        int order[Pens];
        int used = 0;
        for (int i = 1; i <= ls.LineCount; ++i) {
            if (ls.Layer[i] <= 0) {
                continue;
            }
            int colour = 0, pattern = 0;
            DecodePen(ls.Pen[i], colour, pattern);
            const int pen = (colour & 15) * 2 + (pattern == DashedLineType ? 1 : 0);
            if (slots[pen].empty()) {
                order[used++] = pen;
            }
            slots[pen].push_back(i);
        }
        for (int k = 0; k < used; ++k) {
            const int pen = order[k];
            Pen(pen / 2, pen % 2 == 1 ? DashedLineType : 0);
            for (const int i : slots[pen]) {
                Segment(ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]);
                Record();
            }
            cairo_stroke(cr);
        }
    }

    void Strokes(Program& p) const
    {
        if (p.text.TextCount < 1) {
            return;
        }
        const CurrentStrokes s(p);
        Pen(StrokeColour, 0);
        for (int i = 1; i <= s.count; ++i) {
            if (s.Layer[i] > 0) {
                Segment(s.X1[i], s.Y1[i], s.X2[i], s.Y2[i]);
                Record();
            }
        }
        cairo_stroke(cr);
    }

    void Circles(const CircleTable& ct) const
    {
        Pen(StrokeColour, 0);
        for (int c = 1; c <= ct.CircleCount; ++c) {
            if (ct.Layer[c] > 0) {
                const double cx = X(ct.CentreX[c]), cy = Y(ct.CentreY[c]);
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, page.scale * ct.Radius[c], 0, 2 * std::numbers::pi);
                Record();
            }
        }
        cairo_stroke(cr);
    }

    // The footer in the program's vector font, font units scaled to the footer's height.
    void Footer(Program& p, const std::string& text) const
    {
        const double unit = page.footerSize / 12.5;
        const double left = PageMarginMm;
        Pen(StrokeColour, 0);
        cairo_save(cr);
        cairo_set_line_width(cr, page.lineWidth * 0.6);
        for (size_t q = 0; q < text.size(); ++q) {
            const int code = static_cast<unsigned char>(text[q]);
            bool atPoint = false;
            for (const GlyphPoint& g : DecodeGlyph(ReadGlyphRecord(p, code))) {
                const double x = left + (g.x + CellPitch * static_cast<double>(q)) * unit;
                const double y = page.footerBaseline - g.y * 1.25 * unit;
                if (g.draws && atPoint) {
                    cairo_line_to(cr, x, y);
                } else {
                    cairo_move_to(cr, x, y);
                }
                atPoint = true;
            }
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
};

std::string FooterText(Program& p, const PrintOptions& options)
{
    const std::string name = p.drawing.DrawingName.empty() ? std::string("UNTITLED") : p.drawing.DrawingName;
    return name + "   " + options.date;
}

// Everything on one page, in page units; the background painted on a picture, and when black.
void DrawPage(Program& p, cairo_t* cr, const PageLayout& page, const PrintOptions& options, Batch batch)
{
    if (options.background == Background::Black || batch == Batch::PerRecord) {
        const double level = options.background == Background::Black ? 0.0 : 1.0;
        cairo_set_source_rgb(cr, level, level, level);
        cairo_paint(cr);
    }
    cairo_set_line_width(cr, page.lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    PageDrawer drawer{cr, page, Ink{options.background}, batch};
    drawer.Lines(p.lines);
    drawer.Strokes(p);
    drawer.Circles(p.circles);
    if (page.footer) {
        drawer.Footer(p, FooterText(p, options));
    }
}

std::string Finish(cairo_t* cr, cairo_surface_t* surface, std::string& out, std::string& error)
{
    cairo_show_page(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS || cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot draw the page: ") + cairo_status_to_string(status);
        return {};
    }
    return std::move(out);
}

std::string RenderVector(Program& p, ExportFormat format, const PageLayout& page, const PrintOptions& options,
                         std::string& error)
{
    std::string out;
    const double w = page.width * PointsPerMm, h = page.height * PointsPerMm;
    Surface surface(format == ExportFormat::Pdf ? cairo_pdf_surface_create_for_stream(Append, &out, w, h)
                                                : cairo_svg_surface_create_for_stream(Append, &out, w, h));
    if (format == ExportFormat::Svg) {
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_MM);
    } else {
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "PLANDOR");
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, FooterText(p, options).c_str());
    }
    Context cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), PointsPerMm, PointsPerMm);
    DrawPage(p, cr.get(), page, options, Batch::PerPen);
    return Finish(cr.get(), surface.get(), out, error);
}

std::string RenderPng(Program& p, const PageLayout& page, const PrintOptions& options, double pixelsPerUnit,
                      std::string& error)
{
    const int width = static_cast<int>(std::lround(page.width * pixelsPerUnit));
    const int height = static_cast<int>(std::lround(page.height * pixelsPerUnit));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot make a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return {};
    }
    Context cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), pixelsPerUnit, pixelsPerUnit);
    DrawPage(p, cr.get(), page, options, Batch::PerRecord);
    cairo_surface_flush(surface.get());
    std::string out;
    if (cairo_surface_write_to_png_stream(surface.get(), Append, &out) != CAIRO_STATUS_SUCCESS) {
        error = "cannot encode the picture";
        return {};
    }
    return out;
}

}  // namespace

std::string RenderDrawing(Program& p, ExportFormat format, const PrintOptions& options, std::string& error)
{
    const PageLayout page = LayOutPage(VisibleExtents(p), options);
    if (format == ExportFormat::Png) {
        return RenderPng(p, page, options, options.pngWidth / page.width, error);
    }
    return RenderVector(p, format, page, options, error);
}

std::string RenderThumbnail(Program& p, int size, std::string& error)
{
    const PageLayout page = LayOutThumbnail(VisibleExtents(p), size);
    PrintOptions options;
    options.footer = false;
    return RenderPng(p, page, options, 1.0, error);
}
