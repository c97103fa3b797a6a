// The browser host: shows the screen in the page's canvas with the program's own pointer,
// turns the page's mouse and keyboard events into the mouse state and the PC's key codes,
// and plays the speaker through the page's sound. A wait hands the page its turn (the
// program is built with Asyncify), so the page stays responsive and idles.
#include "platform/host_web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/window_frame.h"

// The page's side (web/page.js keeps the rest): the canvas, the clock, the wait, the sound.
// clang-format off
EM_JS(double, PageNowMs, (), {
    const now = new Date();
    return now.getTime() - now.getTimezoneOffset() * 60000;
});
EM_JS(double, PageTicks, (), { return performance.now(); });
EM_ASYNC_JS(void, PageWait, (double ms), {
    await new Promise(resolve => Module.plandorWaitFor(ms, resolve));
});
EM_JS(void, PageWake, (), { if (Module.plandorWake) { Module.plandorWake(); } });
// The screen pixel under a page point as x * 65536 + y, clamped to the screen; -1 when the
// point is outside the canvas and clamp is 0.
EM_JS(int, PageScreenPixel, (double clientX, double clientY, int clamp), {
    const canvas = document.getElementById('screen');
    const r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) {
        return -1;
    }
    let x = Math.floor((clientX - r.left) * canvas.width / r.width);
    let y = Math.floor((clientY - r.top) * canvas.height / r.height);
    if (!clamp && (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height)) {
        return -1;
    }
    x = Math.min(Math.max(x, 0), canvas.width - 1);
    y = Math.min(Math.max(y, 0), canvas.height - 1);
    return x * 65536 + y;
});
EM_JS(void, PagePutRect, (const void* pixels, int x, int y, int w, int h), {
    Module.plandorPut(pixels, x, y, w, h);
});
EM_JS(void, PageShowPointer, (int visible, int x, int y), {
    Module.plandorPointer = {visible: !!visible, x: x, y: y};
});
// Where the page finds the screen's palette indices and the 16 colours as RGBA bytes, for
// its screenshot of the screen without the pointer.
EM_JS(void, PageScreenSource, (const void* indices, const void* colours), {
    Module.plandorScreenSource = {indices: indices, colours: colours};
});
EM_JS(void, PageTone, (int frequency, double seconds), { Module.plandorTone(frequency, seconds); });
EM_JS(void, PageTitle, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(void, PageFullScreen, (), { Module.plandorFullScreen(); });
EM_JS(void, PageScreenshot, (), { Module.plandorScreenshot(); });
// clang-format on

namespace {

constexpr int EmptyPollsBeforeWaiting = 50;  // polls that found nothing before the host waits
constexpr double LongestWaitMs = 500;        // the longest wait without a deadline, as the window's
constexpr double ButtonHoldMs = 250;         // a button change waits this long for a pointer read
constexpr double FrameMs = 16;               // a frame is shown at most this often
constexpr double BusyMs = 16;                // the page gets its turn at least this often
constexpr double TicksPerSecond = 18.2;

// One input event from the page, kept until the program has taken the one before it.
struct PageEvent {
    enum class Kind { Move, Press, Release, Keys, Modifiers };
    Kind kind = Kind::Move;
    int x = 0, y = 0;
    int button = 0;
    std::vector<std::string> keys;
    bool alt = false, ctrl = false;
};

class WebHost : public Host, private ShownFrame {
public:
    WebHost();

    void Poll(Platform& sys, InputRead kind) override;
    std::int64_t NowMs() override { return static_cast<std::int64_t>(PageNowMs()); }
    void Tone(int frequency, int ticks) override;
    void VideoModeChanged(int mode) override;
    void SetTitle(const std::string& title) override { PageTitle(title.c_str()); }

    // The page's event handlers.
    void Pointer(PageEvent::Kind kind, const EmscriptenMouseEvent& e);
    bool KeyDown(const EmscriptenKeyboardEvent& e);
    void Modifiers(bool alt, bool ctrl);

private:
    bool TakeEvents(InputRead kind);
    void PresentWhenDue(Platform& sys);
    void Present(Platform& sys);
    void Wait(double ms);
    void Push(PageEvent event);

    std::deque<PageEvent> pending;
    int buttonsDown = 0;           // the page's buttons as the handlers saw them
    bool holdButtons = false;      // a button change waits for a pointer read
    double holdSince = 0;
    int emptyPolls = 0;
    double lastTurnMs = 0;         // when the page last had its turn
    bool screenshotWanted = false;
    bool sourceGiven = false;

    std::vector<std::uint8_t> image = std::vector<std::uint8_t>(ScreenWidth * ScreenHeight * 4, 0);
    std::array<std::uint32_t, 16> colours{};
};

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* host)
{
    const PageEvent::Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PageEvent::Kind::Press
                                 : type == EMSCRIPTEN_EVENT_MOUSEUP ? PageEvent::Kind::Release
                                                                    : PageEvent::Kind::Move;
    static_cast<WebHost*>(host)->Pointer(kind, *e);
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* host)
{
    return static_cast<WebHost*>(host)->KeyDown(*e);
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* e, void* host)
{
    static_cast<WebHost*>(host)->Modifiers(e->altKey, e->ctrlKey);
    return std::strcmp(e->key, "Alt") == 0;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* host)
{
    static_cast<WebHost*>(host)->Modifiers(false, false);
    return false;
}

WebHost::WebHost()
{
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t rgb = VgaPalette[i];
        colours[i] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);  // R, G, B, A bytes
    }
    shownScreen.pixels.fill(0);
    emscripten_set_mousedown_callback("#screen", this, true, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKeyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKeyUp);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnBlur);
}

