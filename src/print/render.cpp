// The one drawing code of prints: the stores drawn over a cairo context in page units, and
// the PDF, SVG and PNG surfaces it draws on, written into memory.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <zlib.h>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <string_view>
#include <thread>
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
constexpr int MostBands = 8;      // threads that draw a picture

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

// How records are handed to cairo: a vector surface takes one path per pen (a few dozen
// operations for a full drawing); a picture's band draws its records into its pixels
// itself (RasterBand), and would otherwise have each stroked on its own, as cairo's scan
// conversion of one path of thousands of crossing lines grows with their square.
enum class Batch { PerPen, PerRecord };

struct PageSegment {
    double x1, y1, x2, y2;
};
struct PageCircle {
    double cx, cy, r;
};
struct PenRun {
    int colour = 0;
    bool dashed = false;
    std::vector<PageSegment> segments;
};
// What a page shows, in page units, read from the stores once: the visible lines grouped by
// pen (colour and pattern, the pens in the order the stores first use them), the visible
// text strokes and circles, the footer's strokes.
struct PageContent {
    std::vector<PenRun> lines;
    std::vector<PageSegment> strokes;
    std::vector<PageCircle> circles;
    std::vector<PageSegment> footer;
};

struct PageMapping {
    const PageLayout& page;
    double X(float x) const { return page.offsetX + page.scale * x; }
    double Y(float y) const { return page.offsetY + page.scale * y; }
    PageSegment Segment(float x1, float y1, float x2, float y2) const { return {X(x1), Y(y1), X(x2), Y(y2)}; }
};

void CollectLines(const LineStore& ls, const PageMapping& m, PageContent& content)
{
    constexpr int Pens = 32;   // 16 colours, solid or dashed
    int runOfPen[Pens];
    std::fill(std::begin(runOfPen), std::end(runOfPen), -1);
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (ls.Layer[i] <= 0) {
            continue;
        }
        int colour = 0, pattern = 0;
        DecodePen(ls.Pen[i], colour, pattern);
        const bool dashed = pattern == DashedLineType;
        const int pen = (colour & 15) * 2 + (dashed ? 1 : 0);
        if (runOfPen[pen] < 0) {
            runOfPen[pen] = static_cast<int>(content.lines.size());
            content.lines.push_back({colour & 15, dashed, {}});
        }
        content.lines[runOfPen[pen]].segments.push_back(m.Segment(ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]));
    }
}

// The footer in the program's vector font, font units scaled to the footer's height.
void CollectFooter(Program& p, const PageLayout& page, const std::string& text, PageContent& content)
{
    const double unit = page.footerSize / 12.5;
    for (size_t q = 0; q < text.size(); ++q) {
        const int code = static_cast<unsigned char>(text[q]);
        bool atPoint = false;
        double lastX = 0, lastY = 0;
        for (const GlyphPoint& g : DecodeGlyph(ReadGlyphRecord(p, code))) {
            const double x = PageMarginMm + (g.x + CellPitch * static_cast<double>(q)) * unit;
            const double y = page.footerBaseline - g.y * 1.25 * unit;
            if (g.draws && atPoint) {
                content.footer.push_back({lastX, lastY, x, y});
            }
            lastX = x;
            lastY = y;
            atPoint = true;
        }
    }
}

std::string FooterText(Program& p, const PrintOptions& options)
{
    const std::string name = p.drawing.DrawingName.empty() ? std::string("UNTITLED") : p.drawing.DrawingName;
    return name + "   " + options.date;
}

PageContent CollectContent(Program& p, const PageLayout& page, const PrintOptions& options)
{
    PageContent content;
    const PageMapping m{page};
    CollectLines(p.lines, m, content);
    if (p.text.TextCount > 0) {
        const CurrentStrokes s(p);
        for (int i = 1; i <= s.count; ++i) {
            if (s.Layer[i] > 0) {
                content.strokes.push_back(m.Segment(s.X1[i], s.Y1[i], s.X2[i], s.Y2[i]));
            }
        }
    }
    const CircleTable& ct = p.circles;
    for (int c = 1; c <= ct.CircleCount; ++c) {
        if (ct.Layer[c] > 0) {
            content.circles.push_back({m.X(ct.CentreX[c]), m.Y(ct.CentreY[c]), page.scale * ct.Radius[c]});
        }
    }
    if (page.footer) {
        CollectFooter(p, page, FooterText(p, options), content);
    }
    return content;
}

