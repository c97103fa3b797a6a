// The window's picture and its geometry, without SDL: placement, point mapping, the pointer
// over the screen, typed text in the PC's code page.
#include "platform/window_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/keyboard.h"
#include "platform/platform.h"

namespace {

// Code page 437 above 127, as Unicode, so that typed accented letters arrive as the PC's codes.
const std::uint16_t UpperCodePage[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Two all-zero masks would paint the pointer's cell solid black, so PointerNow takes them to mean
// that no shape was set and uses the arrow.
bool ShapeIsEmpty(const PointerShape& shape)
{
    const auto zero = [](std::uint16_t row) { return row == 0; };
    return std::all_of(shape.screenMask.begin(), shape.screenMask.end(), zero) &&
           std::all_of(shape.cursorMask.begin(), shape.cursorMask.end(), zero);
}

std::uint32_t Opaque(int index)
{
    return 0xFF000000u | VgaPalette[static_cast<std::size_t>(index & 15)];
}

// One UTF-8 character from text (advanced past it); 0xFFFD for a stray or cut-off byte.
unsigned NextCodePoint(std::string_view& text)
{
    // The text must not be empty; PcCharacters checks that before each call.
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) {
        return lead;
    }
    // The lead byte tells how many bytes follow and how many of its own bits count. For C3 A9 one
    // follows: C3 & 1F gives 3, then (3 << 6) | 29 gives E9 (all hex).
    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (following < 0) {
        return 0xFFFD;
    }
    unsigned codePoint = lead & (0x3Fu >> following);
    for (int i = 0; i < following; ++i) {
        // The offending byte is not consumed, so it is read as the start of the next character and
        // good text after a broken sequence survives.
        if (text.empty() || (static_cast<unsigned char>(text.front()) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text.front()) & 0x3Fu);
        text.remove_prefix(1);
    }
    return codePoint;
}

}  // namespace

bool PointerView::operator==(const PointerView& other) const
{
    return visible == other.visible && x == other.x && y == other.y && shape.hotX == other.shape.hotX &&
           shape.hotY == other.shape.hotY && shape.screenMask == other.shape.screenMask &&
           shape.cursorMask == other.shape.cursorMask;
}

ScreenPlace PlaceScreen(int outputW, int outputH)
{
    ScreenPlace place;
    // Whole multiples keep every screen pixel the same size. An output of 1300 x 1000 gives scale
    // 2, so 1280 x 960 placed at (10, 20).
    const int scale = std::min(outputW / ScreenWidth, outputH / ScreenHeight);
    if (scale >= 1) {
        place.w = ScreenWidth * scale;
        place.h = ScreenHeight * scale;
    } else if (outputW * ScreenHeight <= outputH * ScreenWidth) {
        // Below one full screen the tighter side decides and the ratio is kept: 600 x 480 gives
        // 600 x 450, placed 15 rows down. Sizes stay at least 1 because the mappings below divide
        // by them.
        place.w = std::max(outputW, 1);
        place.h = std::max(outputW * ScreenHeight / ScreenWidth, 1);
    } else {
        place.h = std::max(outputH, 1);
        place.w = std::max(outputH * ScreenWidth / ScreenHeight, 1);
    }
    place.x = (outputW - place.w) / 2;
    place.y = (outputH - place.h) / 2;
    return place;
}

// The largest whole scale that fits beside the window's borders, and 1 even when that does not
// fit. With 1920 x 1040 usable and a 2 x 40 frame, 1918 / 640 and 1000 / 480 both give 2. A
// negative frame size counts as none.
int OpeningScale(int usableW, int usableH, WindowFrameSize frame)
{
    const int roomW = usableW - std::max(frame.w, 0);
    const int roomH = usableH - std::max(frame.h, 0);
    return std::max(1, std::min(roomW / ScreenWidth, roomH / ScreenHeight));
}

void ScreenPixelAt(const ScreenPlace& place, double pixelX, double pixelY, int& x, int& y)
{
    x = static_cast<int>(std::floor((pixelX - place.x) * ScreenWidth / place.w));
    y = static_cast<int>(std::floor((pixelY - place.y) * ScreenHeight / place.h));
    // Points in the border around the picture go to the nearest edge pixel, so the result can
    // index the screen.
    x = std::clamp(x, 0, ScreenWidth - 1);
    y = std::clamp(y, 0, ScreenHeight - 1);
}

