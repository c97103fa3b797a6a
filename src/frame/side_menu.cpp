// The side menu: up to 40 rows read from "menu" n ".cme" into the strip right of the drawing
// area and drawn there, and the commands MF and MS. The shell's tracker is side_menu_track.cpp.
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "frame/interaction.h"
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "frame/side_menu.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"

namespace {

constexpr int SideRows = 40;
constexpr int SideLeft = 561;        // the strip's left edge while the menu is shown
constexpr int SideTextX = 562;
constexpr int HighlightColour = 10;

std::string_view Mid(std::string_view text, size_t start, size_t count)
{
    return start < text.size() ? text.substr(start, count) : std::string_view();
}

int ValInt(std::string_view text)
{
    return static_cast<int>(RoundHalfEven(Val(text)));
}

int RowTextY(int row)
{
    return 10 * row + 8;
}

// Colour of a row's label once it is not the first one: 2 down to row 23, 7 below.
int RowColour(int row)
{
    return row <= 23 ? 2 : 7;
}

// The file as 40 items: an item ends at a line end or a comma, its leading blanks dropped.
// Items the file lacks stay empty.
void ReadSideMenuItems(Program& p, std::string_view fileName)
{
    MenuState& m = p.menus;
    for (int r = 1; r <= SideRows; ++r) {
        m.rows[r] = {};
    }
    std::ifstream file(DataFilePath(p.sys, fileName), std::ios::binary);
    if (!file) {
        return;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t i = 0;
    for (int r = 1; r <= SideRows && i < text.size(); ++r) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
        size_t end = text.find_first_of(",\r\n", i);
        if (end == std::string::npos) {
            end = text.size();
        }
        m.rows[r].marks = text.substr(i, end - i);
        i = end;
        if (i < text.size() && text[i] == '\r') {
            ++i;
        }
        if (i < text.size() && (text[i] == '\n' || text[i] == ',')) {
            ++i;
        }
    }
}

// The marked positions of a row: c and h read back from its marks string.
void MarkedPositions(const MenuState::SideRow& row, int& c, int& h)
{
    std::string_view marks = row.marks;
    c = ValInt(marks);
    size_t second = marks.find(' ', 1);
    h = second == std::string_view::npos ? 0 : ValInt(marks.substr(second));
}

void DrawMarkedCharacter(Program& p, int row, std::string_view label, int position)
{
    if (position < 1 || position > static_cast<int>(label.size())) {
        return;
    }
    DrawText(p.sys, label.substr(position - 1, 1), SideTextX + 8 * (position - 1), RowTextY(row), 0,
             HighlightColour);
}

// The row's two highlighted characters in colour 10, at their places within the label.
void DrawMarks(Program& p, int row)
{
    const MenuState::SideRow& side = p.menus.rows[row];
    int c = 0, h = 0;
    MarkedPositions(side, c, h);
    if (c == 0) {
        return;
    }
    DrawMarkedCharacter(p, row, side.label, c);
    DrawMarkedCharacter(p, row, side.label, h);
}

void ClearStrip(Program& p, int left)
{
    Platform& sys = p.sys;
    SetViewport(sys, left, 0, ScreenRight, p.screen.StatusTop);
    ClearArea(sys, 0, 0);
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
}

}  // namespace

void HighlightSideRow(Program& p, int row, SideHighlight highlight)
{
    Platform& sys = p.sys;
    const bool on = highlight == SideHighlight::On;
    const std::string& label = p.menus.rows[row].label;
    HidePointer(sys);
    DrawBox(sys, SideLeft, 10 * row + 7, ScreenRight, 10 * row + 16, on ? 15 : 0, -1);
    DrawText(sys, label, SideTextX, RowTextY(row), 0, on ? 4 : RowColour(row));
    if (!on) {
        DrawMarks(p, row);
    }
    ShowPointer(sys);
}