// A band of a picture's rows that segments and circles are drawn into directly, in pixels:
// each segment a line of the pen's width with round ends, each circle a ring of that width,
// each pixel covered by how far its centre lies inside the edge (a pixel's width of soft
// edge, as cairo's antialiasing gives), laid over what is there. Cairo stroking each of
// thousands of records on its own costs about four times as much.
struct RasterBand {
    unsigned char* data;   // the whole picture's rows
    int width, top, bottom, stride;
    double pixelsPerUnit;

    static std::uint32_t Over(std::uint32_t px, std::uint32_t rgb, double cover)
    {
        const std::uint32_t a = static_cast<std::uint32_t>(cover * 255 + 0.5), keep = 255 - a;
        // Red and blue side by side in one word, then green: each a * new + keep * old,
        // rounded and divided by 255.
        std::uint32_t rb = (rgb & 0xFF00FF) * a + (px & 0xFF00FF) * keep + 0x800080;
        rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        std::uint32_t g = (rgb & 0xFF00) * a + (px & 0xFF00) * keep + 0x8000;
        g = ((g + ((g >> 8) & 0xFF00)) >> 8) & 0xFF00;
        return rb | g;
    }

    // The segment from (x1, y1) to (x2, y2) in pixels, half a line width wide on each side.
    // Along a row, a pixel's distance from the segment's line and its place along the
    // segment change by fixed steps: only the run of pixels near the line is visited, and
    // only those past an end measure their distance from that end.
    void Segment(double x1, double y1, double x2, double y2, double half, std::uint32_t rgb) const
    {
        const double edge = half + 0.5;   // where the soft edge fades to nothing
        const double most = std::min(1.0, 2.0 * half);   // a line thinner than a pixel is faint
        const int first = std::max(top, static_cast<int>(std::floor(std::min(y1, y2) - edge)));
        const int last = std::min(bottom - 1, static_cast<int>(std::ceil(std::max(y1, y2) + edge)));
        const double dx = x2 - x1, dy = y2 - y1;
        const double length = std::sqrt(dx * dx + dy * dy);
        // The unit normal (nx, ny) and unit direction (ux, uy); a point is its own segment.
        const double ux = length > 0 ? dx / length : 1.0, uy = length > 0 ? dy / length : 0.0;
        const double nx = -uy, ny = ux;
        const bool steep = std::abs(nx) > 1e-12;
        const double perX = steep ? 1.0 / nx : 0.0;
        const int boxLeft = std::max(0, static_cast<int>(std::floor(std::min(x1, x2) - edge)));
        const int boxRight = std::min(width - 1, static_cast<int>(std::ceil(std::max(x1, x2) + edge)));
        for (int y = first; y <= last; ++y) {
            const double cy = y + 0.5;
            // distance(x) = nx * (x + 0.5 - x1) + ny * (cy - y1); along(x) likewise with u.
            const double across0 = nx * (0.5 - x1) + ny * (cy - y1);
            const double along0 = ux * (0.5 - x1) + uy * (cy - y1);
            int left = boxLeft, right = boxRight;
            if (steep) {
                const double xa = (-edge - across0) * perX, xb = (edge - across0) * perX;
                left = std::max(left, static_cast<int>(std::floor(std::min(xa, xb))));
                right = std::min(right, static_cast<int>(std::ceil(std::max(xa, xb))));
            } else if (std::abs(across0) >= edge) {
                continue;
            }
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            // Within the row, in single precision: a pixel's coverage needs no more.
            const float fx = static_cast<float>(nx), fu = static_cast<float>(ux);
            const float fLength = static_cast<float>(length), fEdge = static_cast<float>(edge);
            const float fMost = static_cast<float>(most);
            float across = static_cast<float>(across0 + nx * left), along = static_cast<float>(along0 + ux * left);
            for (int x = left; x <= right; ++x, across += fx, along += fu) {
                const float past = std::max(0.0f, std::max(-along, along - fLength));
                const float distance = past > 0 ? std::sqrt(past * past + across * across) : std::abs(across);
                const float cover = std::min(fMost, fEdge - distance);
                if (cover <= 0) {
                    continue;
                }
                row[x] = cover >= 1 ? rgb : Over(row[x], rgb, cover);
            }
        }
    }

