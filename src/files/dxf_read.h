// Reading DXF files written by other drafting programs (ASCII form, release 12 and later)
// into plain geometry in this program's drawing units, y downwards. The file is read as a
// stream, twice: once to check that it is whole, once for the geometry, which goes to a sink
// as it is found, so that memory stays bounded whatever the file's size.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "files/dxf_parts.h"

// Everything the reader found. Colours are screen colours (1..15), dashed means the pattern
// of the dashed line type, layer is this program's layer number and negative for a layer that
// was off or frozen (a hidden record).
struct DxfSegment {
    float x1, y1, x2, y2;
    int colour;
    bool dashed;
    int layer;
};
struct DxfRound {
    float cx, cy, radius;
    int layer;
};
// An arc from startAngle counter-clockwise (as the user sees it) by sweep degrees.
struct DxfArc {
    float cx, cy, radius;
    float startAngle, sweep;
    int colour;
    bool dashed;
    int layer;
};
// One line of text at the left end of its baseline where the ink of the first character
// starts; height is the height of a capital, width the width factor. The text holds only
// characters the vector font draws (32..126, its own records and marks, see FontCharacters).
struct DxfText {
    float x, y, height, angle;
    float width = 1.0f;
    std::string text;
    int layer;
};

// An area the file fills (a SOLID, a TRACE, a HATCH of solid fill or of a pattern): its
// outline loops in drawing units, y downwards, of the points its outline segments join, arcs
// by their chords; the area inside them by the even-odd rule is filled, or holds the lines of
// the pattern when there is one. Kind is the DXF name of the entity.
struct DxfFill {
    std::vector<std::vector<DxfPoint>> loops;
    int colour;
    int layer;
    std::string kind;
    std::vector<DxfPatternLine> pattern;
};

enum class DxfStatus {
    Read,       // the file was read to its end
    Binary,     // the binary form, which this reader does not take
    Damaged,    // a group code that is no number, a value missing, or no end of file
    Stopped,    // the sink asked to stop (Esc, the end of the run)
};

// What a read could not keep: the kinds of entity it does not draw, by their DXF names with
// their counts, and the records it skipped (a value longer than a line of a DXF can be, an
// insert nested deeper than eight, an entity or block beyond the reader's memory, entities
// placed from blocks beyond a million), and by kind the fills whose areas it did not give
// (beyond the memory it keeps for fills) and the patterns it did not give (the same, a
// pattern by its name only, or values beyond the drawing's limit).
struct DxfReport {
    DxfStatus status = DxfStatus::Read;
    std::map<std::string, long> leftOut;
    std::map<std::string, long> fillsLeftOut;
    std::map<std::string, long> patternsLeftOut;
    long skipped = 0;
};

// Where the geometry goes. Begin is called once the file is known to be whole, before the
// first entity; KeepReading after every stretch of reading (a quarter of a megabyte of the
// file, or 256 placed entities): false stops the read. Fill comes after the outline of the
// area it fills has gone to Segment and Arc.
class DxfSink {
public:
    virtual ~DxfSink() = default;
    virtual void Begin() {}
    virtual void Segment(const DxfSegment& s) = 0;
    virtual void Circle(const DxfRound& c) = 0;
    virtual void Arc(const DxfArc& a) = 0;
    virtual void Text(const DxfText& t) = 0;
    virtual void Fill(const DxfFill& f) { (void)f; }
    virtual bool KeepReading() { return true; }
};

// The bytes of a file, from its start; Rewind starts again (false when it cannot).
class DxfInput {
public:
    virtual ~DxfInput() = default;
    virtual std::size_t Read(char* to, std::size_t most) = 0;  // 0 at the end
    virtual bool Rewind() = 0;
};

// A file's bytes already in memory (which must outlive the input).
class DxfMemoryInput : public DxfInput {
public:
    explicit DxfMemoryInput(std::string_view text) : text_(text) {}
    std::size_t Read(char* to, std::size_t most) override;
    bool Rewind() override
    {
        at_ = 0;
        return true;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Reads the file into the sink. Lines, circles, arcs, light-weight and old-style polylines
// (bulges become arcs, polyface and polygon meshes their edges), ellipses and splines as
// chords, hatches as their boundaries, points as zero-length segments, solids, traces and
// 3-D faces as outlines (solids, traces and hatches of solid fill also as the areas they
// fill, hatches of a pattern also with the lines of the pattern they carry), TEXT, MTEXT and attributes, INSERTs and MINSERT grids of blocks
// (their contents placed by the insert's point, scale and rotation) and dimensions by their
// block are taken; other kinds are counted in the report. Layer names of the form "N" and
// "N-HIDDEN" (1 <= N <= 99) keep their numbers; other names take the next free numbers up to
// 99, and later ones share layer 99. Values that are not finite or lie beyond the drawing's
// limit (FitsDrawing) are skipped with their entity. Nothing reaches the sink from a file
// that is not whole.
DxfReport ReadDxf(DxfInput& in, DxfSink& sink);

// The whole read kept in memory: for tests and the fuzz target.
struct DxfContent {
    DxfStatus status = DxfStatus::Read;
    DxfReport report;
    std::vector<DxfSegment> segments;
    std::vector<DxfRound> circles;
    std::vector<DxfArc> arcs;
    std::vector<DxfText> texts;
    std::vector<DxfFill> fills;
};
DxfContent ReadDxfText(std::string_view text);

// "Left out: 12 HATCH, 3 IMAGE" for the kinds a report counts, then the fills not drawn as
// "fill of 3 HATCH" and the patterns as "pattern of 4 HATCH"; "" when it counts none.
std::string LeftOutText(const std::map<std::string, long>& leftOut,
                        const std::map<std::string, long>& fillsLeftOut = {},
                        const std::map<std::string, long>& patternsLeftOut = {});

// The screen colour nearest to a DXF colour index (1..255), never black.
int ScreenColourOfIndex(int index);
// The screen colour nearest to a true colour (0xRRGGBB), never black.
int ScreenColourOfRgb(long rgb);
