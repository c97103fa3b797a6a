// The graphics kit: 16-colour drawing on the framebuffer with viewports, write modes and 8 x 8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/kit_state.h"

struct Platform;

inline constexpr int AdapterColourVga = 9;

// 3 = text mode (the graphics screen is gone), 18 = 640 x 480 x 16 graphics.
void SetVideoMode(Platform& sys, int mode);
// Text magnification 1..255 in x and y, and the write mode of every later drawing call.
void SetTextStyle(Platform& sys, int xmag, int ymag, int mode);
// Text with the top-left of its first cell at (x, y); style 0 glyph pixels only, 2 cell background first.
void DrawText(Platform& sys, std::string_view text, int x, int y, int style, int colour);
// Both end points drawn; pattern 0 solid, else 8 dash bits, most significant first, along the pixels.
void DrawLine(Platform& sys, int x1, int y1, int x2, int y2, int colour, int pattern);
// The lines in order, each as DrawLine draws and traces it, the surface worked out once.
void DrawLineList(Platform& sys, const LineCall* calls, std::size_t count);
// style -1 fills; any other style outlines with that line pattern, each pixel lit once.
void DrawBox(Platform& sys, int x1, int y1, int x2, int y2, int colour, int style);
// aspect 0: round on the square pixels of the screen; no pixel lit twice.
void DrawCircle(Platform& sys, int cx, int cy, int radius, int colour, int aspect);
// Origin and clip rectangle of later drawing, in absolute screen pixels.
void SetViewport(Platform& sys, int x1, int y1, int x2, int y2);
// Fills the viewport (scope 0) or the screen (otherwise); colour becomes the text background.
void ClearArea(Platform& sys, int scope, int colour);
// Copies the screen rectangle (viewport-relative corners) into the buffer.
void SaveBlock(Platform& sys, int x1, int y1, int x2, int y2, BlockBuffer& buffer);
// Puts the saved block back with its top-left at (x, y); mode 0 replace, 2 exclusive-or.
void RestoreBlock(Platform& sys, int x, int y, const BlockBuffer& buffer, int mode);
// Reports the display adapter kind: always colour VGA.
int DetectAdapter(Platform& sys);

// A write mode (at magnification 1) for the life of the object; the magnification and the
// write mode before it come back on every way out.
class WriteModeScope {
public:
    WriteModeScope(Platform& sys, int mode);
    ~WriteModeScope();
    WriteModeScope(const WriteModeScope&) = delete;
    WriteModeScope& operator=(const WriteModeScope&) = delete;

private:
    Platform& sys_;
    int xmag_, ymag_, mode_;
};

// A viewport for the life of the object; the one before it comes back on every way out.
class ViewportScope {
public:
    ViewportScope(Platform& sys, int x1, int y1, int x2, int y2);
    ~ViewportScope();
    ViewportScope(const ViewportScope&) = delete;
    ViewportScope& operator=(const ViewportScope&) = delete;

private:
    Platform& sys_;
    Viewport before_;
};

// The 8 x 8 cells of code page 437, eight rows of one byte each, most significant bit leftmost.
extern const std::uint8_t CharacterCells[256][8];