// A row of a side-menu file reads "Rectangle/RE1 02 ...": the label up to the first "/", the
// code, then a one-digit position c, any one character and a two-digit position h of the
// label's two highlighted letters (c 0: none). A row with c = h switches menus ("ms") to the
// number its line ends with: "Edit menu/ms1 01 2".
SideMenuLine ParseSideMenuLine(std::string_view line)
{
    SideMenuLine out;
    size_t slash = line.find('/');
    if (slash == std::string_view::npos) {
        out.label = std::string(line);
        return out;
    }
    out.label = std::string(line.substr(0, slash));
    out.code = std::string(Mid(line, slash + 1, 2));
    out.c = ValInt(Mid(line, slash + 3, 1));
    out.h = ValInt(Mid(line, slash + 5, 2));
    if (out.c == out.h) {
        std::string_view lastTwo = line.substr(line.size() >= 2 ? line.size() - 2 : 0);
        int two = ValInt(lastTwo);
        out.m = two > 0 ? two : ValInt(line.substr(line.size() - 1));
    }
    if (out.c != 0) {
        out.marks = FormatNumber(static_cast<float>(out.c)) + FormatNumber(static_cast<float>(out.h));
        if (out.c == out.h) {
            out.marks += "/" + FormatNumber(static_cast<float>(out.m));
        }
    }
    return out;
}

// Reads the rows of side menu SideMenuNumber and draws them in the strip, then the swatches.
// A missing file, or a short one, leaves the missing rows empty.
void LoadSideMenu(Program& p)
{
    Platform& sys = p.sys;
    MenuState& m = p.menus;
    SetTextStyle(sys, 1, 1, WriteReplace);
    ReadSideMenuItems(p, "menu" + std::to_string(m.SideMenuNumber) + ".cme");
    HidePointer(sys);
    bool first = true;
    for (int r = 1; r <= SideRows; ++r) {
        MenuState::SideRow& row = m.rows[r];
        if (row.marks.empty()) {
            continue;
        }
        SideMenuLine line = ParseSideMenuLine(row.marks);
        row.label = line.label;
        row.code = line.code;
        row.marks = line.marks;
        DrawText(sys, row.label, SideTextX, RowTextY(r), 0, first ? 14 : RowColour(r));
        first = false;
        DrawMarks(p, r);
    }
    DrawPalette(p);
    ShowPointer(sys);
}

Outcome Cmd_MF(Program& p)
{
    Platform& sys = p.sys;
    MenuState& m = p.menus;
    SetTextStyle(sys, 1, 1, WriteReplace);
    m.SideMenuShown = !m.SideMenuShown;
    p.screen.DrawingRight = m.SideMenuShown ? 560 : ScreenRight;
    const HiddenPointer hidden(sys);
    ClearStrip(p, 560);
    DrawBox(sys, 0, 400, 280, ScreenBottom, 2, 0);
    DrawBox(sys, 280, 400, p.screen.DrawingRight, ScreenBottom, 2, 0);
    DrawBox(sys, 0, 14, p.screen.DrawingRight, 400, 15, 0);
    if (m.SideMenuShown) {
        LoadSideMenu(p);
    }
    DrawPalette(p);
    return Outcome::Done;
}

// Acts for a side-menu row only (key "ms", side menu shown); typed, it only ends its prompt.
// A row without a menu number reloads the current side menu.
Outcome Cmd_MS(Program& p)
{
    MenuState& m = p.menus;
    if (p.prompt.key == "ms" && m.SideMenuShown) {
        p.prompt.key.clear();
        p.prompt.CommandCode.clear();
        SetTextStyle(p.sys, 1, 1, WriteReplace);
        HidePointer(p.sys);
        ClearStrip(p, p.screen.DrawingRight + 1);
        ShowPointer(p.sys);
        const std::string& marks = m.rows[m.row].marks;
        size_t slash = marks.find('/');
        int number = slash == std::string::npos ? 0 : ValInt(std::string_view(marks).substr(slash + 1));
        if (number > 0) {
            m.SideMenuNumber = number;
        }
        LoadSideMenu(p);
        ClearPreparedPoint(p);
    }
    return Outcome::Done;
}
