// The state of the frame: screen layout, configuration, main loop, command line and menus.
#pragma once

#include <array>
#include <string>

#include "platform/kit_state.h"
#include "shared.h"

struct Program;

// Fixed screen layout; DrawingRight narrows to 560 while the side menu is shown.
struct Screen {
    int DrawingRight = ScreenRight;
    int PromptY = 410;
    int StatusTop = 399;
};

// What start-up read from the configuration file beyond the settings it sets.
struct ConfigState {
    std::string WorkingDirectory;   // line 15: where a handed-back drawing is read from
    std::string OpenAtStart;        // a drawing named on the command line, opened at start
};

// Which button the click the main loop took was made with.
enum class ClickButton { None, Left, Middle, Right };

// The main loop and its line chain.
struct LoopState {
    int PointerX = 0, PointerY = 0;
    int Buttons = 0;
    ClickButton ClickState = ClickButton::None;
    int ClickCount = 0;        // 0 no chain, 1 start point placed, 2 while a segment is stored
    bool RubberBandShown = false;
    int BandStartX = 0, BandStartY = 0;
    int LastX = 0, LastY = 0;
    float SegmentX[3] = {0, 0, 0};  // [1] start, [2] end, screen coordinates
    float SegmentY[3] = {0, 0, 0};
    float PendingX = 0, PendingY = 0;  // a snapped point, screen; 0, 0 none
    bool SnapActive = false;
    bool ContinueFromEnd = false;
    bool OrthoHeld = false;
    bool DoubleLineMode = false;
    float DoubleLineLeft = 0.0f, DoubleLineRight = 3.5f;
    int DoubleSegments = 0;
    bool ArrowRequest = false;
    float IdleSince = 0.0f;
    std::string KeyText;
    std::string WindowTitle;   // the title last given to the window

    bool operator==(const LoopState&) const = default;
};

// The command line.
struct PromptState {
    std::string PromptText = "Enter Command ";
    std::string CommandCode;
    std::string LastCommand;
    std::string key;           // the key of the running Dispatch call, as given (a menu's "ms")
    int callX = 0, callY = 0;  // its pointer position: bodies that finish themselves pass it on
    // A message of this system's own that does not wait for a key: said by a body, drawn
    // once its command has ended and left until the next command's first key.
    enum class Notice { None, Pending, Shown };
    Notice notice = Notice::None;
    std::string noticeText;
    int noticeRow = 8;         // pixels below the command line
};

// What the shell lends the floors below it. A body that must have the shell run a key (a
// command typed during a pick, the zoom of a handed-back drawing) calls runKey; start-up
// installs the dispatcher there.
using KeyRunner = void (*)(Program& p, const std::string& key, int x, int y);
struct ShellHooks {
    KeyRunner runKey = nullptr;
};

// The menu bar, the side menu and the block buffer under pull-down menus.
struct MenuState {
    bool SideMenuShown = false;
    int SideMenuNumber = 1;
    struct SideRow {
        std::string label, code, marks;
    };
    std::array<SideRow, 41> rows;  // rows 1..40
    int row = 0;                   // the side-menu row last tracked; MS reads its menu number
    BlockBuffer buffer;
};
