// The menu bar: eight pull-down menus cut from one table of entries, and the fifteen colour
// swatches at the bar's right end. A chosen row runs its code as if it had been typed.
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

constexpr int BarNormalColour = 0;
constexpr int BarActiveColour = 14;
constexpr int LabelShown = 8;        // characters of a label shown in a pull-down menu
constexpr int SwatchFirstX = 505;    // a bar click from here to the right edge picks a colour

// Each entry is a 10-character label, blank-padded, followed by the 2-character code.
// The menus are consecutive slices; all but File end with an Exit row that is not stored.
constexpr int EntryCount = 100;
constexpr std::string_view MenuEntries[EntryCount] = {
    // File
    "Dwg load  DL", "Dwg save  DS", "Plot      PL", "DXF out   DF", "Save txt  ST",
    "Load plot LP", "Data in   DI", "Data out  DO", "Run scriptRS", "Run Progo RP",
    "Blk save  BS", "Blk load  BL", "Shell     SH", "CalculatorCA", "Conf save CS",
    "Conf load CL", "QUIT      QU", "Exit      !!",
    // Snaps
    "Parallel  S=", "Perpindi  S+", "Midpoint  SM", "Intersec  SI", "Center    SC",
    "Nrst poi  NP", "Fillet    FL", "Extend    XT", "Trim      TR",
    // Text
    "Place     TP", "Size      TZ", "Width     TW", "Line      TL", "Angle     TA",
    "Erase     TE", "Read      RT", "Date      TD", "Time      TT",
    // Dimension
    "X-direct  DX", "Y-direct  DY", "Aligned   DA", "Angle     AD", "Arrow pt  AP",
    "Dim text  DT", "Text siz  TZ", "Place textPT", "Dim extendDE", "Msure dis MD",
    "Msure X   MX", "Msure Y   MY", "Msure an  MA",
    // Window
    "Zoom      ZW", "Erase     WE", "Copy      WC", "Mirror    WR", "Resize    WZ",
    "Move      WM", "Rotate    WO", "Stretch   WS", "Extend    WX", "Change    WG",
    // Zoom
    "All       ZA", "Window    ZW", "Out       ZO", "In        ZI", "Pan       PA",
    "Last      ZL",
    // Edits
    "Redraw    RD", "Regen     RG", "Obj eras  OE", "Obj copy  OC", "Obj move  OM",
    "Obj changeOG", "Segm line SL", "Erse las  ER", "Text era  TE", "Win eras  WE",
    "Erse dwg  ED", "Unerase   UE", "Dwg resizeDZ", "Dwg units DU", "Menu flip MF",
    "Erse win  EW",
    // Draw
    "Rectangl  RE", "Circle    CI", "Polygon   PO", "Arc       AR", "Curve     CV",
    "Draw dbl  DD", "Thicknes  TH", "Line type LT", "Line colorLC", "Rad copy  RC",
    "Blk createBC", "Blk place BP", "Blk angle BA", "Blk unld  BU", "Layer Sel LS",
    "Layer HideLH", "Dec placesDP", "Filet rad FR", "Chamfer   CH",
};
constexpr std::string_view ExitEntry = "Exit      !!";

struct PullDown {
    std::string_view title;     // as the bar shows it
    int titleLeft, titleRight;  // pointer x range of the title in the bar
    int boxLeft;                // left edge of the menu box
    int rows;                   // rows shown, the Exit row included
    int first;                  // index of the menu's first entry in MenuEntries
    bool exitStored;            // the menu's Exit row is its own last entry (File)
};

//                            title      box  rows first exit stored
constexpr PullDown Menus[] = {
    {"File", 1, 40, 2, 18, 0, true},
    {"Snaps", 66, 103, 50, 10, 18, false},
    {"Text", 129, 163, 114, 10, 27, false},
    {"Dimension", 186, 258, 184, 14, 36, false},
    {"Window", 280, 330, 272, 11, 49, false},
    {"Zoom", 353, 389, 336, 7, 59, false},
    {"Edits", 408, 450, 400, 17, 65, false},
    {"Draw", 463, 498, 460, 20, 81, false},
};

constexpr bool TableIsConsistent()
{
    for (std::string_view entry : MenuEntries) {
        if (entry.size() != 12) {
            return false;
        }
    }
    int next = 0;
    for (const PullDown& menu : Menus) {
        if (menu.first != next) {
            return false;
        }
        next += menu.exitStored ? menu.rows : menu.rows - 1;
    }
    return next == EntryCount;
}
static_assert(TableIsConsistent(), "every entry is 12 characters and the menus tile the table");

enum class Highlight { On, Off };
enum class RowOutcome { Moved, Chosen, Cancelled };

std::string_view MenuEntry(const PullDown& menu, int row)
{
    if (!menu.exitStored && row == menu.rows) {
        return ExitEntry;
    }
    return MenuEntries[menu.first + row - 1];
}

// The row under pointer y; the pointer is confined to the rows, the clamp only guards.
int MenuRowAt(const PullDown& menu, int y)
{
    int row = (y - 5) / 10;
    if (row < 1) {
        return 1;
    }
    return row > menu.rows ? menu.rows : row;
}

void DrawMenuLabel(Program& p, const PullDown& menu, int row, int colour)
{
    std::string_view label = MenuEntry(menu, row).substr(0, LabelShown);
    DrawText(p.sys, label, menu.boxLeft + 5, 10 * row + 6, 0, colour);
}

