// What the window host shows and where: the screen's place in the window, window pixels as
// screen pixels, the screen image with the pointer over it, typed text as PC codes. Kept
// apart from SDL so that the tests can check it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/pointer.h"

struct Platform;

// The screen image's rectangle in the window's drawable, in drawable pixels.
struct ScreenPlace {
    int x = 0, y = 0, w = ScreenWidth, h = ScreenHeight;
};

// The pointer as the window shows it: where, whether, and in which shape.
struct PointerView {
    bool visible = false;
    int x = -1, y = -1;
    PointerShape shape;

    bool operator==(const PointerView& other) const;
};

// The largest whole multiple of the screen that fits the drawable, centred (letterboxed);
// a drawable smaller than the screen gets the screen shrunk to fit.
ScreenPlace PlaceScreen(int outputW, int outputH);
// What a window's frame (title bar and borders) adds to its drawable, in desktop pixels.
struct WindowFrameSize {
    int w = 0, h = 0;
};
// The frame assumed while the window manager has not said what it adds: a title bar.
inline constexpr WindowFrameSize AssumedFrame{0, 32};
// The largest whole scale of the screen at which the window, its frame included, fits the
// usable area of the desktop (the display less its panels); 1 when not even that fits.
int OpeningScale(int usableW, int usableH, WindowFrameSize frame);
// The screen pixel under a drawable position, clamped to the screen.
void ScreenPixelAt(const ScreenPlace& place, double pixelX, double pixelY, int& x, int& y);
// The drawable position of the centre of screen pixel (x, y).
void ScreenPixelCentre(const ScreenPlace& place, int x, int y, double& pixelX, double& pixelY);
// The arrow a freshly reset driver shows until the program sets a shape of its own.
PointerShape DefaultArrow();
// The driver's pointer as the window shows it (the default arrow while no shape is set).
PointerView PointerNow(const Platform& sys);
// The screen as 0xAARRGGBB rows of pitch bytes, with the pointer drawn over it.
void ComposeImage(const Framebuffer& screen, const PointerView& pointer, std::uint8_t* pixels, int pitch);

// The video mode of the text screen, which the window and the page show black.
inline constexpr int TextMode = 3;

// What a window or page shows and when it shows it next; the window and page hosts keep it.
struct ShownFrame {
    Framebuffer shownScreen;     // the screen as last presented
    PointerView shown;           // the pointer over it
    bool graphicsShown = false;
    bool screenChanged = true;   // the program drew since the last present
    bool repaintAll = true;      // the whole picture must be painted again
    bool framePending = true;
    double nextPresentMs = 0;

    // True when the program drew since the last poll or the video mode changed: a program
    // that draws is busy, not waiting. Marks a frame due then, and when the pointer changed.
    bool NoteChanges(Platform& sys);
    // Whether a frame is pending and its time has come.
    bool FrameDue(double nowMs) const { return framePending && nowMs >= nextPresentMs; }
    // After a present: nothing pending, the next frame no sooner than frameMs from now.
    void FramePresented(double nowMs, double frameMs)
    {
        framePending = false;
        nextPresentMs = nowMs + frameMs;
    }
};

// A rectangle of screen pixels.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// Rows of the screen are compared in bands of this many; each band that changed gives one
// rectangle, narrowed to the columns that changed in it.
inline constexpr int ChangeBandRows = 16;
// Where now differs from shown, as rectangles covering every changed pixel (a line across
// the screen gives a staircase, not its bounding box); shown is brought up to date.
std::vector<ScreenRect> TakeChanges(const Framebuffer& now, Framebuffer& shown);
// The pointer's 16 x 16 cell on the screen (empty when it is hidden or off the screen).
ScreenRect PointerCell(const PointerView& pointer);
// The drawable pixels that show the screen rectangle r, through place.
ScreenRect OutputRect(const ScreenPlace& place, const ScreenRect& r);
// Paints the drawable pixels that show screen rectangle r (through place) into 32-bit rows
// of pitch bytes, with the pointer over them; colours are the 16 palette entries as the
// target stores them.
void PaintRect(const Framebuffer& screen, const PointerView& pointer, const ScreenPlace& place, const ScreenRect& r,
               const std::array<std::uint32_t, 16>& colours, std::uint8_t* pixels, int pitch);
// Typed UTF-8 text as the PC's character codes; characters code page 437 lacks are dropped.
std::vector<std::string> PcCharacters(std::string_view text);
// A key-down of the page, by the key's name as the browser gives it ("Enter", "F3", "a"),
// as the PC's key codes: the named keys, Ctrl with a letter as its control code,
// printable characters as PcCharacters gives them; none for keys the PC would not report.
std::vector<std::string> PageKeyCodes(std::string_view key, bool ctrl, bool alt, bool meta);