    // A circle's ring about (cx, cy) of radius r in pixels: on each row only the one or two
    // runs of pixels near the ring are visited.
    void Circle(double cx, double cy, double r, double half, std::uint32_t rgb) const
    {
        const double edge = half + 0.5;
        const double most = std::min(1.0, 2.0 * half);
        const double outer = r + edge, inner = r - edge;
        const int first = std::max(top, static_cast<int>(std::floor(cy - outer)));
        const int last = std::min(bottom - 1, static_cast<int>(std::ceil(cy + outer)));
        auto run = [&](std::uint32_t* row, double from, double to, double dy) {
            const int left = std::max(0, static_cast<int>(std::floor(from - 0.5)));
            const int right = std::min(width - 1, static_cast<int>(std::ceil(to - 0.5)));
            for (int x = left; x <= right; ++x) {
                const double dx = x + 0.5 - cx;
                const double cover = std::min(most, edge - std::abs(std::sqrt(dx * dx + dy * dy) - r));
                if (cover > 0) {
                    row[x] = cover >= 1 ? rgb : Over(row[x], rgb, cover);
                }
            }
        };
        for (int y = first; y <= last; ++y) {
            const double dy = y + 0.5 - cy;
            if (std::abs(dy) >= outer) {
                continue;
            }
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            const double reachOut = std::sqrt(outer * outer - dy * dy);
            if (inner > 0 && std::abs(dy) < inner) {
                const double reachIn = std::sqrt(inner * inner - dy * dy);
                run(row, cx - reachOut, cx - reachIn, dy);
                run(row, cx + reachIn, cx + reachOut, dy);
            } else {
                run(row, cx - reachOut, cx + reachOut, dy);
            }
        }
    }
};

// The content drawn over a cairo context in page units. A drawer of a band of the page
// (a picture's rows) leaves out what cannot touch it.
struct PageDrawer {
    cairo_t* cr;
    const PageLayout& page;
    Background background;
    Batch batch;
    double bandTop = -HUGE_VAL, bandBottom = HUGE_VAL;
    const RasterBand* raster = nullptr;   // a picture's band: records drawn into its pixels
    mutable std::uint32_t rgb = 0;

    bool Touches(double y1, double y2) const
    {
        const double reach = page.lineWidth;
        return std::fmax(y1, y2) + reach >= bandTop && std::fmin(y1, y2) - reach <= bandBottom;
    }
    void Pen(int colour, bool dashed) const
    {
        rgb = background == Background::White ? PrintColour(colour) : ScreenColour(colour);
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
        if (dashed) {
            const double dashes[2] = {page.dash, page.dash};
            cairo_set_dash(cr, dashes, 2, 0);
        } else {
            cairo_set_dash(cr, nullptr, 0, 0);
        }
    }
    void Record() const
    {
        if (batch == Batch::PerRecord) {
            cairo_stroke(cr);
        }
    }
    // A picture's band draws the segments into its pixels itself; a vector page gets paths.
    void Segments(const std::vector<PageSegment>& segments, bool dashed = false, double width = 0) const
    {
        if (raster != nullptr) {
            const double k = raster->pixelsPerUnit;
            const double half = 0.5 * k * (width > 0 ? width : page.lineWidth);
            cairo_surface_flush(cairo_get_target(cr));
            for (const PageSegment& s : segments) {
                if (!Touches(s.y1, s.y2)) {
                    continue;
                }
                if (!dashed) {
                    raster->Segment(k * s.x1, k * s.y1, k * s.x2, k * s.y2, half, rgb);
                    continue;
                }
                // Dashes and gaps of equal length from the segment's start, each dash with
                // round ends; only the dashes near the band are drawn.
                const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
                const double length = std::hypot(dx, dy);
                if (length <= 0) {
                    raster->Segment(k * s.x1, k * s.y1, k * s.x2, k * s.y2, half, rgb);
                    continue;
                }
                for (double on = 0; on < length; on += 2 * page.dash) {
                    const double a = on / length, b = std::min(length, on + page.dash) / length;
                    const double ya = s.y1 + a * dy, yb = s.y1 + b * dy;
                    if (Touches(ya, yb)) {
                        raster->Segment(k * (s.x1 + a * dx), k * ya, k * (s.x1 + b * dx), k * yb, half, rgb);
                    }
                }
            }
            cairo_surface_mark_dirty(cairo_get_target(cr));
            return;
        }
        for (const PageSegment& s : segments) {
            if (Touches(s.y1, s.y2)) {
                cairo_move_to(cr, s.x1, s.y1);
                cairo_line_to(cr, s.x2, s.y2);
                Record();
            }
        }
        cairo_stroke(cr);
    }
    void Circles(const std::vector<PageCircle>& circles) const
    {
        if (raster != nullptr) {
            const double k = raster->pixelsPerUnit;
            cairo_surface_flush(cairo_get_target(cr));
            for (const PageCircle& c : circles) {
                if (Touches(c.cy - c.r, c.cy + c.r)) {
                    raster->Circle(k * c.cx, k * c.cy, k * c.r, 0.5 * k * page.lineWidth, rgb);
                }
            }
            cairo_surface_mark_dirty(cairo_get_target(cr));
            return;
        }
        for (const PageCircle& c : circles) {
            if (Touches(c.cy - c.r, c.cy + c.r)) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, c.cx, c.cy, c.r, 0, 2 * std::numbers::pi);
                Record();
            }
        }
        cairo_stroke(cr);
    }
    void Draw(const PageContent& content) const
    {
        for (const PenRun& run : content.lines) {
            Pen(run.colour, run.dashed);
            Segments(run.segments, run.dashed);
        }
        Pen(StrokeColour, /*dashed=*/false);
        Segments(content.strokes);
        Circles(content.circles);
        cairo_save(cr);
        cairo_set_line_width(cr, page.lineWidth * 0.6);
        Segments(content.footer, /*dashed=*/false, page.lineWidth * 0.6);
        cairo_restore(cr);
    }
};