void WebHost::Push(PageEvent event)
{
    pending.push_back(std::move(event));
    PageWake();
}

// A press starts on the canvas only (the page's buttons are no clicks on the drawing); moves
// count over the canvas, and anywhere while a button is held down, clamped to its edge.
void WebHost::Pointer(PageEvent::Kind kind, const EmscriptenMouseEvent& e)
{
    const int bit = e.button == 0 ? ButtonLeft : e.button == 2 ? ButtonRight : e.button == 1 ? ButtonMiddle : 0;
    if (kind != PageEvent::Kind::Move && bit == 0) {
        return;
    }
    if (kind == PageEvent::Kind::Release && (buttonsDown & bit) == 0) {
        return;
    }
    const int held = buttonsDown != 0 || kind != PageEvent::Kind::Move;
    const int pixel = PageScreenPixel(static_cast<double>(e.clientX), static_cast<double>(e.clientY), held);
    if (pixel < 0) {
        return;
    }
    PageEvent event;
    event.kind = kind;
    event.x = pixel / 65536;
    event.y = pixel % 65536;
    event.button = bit;
    if (kind == PageEvent::Kind::Press) {
        buttonsDown |= bit;
    } else if (kind == PageEvent::Kind::Release) {
        buttonsDown &= ~bit;
    }
    Push(std::move(event));
}

// F11 and F12 belong to the host (full screen, a screenshot); every other key of the PC's
// goes to the keyboard buffer. The page's own use of a handled key is stopped.
bool WebHost::KeyDown(const EmscriptenKeyboardEvent& e)
{
    Modifiers(e.altKey, e.ctrlKey);
    if (std::strcmp(e.key, "F11") == 0) {
        if (!e.repeat) {
            PageFullScreen();
        }
        return true;
    }
    if (std::strcmp(e.key, "F12") == 0) {
        screenshotWanted = screenshotWanted || !e.repeat;
        PageWake();
        return true;
    }
    if (std::strcmp(e.key, "Alt") == 0) {
        return true;  // the browser's menu key
    }
    std::vector<std::string> keys = PageKeyCodes(e.key, e.ctrlKey, e.altKey, e.metaKey);
    if (keys.empty()) {
        return false;
    }
    PageEvent event;
    event.kind = PageEvent::Kind::Keys;
    event.keys = std::move(keys);
    Push(std::move(event));
    return true;
}

void WebHost::Modifiers(bool alt, bool ctrl)
{
    PageEvent event;
    event.kind = PageEvent::Kind::Modifiers;
    event.alt = alt;
    event.ctrl = ctrl;
    Push(std::move(event));
}