// Shadow, body, frame and labels of an open menu.
void DrawMenuBox(Program& p, const PullDown& menu)
{
    Platform& sys = p.sys;
    const int d = menu.boxLeft;
    const int bottom = 10 * menu.rows + 16;
    SetViewport(sys, d + 5, 20, d + 74, bottom + 5);
    ClearArea(sys, 0, 7);
    SetViewport(sys, d, 14, d + 69, bottom);
    ClearArea(sys, 0, 1);
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
    DrawBox(sys, d + 1, 14, d + 69, bottom, 15, 0);
    for (int row = 1; row <= menu.rows; ++row) {
        DrawMenuLabel(p, menu, row, 7);
    }
}

void HighlightMenuRow(Program& p, const PullDown& menu, int row, Highlight highlight)
{
    const int d = menu.boxLeft;
    const bool on = highlight == Highlight::On;
    HidePointer(p.sys);
    DrawBox(p.sys, d + 2, 10 * row + 5, d + 68, 10 * row + 14, on ? 7 : 1, -1);
    DrawMenuLabel(p, menu, row, on ? 1 : 7);
    ShowPointer(p.sys);
}

// Waits while the pointer stays on the row with no button down; y is left at the last read.
RowOutcome WaitInMenuRow(Program& p, const PullDown& menu, int row, int& y)
{
    Platform& sys = p.sys;
    for (;;) {
        int x = 0, buttons = 0;
        ReadPointer(sys, x, y, buttons);
        if (buttons != 0) {
            WaitForRelease(p, buttons, Release::AllUp);
            return RowOutcome::Chosen;
        }
        if (MenuRowAt(menu, y) != row) {
            return RowOutcome::Moved;  // lit at once, before anything else is read
        }
        if (InKey(sys) == std::string(1, KeyEsc)) {
            return RowOutcome::Cancelled;
        }
    }
}

// Follows the pointer over the rows from placedRow, where the pointer was put and which is
// lit before the pointer is read; the chosen row, or 0 when Esc cancelled.
int TrackMenuRows(Program& p, const PullDown& menu, int placedRow)
{
    int y = 0;
    int row = placedRow;
    for (;;) {
        HighlightMenuRow(p, menu, row, Highlight::On);
        RowOutcome outcome = WaitInMenuRow(p, menu, row, y);
        HighlightMenuRow(p, menu, row, Highlight::Off);
        if (outcome == RowOutcome::Chosen) {
            return row;
        }
        if (outcome == RowOutcome::Cancelled) {
            return 0;
        }
        row = MenuRowAt(menu, y);
    }
}

// Opens the menu over a saved block, tracks it, puts the screen back exactly and runs the
// chosen row's code. x, y are handed to the dispatcher.
void OpenMenu(Program& p, const PullDown& menu, int x, int y)
{
    Platform& sys = p.sys;
    const int d = menu.boxLeft;
    HidePointer(sys);
    SaveBlock(sys, d, 14, d + 75, 10 * menu.rows + 22, p.menus.buffer);
    DrawMenuBox(p, menu);
    ShowPointer(sys);

    SetPointerRange(sys, AxisHorizontal, d + 1, d + 69);
    SetPointerRange(sys, AxisVertical, 15, 10 * menu.rows + 14);
    MovePointer(sys, d + 1, 15);
    int row = TrackMenuRows(p, menu, MenuRowAt(menu, 15));

    HidePointer(sys);
    RestoreBlock(sys, d, 14, p.menus.buffer, WriteReplace);
    SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
    SetPointerRange(sys, AxisVertical, 14, 400);
    ShowPointer(sys);

    if (row == 0) {
        return;
    }
    std::string_view code = MenuEntry(menu, row).substr(10, 2);
    if (code != "  " && code != "!!") {
        Dispatch(p, UpperCase(code), x, y);
    }
}

void PickSwatchColour(Program& p, int x)
{
    p.current.CurrentColour = (x - 496) / 9;
    HidePointer(p.sys);
    DrawAttributeStatus(p, p.current.CurrentColour);
    ShowPointer(p.sys);
}

void HandleBarClick(Program& p, int clickX, int x, int y)
{
    for (const PullDown& menu : Menus) {
        if (clickX >= menu.titleLeft && clickX <= menu.titleRight) {
            OpenMenu(p, menu, x, y);
            return;
        }
    }
    if (clickX >= SwatchFirstX && clickX <= ScreenRight) {
        PickSwatchColour(p, clickX);
    }
}

void RepaintBar(Program& p, int textColour)
{
    HidePointer(p.sys);
    DrawMenuBar(p, textColour);
    ShowPointer(p.sys);
}

}  // namespace

std::vector<MenuListing> MenuListings()
{
    std::vector<MenuListing> listings;
    for (const PullDown& menu : Menus) {
        MenuListing listing{menu.title, {}};
        for (int row = 1; row < menu.rows; ++row) {  // the Exit row is the last in every menu
            const std::string_view entry = MenuEntry(menu, row);
            std::string_view label = entry.substr(0, 10);
            label = label.substr(0, label.find_last_not_of(' ') + 1);
            listing.rows.push_back({entry.substr(10, 2), label});
        }
        listings.push_back(std::move(listing));
    }
    return listings;
}

// Lights the bar while the pointer stays at its edge (y 14..15) and no key waits; a click opens a menu under
// its title or picks a swatch colour. Leaves the bar in its normal colours, replace mode.
void PullDownMenus(Program& p, int x, int y)
{
    Platform& sys = p.sys;
    RepaintBar(p, BarActiveColour);
    for (;;) {
        int px = 0, py = 0, buttons = 0;
        ReadPointer(sys, px, py, buttons);
        // A key (a request to close the window among them) is the main loop's to read.
        if (py > 15 || KeyWaiting(sys)) {
            break;
        }
        if (buttons != 0) {
            WaitForRelease(p, buttons, Release::AllUp);
            HandleBarClick(p, px, x, y);
            break;
        }
    }
    RepaintBar(p, BarNormalColour);
}