// Everything on one page, in page units; the background painted on a picture, and when black.
void DrawPage(cairo_t* cr, const PageContent& content, const PageLayout& page, const PrintOptions& options,
              Batch batch, double bandTop = -HUGE_VAL, double bandBottom = HUGE_VAL,
              const RasterBand* raster = nullptr)
{
    if (options.background == Background::Black || batch == Batch::PerRecord) {
        const double level = options.background == Background::Black ? 0.0 : 1.0;
        cairo_set_source_rgb(cr, level, level, level);
        cairo_paint(cr);
    }
    cairo_set_line_width(cr, page.lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    PageDrawer{cr, page, options.background, batch, bandTop, bandBottom, raster}.Draw(content);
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
    // A PDF page is measured in points; an SVG page in millimetres, its own unit, so that its
    // size says millimetres and its user units are the page's.
    const double unit = format == ExportFormat::Pdf ? PointsPerMm : 1.0;
    const double w = page.width * unit, h = page.height * unit;
    Surface surface(format == ExportFormat::Pdf ? cairo_pdf_surface_create_for_stream(Append, &out, w, h)
                                                : cairo_svg_surface_create_for_stream(Append, &out, w, h));
    if (format == ExportFormat::Svg) {
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_MM);
    } else {
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "PLANDOR");
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, FooterText(p, options).c_str());
    }
    Context cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), unit, unit);
    DrawPage(cr.get(), CollectContent(p, page, options), page, options, Batch::PerPen);
    return Finish(cr.get(), surface.get(), out, error);
}

// One band of a picture's rows, compressed: the PNG rows (a filter byte, then the pixels
// as differences from their left neighbours, which a page of paper turns into zeros) as raw
// deflate data that ends on a byte boundary, so that the bands follow one another in one
// zlib stream; the band's checksum is combined with the others'. Deflate matches only runs
// (Z_RLE): those zeros are nearly all there is to find, at a third of the time of level 1's
// search, for a file some 6 % larger.
struct CompressedBand {
    std::string bytes;
    uLong adler = 1;
    z_off_t length = 0;
    bool ok = false;
};