// Each poll: the page's events become input (a button change stops the intake until the
// program has read the pointer once), and the screen is shown when it or the pointer
// changed and a frame has passed. A run of polls that find nothing waits in the page for
// an event or the next deadline; a busy program still lets the page have a turn now and
// then, which is when the page's events arrive.
void WebHost::Poll(Platform& sys, InputRead kind)
{
    bool fresh = false;
    if (!holdButtons) {
        fresh = TakeEvents(kind);
    } else if (kind == InputRead::Pointer || PageTicks() - holdSince >= ButtonHoldMs) {
        holdButtons = false;
    }
    if (!sourceGiven) {
        sourceGiven = true;
        PageScreenSource(sys.screen.pixels.data(), colours.data());
    }
    if (screenshotWanted) {
        screenshotWanted = false;
        PageScreenshot();
    }
    const bool changed = NoteChanges(sys);
    PresentWhenDue(sys);
    if (fresh || changed) {
        emptyPolls = 0;
    } else if (kind != InputRead::Busy && ++emptyPolls >= EmptyPollsBeforeWaiting) {
        double timeout = LongestWaitMs;
        const double ticks = PageTicks();
        if (framePending) {
            timeout = std::min(timeout, std::max(nextPresentMs - ticks, 0.0));
        }
        if (holdButtons) {
            timeout = std::min(timeout, std::max(holdSince + ButtonHoldMs - ticks, 0.0));
        }
        if (wakeAtMs != 0) {
            const double left = static_cast<double>(wakeAtMs - NowMs());
            if (left <= 0) {
                wakeAtMs = 0;
            }
            timeout = std::min(timeout, std::max(left, 0.0));
        }
        Wait(timeout);
        return;
    }
    if (PageTicks() - lastTurnMs >= BusyMs) {
        Wait(0);
    }
}

void WebHost::Wait(double ms)
{
    PageWait(ms);
    lastTurnMs = PageTicks();
}

bool WebHost::TakeEvents(InputRead kind)
{
    bool any = false;
    while (!pending.empty()) {
        PageEvent event = std::move(pending.front());
        pending.pop_front();
        any = true;
        switch (event.kind) {
        case PageEvent::Kind::Move:
            input.moved = true;
            input.moveX = event.x;
            input.moveY = event.y;
            break;
        case PageEvent::Kind::Press:
        case PageEvent::Kind::Release:
            input.moved = true;
            input.moveX = event.x;
            input.moveY = event.y;
            input.buttons = event.kind == PageEvent::Kind::Press ? (input.buttons | event.button)
                                                                 : (input.buttons & ~event.button);
            holdButtons = kind != InputRead::Pointer;
            holdSince = PageTicks();
            return true;
        case PageEvent::Kind::Keys:
            for (std::string& key : event.keys) {
                input.keys.push_back(std::move(key));
            }
            break;
        case PageEvent::Kind::Modifiers:
            input.alt = event.alt;
            input.ctrl = event.ctrl;
            break;
        }
    }
    return any;
}

void WebHost::PresentWhenDue(Platform& sys)
{
    const double now = PageTicks();
    if (!FrameDue(now)) {
        return;
    }
    Present(sys);
    FramePresented(now, FrameMs);
}

// Paints what changed since the last present into the image and hands the page those
// rectangles: the bands of the screen that differ from the one shown, and the pointer's
// old and new cells; all of it after a change of video mode. The text screen is black.
void WebHost::Present(Platform& sys)
{
    const ScreenPlace place{};
    const int pitch = ScreenWidth * 4;
    const bool graphics = sys.kit.videoMode != TextMode;
    const PointerView pointer = PointerNow(sys);
    std::vector<ScreenRect> rects;
    if (repaintAll || graphics != graphicsShown) {
        repaintAll = false;
        graphicsShown = graphics;
        shownScreen.pixels = sys.screen.pixels;
        screenChanged = false;
        rects.push_back(ScreenRect{0, 0, ScreenWidth, ScreenHeight});
    } else if (graphics && screenChanged) {
        rects = TakeChanges(sys.screen, shownScreen);
        screenChanged = false;
    }
    if (graphics && !(pointer == shown)) {
        rects.push_back(PointerCell(shown));
        rects.push_back(PointerCell(pointer));
    }
    shown = pointer;
    PageShowPointer(graphics && pointer.visible, pointer.x, pointer.y);
    for (const ScreenRect& r : rects) {
        if (r.w <= 0 || r.h <= 0) {
            continue;
        }
        if (graphics) {
            PaintRect(shownScreen, shown, place, r, colours, image.data(), pitch);
        } else {
            std::fill(image.begin(), image.end(), 0);
            for (std::size_t i = 3; i < image.size(); i += 4) {
                image[i] = 0xFF;
            }
        }
        PagePutRect(image.data(), r.x, r.y, r.w, r.h);
    }
}

// A square wave of ticks / 18.2 seconds; the page plays nothing while over a second of
// sound is still waiting.
void WebHost::Tone(int frequency, int ticks)
{
    if (frequency > 0 && ticks > 0) {
        PageTone(frequency, ticks / TicksPerSecond);
    }
}

void WebHost::VideoModeChanged(int mode)
{
    repaintAll = true;
    framePending = true;
}

}  // namespace

std::unique_ptr<Host> MakeWebHost()
{
    return std::make_unique<WebHost>();
}
