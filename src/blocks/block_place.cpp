// BP, BU and BA: a block placed at a point with the block angle, a block unloaded, the angle.
#include "blocks/blocks.h"
#include "draw/draw.h"
#include "files/files.h"
#include "frame/locate_point.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr int AngleColour = 2;

// The chosen name, or nothing when the picker was left (Esc or Exit).
std::optional<std::string> ChooseBlock(Program& p)
{
    const PickedName picked = PickFile(p, ListsBlocks);
    if (picked.end != PickEnd::Chosen) {
        return std::nullopt;
    }
    return picked.name;
}

// "Locate placement " with the block angle shown below it; the point in drawing units, or
// nothing on Esc. A typed point is relative to the last point located.
std::optional<WorldPoint> LocatePlacement(Program& p)
{
    const std::string angle = "Current Block angle = " + FormatNumber(p.blocks.BlockAngle);
    const std::string prompt = "Locate placement ";
    PromptMessage(p, angle, AngleColour, PromptRow::Setting);
    PromptMessage(p, prompt, Colour::Yellow);
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    const std::optional<ScreenPoint> at = LocatePoint(p, "Locate placement");
    PromptMessage(p, prompt, Colour::Black);
    PromptMessage(p, angle, Colour::Black, PromptRow::Setting);
    if (!at) {
        return std::nullopt;
    }
    return WorldPoint{ToDrawingX(p.view, at->x), ToDrawingY(p.view, at->y)};
}

}  // namespace

// An angle of 0 leaves the translated ends exactly where they are.
int PlaceBlockLines(Program& p, int k, WorldPoint at, float degrees)
{
    LineStore& ls = p.lines;
    const Block block = p.blocks.blocks[static_cast<std::size_t>(k - 1)];
    const float layer = static_cast<float>(p.current.CurrentLayer);
    const HiddenPointer hidden(p.sys);
    const WriteModeScope replace(p.sys, WriteReplace);
    const ViewportScope drawingArea(p.sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
    int placed = 0;
    for (int i = block.bottom; i <= block.top; ++i) {
        WorldPoint a{ls.X1[i] + at.x, ls.Y1[i] + at.y};
        WorldPoint b{ls.X2[i] + at.x, ls.Y2[i] + at.y};
        if (degrees != 0.0f) {
            a = RotatePoint(at.x, at.y, a.x, a.y, degrees);
            b = RotatePoint(at.x, at.y, b.x, b.y, degrees);
        }
        if (!AllFitDrawing({a.x, a.y, b.x, b.y})) {
            continue;
        }
        if (!AddLine(p, a.x, a.y, b.x, b.y, ls.Pen[i], layer)) {
            break;
        }
        placed += 1;
        DrawLineInOwnPen(p, ls.LineCount);
    }
    return placed;
}

Outcome PlaceBlock(Program& p, const std::string& name)
{
    const std::optional<WorldPoint> at = LocatePlacement(p);
    if (!at) {
        return Outcome::Cancelled;
    }
    const int k = FindBlock(p, name);
    if (k == 0) {
        RefusalBeep(p.sys);
        return Outcome::Done;
    }
    PlaceBlockLines(p, k, *at, p.blocks.BlockAngle);
    DrawUsageStatus(p);
    return Outcome::Done;
}

Outcome UnloadBlock(Program& p, const std::string& name)
{
    const int k = FindBlock(p, name);
    if (k == 0) {
        RefusalBeep(p.sys);
        return Outcome::Done;
    }
    RemoveBlock(p, k);
    DrawUsageStatus(p);
    return Outcome::Done;
}

Outcome Cmd_BP(Program& p)
{
    const std::optional<std::string> name = ChooseBlock(p);
    return name ? PlaceBlock(p, *name) : Outcome::Cancelled;
}

Outcome Cmd_BU(Program& p)
{
    const std::optional<std::string> name = ChooseBlock(p);
    return name ? UnloadBlock(p, *name) : Outcome::Cancelled;
}

// A typed angle the drawing cannot keep leaves the angle as it was.
Outcome Cmd_BA(Program& p)
{
    const std::optional<double> angle = AskValue(p, "Input block angle ");
    if (!angle) {
        return Outcome::Cancelled;
    }
    if (FitsDrawing(*angle)) {
        p.blocks.BlockAngle = static_cast<float>(*angle);
    }
    return Outcome::Done;
}