void CompressBand(const unsigned char* data, int width, int top, int bottom, int stride, bool last,
                  CompressedBand& band)
{
    z_stream z{};
    if (deflateInit2(&z, /*level=*/1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) {
        return;
    }
    std::vector<unsigned char> row(1 + static_cast<size_t>(width) * 3);
    std::vector<unsigned char> out(1 << 16);
    bool ok = true;
    for (int y = top; y < bottom && ok; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        row[0] = 1;   // Sub
        std::uint32_t left = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t px = pixels[x];
            row[1 + 3 * x] = static_cast<unsigned char>((px >> 16) - (left >> 16));
            row[2 + 3 * x] = static_cast<unsigned char>((px >> 8) - (left >> 8));
            row[3 + 3 * x] = static_cast<unsigned char>(px - left);
            left = px;
        }
        band.adler = adler32(band.adler, row.data(), static_cast<uInt>(row.size()));
        band.length += static_cast<z_off_t>(row.size());
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 < bottom ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            const int status = deflate(&z, flush);
            ok = status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR;
            band.bytes.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (ok && z.avail_out == 0);
    }
    deflateEnd(&z);
    band.ok = ok;
}

void AppendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// A chunk: its length, type, body (the pieces one after another) and checksum.
void AppendChunk(std::string& out, const char* type, std::initializer_list<std::string_view> body)
{
    size_t length = 0;
    for (std::string_view piece : body) {
        length += piece.size();
    }
    AppendBigEndian(out, static_cast<std::uint32_t>(length));
    out.append(type, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    for (std::string_view piece : body) {
        if (piece.empty()) {
            continue;   // zlib takes a null buffer for "start a checksum"
        }
        out.append(piece);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
    }
    AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The page's rows in bands, one thread each, over one picture: a record is drawn by every
// band it touches, each band only into its own rows; each thread then
// compresses its rows. The threads only read the content, taken from the stores before.
std::string DrawAndEncode(const PageContent& content, unsigned char* data, int width, int height, int stride,
                          const PageLayout& page, const PrintOptions& options, double pixelsPerUnit)
{
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MostBands);
    const int rows = (height + bands - 1) / bands;
    std::vector<CompressedBand> compressed((height + rows - 1) / rows);
    auto work = [&](int k) {
        const int top = k * rows;
        const int bottom = std::min(height, top + rows);
        {
            Surface band(cairo_image_surface_create_for_data(data + static_cast<size_t>(top) * stride,
                                                             CAIRO_FORMAT_RGB24, width, bottom - top, stride));
            Context cr(cairo_create(band.get()));
            cairo_translate(cr.get(), 0, -top);
            cairo_scale(cr.get(), pixelsPerUnit, pixelsPerUnit);
            const RasterBand raster{data, width, top, bottom, stride, pixelsPerUnit};
            DrawPage(cr.get(), content, page, options, Batch::PerRecord, top / pixelsPerUnit, bottom / pixelsPerUnit,
                     &raster);
            cairo_surface_flush(band.get());
        }
        CompressBand(data, width, top, bottom, stride, bottom == height, compressed[k]);
    };
    std::vector<std::thread> threads;
    for (int k = 1; k < static_cast<int>(compressed.size()); ++k) {
        threads.emplace_back(work, k);
    }
    work(0);
    for (std::thread& t : threads) {
        t.join();
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);   // 8 bits, RGB, deflate, filters, not interlaced
    size_t size = 64;
    for (const CompressedBand& band : compressed) {
        size += band.bytes.size() + 12;
    }
    png.reserve(size);
    AppendChunk(png, "IHDR", {header});
    uLong adler = 1;
    for (size_t k = 0; k < compressed.size(); ++k) {
        const CompressedBand& band = compressed[k];
        if (!band.ok) {
            return {};
        }
        adler = k == 0 ? band.adler : adler32_combine(adler, band.adler, band.length);
        std::string trailer;
        if (k + 1 == compressed.size()) {
            AppendBigEndian(trailer, static_cast<std::uint32_t>(adler));
        }
        AppendChunk(png, "IDAT", {k == 0 ? std::string_view("\x78\x01", 2) : std::string_view(), band.bytes, trailer});
    }
    AppendChunk(png, "IEND", {});
    return png;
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
    cairo_surface_flush(surface.get());
    std::string png = DrawAndEncode(CollectContent(p, page, options), cairo_image_surface_get_data(surface.get()),
                                    width, height, cairo_image_surface_get_stride(surface.get()), page, options,
                                    pixelsPerUnit);
    cairo_surface_mark_dirty(surface.get());
    if (png.empty()) {
        error = "cannot encode the picture";
    }
    return png;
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
