// DXF texts of any bytes through the reader: whatever it gives back is finite, coloured with
// a screen colour and on a layer the stores can hold, texts only of characters the font draws; a file it reads is then imported into
// a fresh program, as DR does, and the stores keep their rules.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "files/dxf_read.h"
#include "files/files.h"
#include "fuzz_support.h"
#include "text/text.h"

namespace {

// The braced list lets one call test a whole shape, and NaN and both infinities fail alike; what
// ends the failure message.
void CheckFinite(std::initializer_list<float> values, const char* what)
{
    for (float v : values) {
        if (!std::isfinite(v)) {
            fuzzing::Fail(std::string("a value that is not finite in ") + what);
        }
    }
}

// Both ends are allowed, and so are zero and the negative numbers down to -99.
void CheckLayer(int layer)
{
    if (layer < -99 || layer > 99) {
        fuzzing::Fail("layer " + std::to_string(layer) + " out of range");
    }
}

// Colour 0 is refused here, so 1 is the lowest that passes.
void CheckColour(int colour)
{
    if (colour < 1 || colour > 15) {
        fuzzing::Fail("colour " + std::to_string(colour) + " out of range");
    }
}

// Runs only on bytes that ReadDxfText has just accepted, so a false from ImportDxf means the two
// disagree about the same file.
void Import(std::string_view bytes)
{
    fuzzing::Scratch().Empty();
    fuzzing::Scratch().Write("IN.DXF", bytes);
    // The host is declared before the platform and the program built on it, so it is destroyed
    // after both.
    fuzzing::QuietHost host;
    auto sys = std::make_unique<Platform>(host);
    sys->workDir = fuzzing::Scratch().path;
    auto p = std::make_unique<Program>(*sys);
    try {
        if (!ImportDxf(*p, "IN.DXF")) {
            fuzzing::Fail("a file the reader took was refused");
        }
        fuzzing::CheckDump(*p);
    } catch (const RunEnded&) {
        // An import has to finish without asking for a key, so a run ended from inside it counts
        // as a failure.
        fuzzing::Fail("the import waited for input");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const DxfContent read = ReadDxfText(std::string_view(reinterpret_cast<const char*>(data), size));
    // Any status but Read must come with all five lists empty, which leaves the loops below
    // nothing to visit.
    if (read.status != DxfStatus::Read &&
        !(read.segments.empty() && read.circles.empty() && read.arcs.empty() && read.texts.empty() &&
          read.fills.empty())) {
        fuzzing::Fail("a refused file gave geometry");
    }
    for (const DxfSegment& s : read.segments) {
        CheckFinite({s.x1, s.y1, s.x2, s.y2}, "a segment");
        CheckColour(s.colour);
        CheckLayer(s.layer);
    }
    for (const DxfRound& c : read.circles) {
        CheckFinite({c.cx, c.cy, c.radius}, "a circle");
        CheckLayer(c.layer);
    }
    for (const DxfArc& a : read.arcs) {
        CheckFinite({a.cx, a.cy, a.radius, a.startAngle, a.sweep}, "an arc");
        CheckColour(a.colour);
        CheckLayer(a.layer);
    }
    for (const DxfText& t : read.texts) {
        CheckFinite({t.x, t.y, t.height, t.angle, t.width}, "a text");
        CheckLayer(t.layer);
        for (const char c : t.text) {
            // Without the cast, a byte above 127 would turn negative where char is signed: 155
            // would become -101 and miss any glyph range that holds it.
            const int code = static_cast<unsigned char>(c);
            const bool own = (code >= FirstExtraGlyph && code <= LastExtraGlyph) ||
                             (code >= FirstMarkGlyph && code <= LastMarkGlyph);
            if ((code < 32 || code > 126) && !own) {
                fuzzing::Fail("a text character the font does not draw");
            }
        }
    }
    for (const DxfFill& f : read.fills) {
        CheckColour(f.colour);
        CheckLayer(f.layer);
        for (const std::vector<DxfPoint>& loop : f.loops) {
            for (const DxfPoint& q : loop) {
                // Narrowing to float makes this stricter than a test of the double: 1e39 is finite
                // as a double but becomes infinite as an IEEE float, so it fails.
                CheckFinite({static_cast<float>(q.x), static_cast<float>(q.y)}, "a fill");
            }
        }
        for (const DxfPatternLine& line : f.pattern) {
            CheckFinite({static_cast<float>(line.base.x), static_cast<float>(line.base.y),
                         static_cast<float>(line.along.x), static_cast<float>(line.along.y),
                         static_cast<float>(line.offset.x), static_cast<float>(line.offset.y)},
                        "a fill pattern");
            // The number of dashes varies, so each is tested by itself; a line without dashes
            // passes.
            for (double d : line.dashes) {
                CheckFinite({static_cast<float>(d)}, "a fill pattern's dashes");
            }
        }
    }
    if (read.status == DxfStatus::Read) {
        // The import gets the raw bytes, not the content checked above, so it goes through the
        // file path from the start.
        Import(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    return 0;
}