// The inverse of ScreenPixelAt. Aiming at the middle of the pixel keeps rounding from landing on a
// neighbour: with the place at 10 and 1280 wide, x = 1 gives 13, which maps back to 1.5 and so to
// 1.
void ScreenPixelCentre(const ScreenPlace& place, int x, int y, double& pixelX, double& pixelY)
{
    pixelX = place.x + (x + 0.5) * place.w / ScreenWidth;
    pixelY = place.y + (y + 0.5) * place.h / ScreenHeight;
}

// White with a black rim, the hot spot at its tip.
PointerShape DefaultArrow()
{
    PointerShape arrow;
    arrow.hotX = 0;
    arrow.hotY = 0;
    // A clear screen bit with a set cursor bit gives white, both clear give black, and a set
    // screen bit alone lets the screen through. In the second row 1FFF clears the three leftmost
    // pixels and 4000 turns the middle one white.
    arrow.screenMask = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                        0x003F, 0x00FF, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F};
    arrow.cursorMask = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                        0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};
    return arrow;
}

PointerView PointerNow(const Platform& sys)
{
    PointerView now;
    now.visible = sys.pointer.present && sys.pointer.showCount == 0;
    // A hidden pointer keeps the default position and shape, so two hidden views compare equal and
    // moving it while hidden asks for no new frame.
    if (now.visible) {
        now.x = sys.pointer.x;
        now.y = sys.pointer.y;
        now.shape = ShapeIsEmpty(sys.pointer.shape) ? DefaultArrow() : sys.pointer.shape;
    }
    return now;
}

// Inside the pointer's 16 x 16 cell (its hot spot on the pointer position) each pixel is
// kept or cleared by the screen mask, then inverted where the cursor mask is set, as a
// mouse driver does in the 16-colour modes; bit 15 of a row is its leftmost pixel.
void ComposeImage(const Framebuffer& screen, const PointerView& pointer, std::uint8_t* pixels, int pitch)
{
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
        colours[static_cast<std::size_t>(i)] = Opaque(i);
    }
    PaintRect(screen, pointer, ScreenPlace{}, ScreenRect{0, 0, ScreenWidth, ScreenHeight}, colours, pixels, pitch);
}

// Gives at most one rectangle for each band of rows and brings `shown` up to date on the way, so
// the next call reports only what changed since this one.
std::vector<ScreenRect> TakeChanges(const Framebuffer& now, Framebuffer& shown)
{
    std::vector<ScreenRect> changes;
    for (int top = 0; top < ScreenHeight; top += ChangeBandRows) {
        const int bottom = std::min(top + ChangeBandRows, ScreenHeight);
        int left = ScreenWidth;
        int right = -1;
        for (int y = top; y < bottom; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * ScreenWidth;
            const std::uint8_t* a = &now.pixels[row];
            std::uint8_t* b = &shown.pixels[row];
            if (std::equal(a, a + ScreenWidth, b)) {
                continue;
            }
            int first = 0;
            // Neither scan has a bounds check: the comparison above has proved that the row holds
            // a difference to stop at.
            while (a[first] == b[first]) {
                ++first;
            }
            int last = ScreenWidth - 1;
            while (a[last] == b[last]) {
                --last;
            }
            left = std::min(left, first);
            right = std::max(right, last);
            std::copy(a + first, a + last + 1, b + first);
        }
        // The rectangle spans the widest change and the band's full height. Changes at 10..20 in
        // one row and 15..40 in another give left 10 and width 31; an untouched band still has
        // right at -1 and adds nothing.
        if (right >= left) {
            changes.push_back(ScreenRect{left, top, right - left + 1, bottom - top});
        }
    }
    return changes;
}

