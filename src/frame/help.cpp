// The help: one reference made from the menus and the command table, paged over the whole
// screen with F1 (the screen kept and put back exactly), or written out as text.
#include "frame/help.h"

#include <algorithm>
#include <string_view>

#include "frame/commands.h"
#include "frame/frame.h"
#include "frame/prompt_line.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"

namespace {

// With the two-blank indent and the four columns of the code, labels start at column 6 and names
// at column 18. A label of 12 or more characters leaves no gap before the name.
constexpr int LabelWidth = 12;       // the label column of a code's line
// Rows are 8 pixels apart, so the last of the 56 starts at 16 + 8 * 55 = 456 and one blank row
// remains above FooterY. A 58th line would land on the footer, at 472.
constexpr int PageLines = 56;        // reference lines on one screen page
constexpr int FirstLineY = 16;       // below the title row and a blank row
constexpr int FooterY = 472;         // the last text row of the screen
constexpr int HeadingColour = 14, EntryColour = 7, CodeColour = 15, TitleColour = 15;

// Text already at or over the width comes back uncut, so it pushes the columns after it to the
// right.
std::string Padded(std::string_view text, std::size_t width)
{
    std::string out(text);
    if (out.size() < width) {
        out.append(width - out.size(), ' ');
    }
    return out;
}

// What the command line does not say about a code: the names its body shows itself, and the
// other ways to run it.
struct CodeNote {
    std::string_view code, note;
};
// CodeLine matches the code exactly, and a note found here replaces the command table's name in
// the line instead of adding to it.
constexpr CodeNote CodeNotes[] = {
    {"S=", "Snap Parallel"},
    {"S+", "Snap Perpendicular"},
    {"NP", "Nearest Point, also the right button"},
    {"UN", "Undo, also Ctrl+Z"},
    {"UR", "Redo, also Ctrl+Y"},
    {"MS", "from a side-menu row: another side menu"},
    {"MF", "Menu Flip: the side menu at the right on and off"},
};

// "  RE  Rectangl    Rectangle": the code, its label and the name the command line shows.
std::string CodeLine(std::string_view code, std::string_view label)
{
    std::string line = "  " + Padded(code, 4) + Padded(label, LabelWidth);
    const auto note = std::find_if(std::begin(CodeNotes), std::end(CodeNotes),
                                   [&](const CodeNote& n) { return n.code == code; });
    if (note != std::end(CodeNotes)) {
        line += note->note;
    } else if (const CommandRow* row = FindRow(code); row != nullptr) {
        std::string_view name = row->name;
        // RunCommandRow appends the name directly to the code on the command line, where a leading
        // '-' separates the two. Here the columns do that, so the dash goes.
        if (!name.empty() && name[0] == '-') {
            name.remove_prefix(1);
        }
        // A name that only repeats the label is left out. The comparison comes after the dash is
        // removed, so "-Move" beside the label "Move" adds nothing.
        if (name != label) {
            line += name;
        }
    }
    // When neither a note nor a name follows, the label's padding would be left at the end of the
    // line.
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

bool InSomeMenu(const std::vector<MenuListing>& menus, std::string_view code)
{
    return std::any_of(menus.begin(), menus.end(), [&](const MenuListing& menu) {
        return std::any_of(menu.rows.begin(), menu.rows.end(), [&](const auto& row) { return row.first == code; });
    });
}

// DrawPage reads the layout of these rows: one without a leading blank is drawn whole as a
// heading, and in an indented one the first double blank after the indent ends the bright part. A
// key's name must therefore hold single blanks only.
constexpr const char* KeysAndPoints[] = {
    "",
    "Mouse",
    "  left button     a point; with no command running, a chain of lines",
    "  middle button   ends the chain of lines",
    "  right button    the nearest end of a line (NP)",
    "  top edge        touching the top of the drawing area opens the menu bar",
    "  side menu       a click on a row at the right runs its code (MF shows it)",
    "",
    "Keys",
    "  two letters     run the command of that code (either case)",
    "  Space           runs the last command again",
    "  Esc             ends the command, or the chain of lines",
    "  Backspace       takes back a typed letter",
    "  Alt (held)      a crosshair over the drawing area",
    "  Ctrl (held)     lines go horizontal or vertical",
    "  Ctrl+Z          undo (UN)",
    "  Ctrl+Y          redo (UR)",
    "  arrow keys      a typed distance in that direction, then Enter",
    "  F1              this help",
    "  F11             full screen on and off (in the window)",
    "  F12             a screenshot into the working directory (in the window)",
    "",
    "Typed points: a digit, \"-\", \".\" or \"/\" starts one, Enter takes it, Esc drops it.",
    "It is an offset from the last point, in drawing units, y upwards.",
    "  3,4             3 right and 4 up",
    "  -2.5            2.5 to the left",
    "  2'6,0           feet and inches: 30 to the right",
    "  10,3/4          a slope: 10 to the right, rising 3 in 4",
    "  10,45D          an angle in degrees: 10 to the right at 45 degrees",
    "",
    "The manual page has more: man plandor",
};

// The page counts from 0 and must be below pages; only the title shows it counted from 1.
void DrawPage(Program& p, const std::vector<std::string>& lines, int page, int pages)
{
    Platform& sys = p.sys;
    ClearArea(sys, 0, 0);
    DrawText(sys, "PLANDOR help", 0, 0, 0, TitleColour);
    const std::string count = "page " + std::to_string(page + 1) + " of " + std::to_string(pages);
    // Set flush right at 8 pixels a character: "page 1 of 3" has 11 characters and starts at 640 -
    // 88 = 552.
    DrawText(sys, count, 640 - 8 * static_cast<int>(count.size()), 0, 0, TitleColour);
    const int first = page * PageLines;
    const int last = std::min(first + PageLines, static_cast<int>(lines.size()));
    for (int i = first; i < last; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        // A blank line draws nothing but keeps its row, because y comes from the index and not
        // from a running position.
        if (line.empty()) {
            continue;
        }
        const int y = FirstLineY + 8 * (i - first);
        if (line[0] != ' ') {
            DrawText(sys, line, 0, y, 0, HeadingColour);
            continue;
        }
        // The code (or key) in the bright colour, what it does beside it.
        const std::size_t split = std::min(line.find("  ", 2), line.size());
        // The search starts at 2 to pass over the indent. In "  RE  Rectangl" it finds the blanks
        // at 4, so "  RE" is bright and the rest starts at x = 32. Without a double blank the
        // split is the line's length and the second part is empty.
        DrawText(sys, line.substr(0, split), 0, y, 0, CodeColour);
        DrawText(sys, line.substr(split), 8 * static_cast<int>(split), y, 0, EntryColour);
    }
    DrawText(sys, "Space, PgDn: next page   PgUp: page before   Esc, other keys: back to work", 0, FooterY, 0,
             HeadingColour);
}

enum class PageStep { Next, Before, Leave };

// The next key or button press; a press is waited out so that it reaches nothing else.
PageStep WaitPageStep(Program& p)
{
    Platform& sys = p.sys;
    for (;;) {
        int x = 0, y = 0, buttons = 0;
        ReadPointer(sys, x, y, buttons);
        if (buttons != 0) {
            WaitForRelease(p, buttons, Release::AllUp);
            return PageStep::Leave;
        }
        const std::string key = InKey(sys);
        if (key.empty()) {
            continue;
        }
        const bool extended = key.size() == 2 && key[0] == 0;
        // The cast keeps scan codes above 127 from turning negative, and -1 stands for an ordinary
        // key, so a plain character cannot match a scan code below.
        const int scan = extended ? static_cast<unsigned char>(key[1]) : -1;
        if (key == " " || scan == ScanPageDown || scan == ScanDown) {
            return PageStep::Next;
        }
        if (scan == ScanPageUp || scan == ScanUp) {
            return PageStep::Before;
        }
        return PageStep::Leave;
    }
}

}  // namespace

// The menus come first, in bar order, then the table rows whose code no menu holds, then the fixed
// text. A code that stands in two menus is listed under both.
std::vector<std::string> HelpReference()
{
    std::vector<std::string> lines = {
        "PLANDOR: the commands by menu and the keys",
        "",
        "Type a code's two letters, or choose its row in a menu of the bar.",
    };
    const std::vector<MenuListing> menus = MenuListings();
    for (const MenuListing& menu : menus) {
        lines.emplace_back();
        lines.push_back(std::string(menu.title) + " menu");
        for (const auto& [code, label] : menu.rows) {
            lines.push_back(CodeLine(code, label));
        }
    }
    lines.emplace_back();
    lines.emplace_back("In no menu");
    for (const CommandRow& row : CommandTable()) {
        if (InSomeMenu(menus, row.code)) {
            continue;
        }
        lines.push_back(CodeLine(row.code, row.label));
    }
    lines.insert(lines.end(), std::begin(KeysAndPoints), std::end(KeysAndPoints));
    return lines;
}

void ShowHelp(Program& p)
{
    Platform& sys = p.sys;
    const HiddenPointer hidden(sys);
    // Copied before the calls below change the viewport and text style; F1 can come in the middle
    // of a command that still relies on its own settings.
    const KitState kit = sys.kit;
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
    SetTextStyle(sys, 1, 1, WriteReplace);
    BlockBuffer screen;
    SaveBlock(sys, 0, 0, ScreenRight, ScreenBottom, screen);
    const std::vector<std::string> lines = HelpReference();
    // Rounds up so that a part-filled last page counts: 56 lines make 1 page, 57 make (57 + 55) /
    // 56 = 2.
    const int pages = (static_cast<int>(lines.size()) + PageLines - 1) / PageLines;
    int page = 0;
    for (;;) {
        DrawPage(p, lines, page, pages);
        const PageStep step = WaitPageStep(p);
        if (step == PageStep::Leave || (step == PageStep::Next && page + 1 == pages)) {
            break;
        }
        // Going back from the first page stays on it; going forward from the last has already left
        // the loop.
        page = step == PageStep::Next ? page + 1 : std::max(page - 1, 0);
    }
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
    SetTextStyle(sys, 1, 1, WriteReplace);
    // The block must go back under the full viewport and replace mode, before the caller's own are
    // set again; with an exclusive-or mode still on it would mix with the help page.
    RestoreBlock(sys, 0, 0, screen, WriteReplace);
    SetViewport(sys, kit.viewport.x1, kit.viewport.y1, kit.viewport.x2, kit.viewport.y2);
    SetTextStyle(sys, kit.xmag, kit.ymag, kit.writeMode);
    sys.kit = kit;  // the text background too, which only a clear sets
    // Time spent reading does not count as idle, so the blank does not follow directly on leaving
    // the help.
    p.loop.IdleSince = Timer(sys);
}
