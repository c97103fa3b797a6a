// BC: a new block from what lies inside a window, relative to a reference point.
#include <vector>

#include "blocks/blocks.h"
#include "frame/prompt_input.h"
#include "numbers.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr std::size_t LongestName = 8;
constexpr float StrokePen = 7.0f;

bool IsBlockNameLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The four values of a copied line, relative to r; nothing when one does not fit the drawing.
std::optional<BlockLine> Relative(float pen, float x1, float y1, float x2, float y2, WorldPoint r)
{
    const BlockLine line{pen, x1 - r.x, y1 - r.y, x2 - r.x, y2 - r.y};
    if (!AllFitDrawing({line.x1, line.y1, line.x2, line.y2})) {
        return std::nullopt;
    }
    return line;
}

// The strokes inside, taken out of wherever the store keeps them before anything is written
// into the line arrays (in expanded-memory mode the strokes stand in those arrays meanwhile).
std::vector<BlockLine> StrokesInside(Program& p, const Window& w, WorldPoint r)
{
    std::vector<BlockLine> inside;
    if (p.text.TextCount < 1) {
        return inside;
    }
    const CurrentStrokes s(p);
    for (int i = 1; i <= s.count; ++i) {
        if (LineInside(w, InsideTest::Strict, s.X1[i], s.Y1[i], s.X2[i], s.Y2[i], s.Layer[i])) {
            if (const std::optional<BlockLine> line = Relative(StrokePen, s.X1[i], s.Y1[i], s.X2[i], s.Y2[i], r)) {
                inside.push_back(*line);
            }
        }
    }
    return inside;
}

// "Input block name "; nothing on Esc. Lower case is raised, as in file names.
std::optional<std::string> AskBlockName(Program& p)
{
    PromptAnswer answer;
    answer.question = "Input block name ";
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    if (answer.cancelled) {
        return std::nullopt;
    }
    return UpperCase(answer.typed);
}

}  // namespace

BlockName CheckBlockName(std::string_view name)
{
    if (name.empty()) {
        return BlockName::Empty;
    }
    if (name.size() > LongestName) {
        return BlockName::TooLong;
    }
    for (char c : name) {
        if (!IsBlockNameLetter(c)) {
            return BlockName::IllegalLetter;
        }
    }
    return BlockName::Accepted;
}

bool CreateBlock(Program& p, const std::string& name, const Window& w, WorldPoint r)
{
    const std::vector<BlockLine> strokes = StrokesInside(p, w, r);
    OpenBlock(p, name);
    LineStore& ls = p.lines;
    const int present = ls.LineCount;
    for (int i = 1; i <= present; ++i) {
        if (!LineInside(w, InsideTest::Strict, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i])) {
            continue;
        }
        const std::optional<BlockLine> line = Relative(ls.Pen[i], ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], r);
        if (line && !AppendBlockLine(p, line->pen, line->x1, line->y1, line->x2, line->y2)) {
            return false;
        }
    }
    for (const BlockLine& line : strokes) {
        if (!AppendBlockLine(p, line.pen, line.x1, line.y1, line.x2, line.y2)) {
            return false;
        }
    }
    return true;
}

// The directory is checked first, before the user gives the window: with 20 blocks there is
// no room for another.
Outcome Cmd_BC(Program& p)
{
    if (p.lines.BlocksLoaded >= MostBlocks) {
        RefuseBlockStep(p, TooManyComponents, 2);
        return Outcome::Cancelled;
    }
    const std::optional<LocatedWindow> located = LocateWindow(p);
    if (!located) {
        return Outcome::Cancelled;
    }
    const WindowOutline outline(p, *located);
    const std::optional<WorldPoint> r = LocateReferencePoint(p);
    const std::optional<std::string> name = r ? AskBlockName(p) : std::nullopt;
    if (!name) {
        return Outcome::Cancelled;
    }
    switch (CheckBlockName(*name)) {
    case BlockName::TooLong:
        RefuseBlockStep(p, "Only 8 letters allowed in name", 4);
        return Outcome::Cancelled;
    case BlockName::IllegalLetter:
        RefuseBlockStep(p, "Illegal letter (use A-Z 0-9)", 4);
        return Outcome::Cancelled;
    case BlockName::Empty:
        return Outcome::Cancelled;
    case BlockName::Accepted:
        break;
    }
    if (FindBlock(p, *name) != 0) {
        RefusalBeep(p.sys);
        return Outcome::Cancelled;
    }
    if (!CreateBlock(p, *name, located->window, *r)) {
        RefusalBeep(p.sys);
    }
    DrawUsageStatus(p);
    return Outcome::Done;
}