// The cell is cut to the screen: at x = 3 with hotX 8 it would start at -5, so it becomes columns
// 0 to 10, width 11. A hidden pointer, or a cell wholly outside, gives a default rectangle.
ScreenRect PointerCell(const PointerView& pointer)
{
    if (!pointer.visible) {
        return ScreenRect{};
    }
    const int left = std::max(pointer.x - pointer.shape.hotX, 0);
    const int top = std::max(pointer.y - pointer.shape.hotY, 0);
    const int right = std::min(pointer.x - pointer.shape.hotX + 16, ScreenWidth);
    const int bottom = std::min(pointer.y - pointer.shape.hotY + 16, ScreenHeight);
    if (right <= left || bottom <= top) {
        return ScreenRect{};
    }
    return ScreenRect{left, top, right - left, bottom - top};
}

// Drawable pixel o shows screen pixel floor((o - place) * screen / place size), so screen
// pixels a..b-1 are shown by the drawable pixels from ceil(a * size / screen) on.
ScreenRect OutputRect(const ScreenPlace& place, const ScreenRect& r)
{
    // Division rounding up. Neighbouring rectangles share an edge computed the same way, so they
    // neither overlap nor leave a gap. At width 1280, pixel 1 covers 2 and 3; at width 320 both
    // its edges are 1, so it has no output pixel of its own.
    const auto edge = [](int a, int size, int screen) { return (a * size + screen - 1) / screen; };
    const int x0 = edge(r.x, place.w, ScreenWidth);
    const int x1 = edge(r.x + r.w, place.w, ScreenWidth);
    const int y0 = edge(r.y, place.h, ScreenHeight);
    const int y1 = edge(r.y + r.h, place.h, ScreenHeight);
    return ScreenRect{place.x + x0, place.y + y0, x1 - x0, y1 - y0};
}

// Builds each screen row once in `source`, pointer and colours applied, then stretches it across
// the output. The rectangle must lie within the screen, since its columns index the framebuffer
// directly.
void PaintRect(const Framebuffer& screen, const PointerView& pointer, const ScreenPlace& place, const ScreenRect& r,
               const std::array<std::uint32_t, 16>& colours, std::uint8_t* pixels, int pitch)
{
    if (r.w <= 0 || r.h <= 0) {
        return;
    }
    const ScreenRect out = OutputRect(place, r);
    const int left = pointer.x - pointer.shape.hotX;
    const int top = pointer.y - pointer.shape.hotY;
    std::vector<std::uint32_t> source(static_cast<std::size_t>(r.w));
    int sourceY = -1;
    const std::uint32_t* previous = nullptr;
    for (int oy = out.y; oy < out.y + out.h; ++oy) {
        // The pitch counts bytes, so the row is found in bytes before the pointer becomes one to
        // 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(oy) * pitch) + out.x;
        const int y = std::min((oy - place.y) * ScreenHeight / place.h, ScreenHeight - 1);
        // When enlarged, several output rows show the same screen row; at scale 3 one is built and
        // two are copied from the output already written.
        if (y == sourceY && previous != nullptr) {
            std::copy(previous, previous + out.w, row);
            continue;
        }
        sourceY = y;
        const std::uint8_t* indices = &screen.pixels[static_cast<std::size_t>(y) * ScreenWidth];
        const int cy = y - top;
        const bool pointerRow = pointer.visible && cy >= 0 && cy < 16;
        for (int i = 0; i < r.w; ++i) {
            const int x = r.x + i;
            int index = indices[x];
            const int cx = x - left;
            if (pointerRow && cx >= 0 && cx < 16) {
                const int bit = 15 - cx;
                const bool keep = (pointer.shape.screenMask[static_cast<std::size_t>(cy)] >> bit) & 1;
                const bool invert = (pointer.shape.cursorMask[static_cast<std::size_t>(cy)] >> bit) & 1;
                // Inverting flips all four bits of the colour index: a kept 14 becomes 1, and a
                // cleared pixel becomes 15.
                index = (keep ? index : 0) ^ (invert ? 15 : 0);
            }
            source[static_cast<std::size_t>(i)] = colours[static_cast<std::size_t>(index & 15)];
        }
        for (int ox = out.x; ox < out.x + out.w; ++ox) {
            const int x = std::min((ox - place.x) * ScreenWidth / place.w, ScreenWidth - 1);
            // OutputRect's rounding up matches the rounding down here, so x stays from r.x to r.x
            // + r.w - 1 and the index stays inside `source`.
            row[ox - out.x] = source[static_cast<std::size_t>(x - r.x)];
        }
        previous = row;
    }
}

std::vector<std::string> PcCharacters(std::string_view text)
{
    std::vector<std::string> keys;
    while (!text.empty()) {
        const unsigned codePoint = NextCodePoint(text);
        // Printable ASCII passes unchanged. Control characters, 127 and anything the code page
        // lacks are dropped, including the 0xFFFD of malformed input.
        if (codePoint >= 32 && codePoint <= 126) {
            keys.emplace_back(1, static_cast<char>(codePoint));
            continue;
        }
        const std::uint16_t* found = std::find(std::begin(UpperCodePage), std::end(UpperCodePage), codePoint);
        if (codePoint > 127 && found != std::end(UpperCodePage)) {
            // The table starts at code 128: 0x00E9 sits at position 2 and becomes 130.
            keys.emplace_back(1, static_cast<char>(128 + (found - std::begin(UpperCodePage))));
        }
    }
    return keys;
}

namespace {

std::string ExtendedCode(int scan)
{
    // The leading zero byte marks an extended key. It is built by count because a literal "\0"
    // would convert to an empty string.
    return std::string(1, '\0') + static_cast<char>(scan);
}

// The number of UTF-8 characters in text.
int CharacterCount(std::string_view text)
{
    // Counts the bytes that are not UTF-8 continuation bytes, so a two-byte letter counts once.
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::vector<std::string> PageKeyCodes(std::string_view key, bool ctrl, bool alt, bool meta)
{
    static const struct {
        const char* name;
        int scan;   // 0: a plain code
        char code;
    } Named[] = {
        {"Enter", 0, KeyEnter},         {"Escape", 0, KeyEsc},          {"Backspace", 0, KeyBackspace},
        {"Tab", 0, KeyTab},             {"ArrowUp", ScanUp, 0},         {"ArrowLeft", ScanLeft, 0},
        {"ArrowRight", ScanRight, 0},   {"ArrowDown", ScanDown, 0},     {"Delete", ScanDelete, 0},
        {"Home", 71, 0},                {"PageUp", 73, 0},              {"End", 79, 0},
        {"PageDown", 81, 0},            {"Insert", 82, 0},              {"F1", 59, 0},
        {"F2", 60, 0},                  {"F3", 61, 0},                  {"F4", 62, 0},
        {"F5", 63, 0},                  {"F6", 64, 0},                  {"F7", 65, 0},
        {"F8", 66, 0},                  {"F9", 67, 0},                  {"F10", 68, 0},
    };
    // Named keys are matched before the modifiers are looked at, so Ctrl+Home gives the same code
    // as Home.
    for (const auto& named : Named) {
        if (key == named.name) {
            return {named.scan != 0 ? ExtendedCode(named.scan) : std::string(1, named.code)};
        }
    }
    // Other key names, such as "Shift", type nothing. An empty key stops here too, so key[0] below
    // exists.
    if (CharacterCount(key) != 1) {
        return {};
    }
    // Ctrl with a letter gives codes 1 to 26, either case: Ctrl+C is 3. Ctrl and Alt together fall
    // through to the character itself, since AltGr can be reported as that pair.
    if (ctrl && !alt) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') {
            return {std::string(1, static_cast<char>(c - 'a' + 1))};
        }
        if (c >= 'A' && c <= 'Z') {
            return {std::string(1, static_cast<char>(c - 'A' + 1))};
        }
        return {};
    }
    if (meta) {
        return {};
    }
    return PcCharacters(key);
}

// Takes over the screen's dirty flag and adds it to this frame's own flags. The result covers
// drawing and a switch between text and graphics; a pointer change alone sets only framePending.
bool ShownFrame::NoteChanges(Platform& sys)
{
    const bool drew = sys.screen.dirty;
    sys.screen.dirty = false;
    // The flags are only raised here, never lowered, so changes from several calls add up until
    // the frame is dealt with.
    screenChanged = screenChanged || drew;
    const bool graphics = sys.kit.videoMode != TextMode;
    // graphicsShown is compared but not updated, so a mode switch is reported again on later calls
    // until it is.
    const bool changed = drew || graphics != graphicsShown;
    framePending = framePending || changed || !(PointerNow(sys) == shown);
    return changed;
}
