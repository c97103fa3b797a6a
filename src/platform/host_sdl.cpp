// The SDL2 window host: shows the screen integer-scaled with the program's own pointer,
// turns SDL events into the mouse state and the PC's key codes, and plays the speaker.
// The picture goes to the window's own surface, and only the parts of it that changed.
#include "platform/host_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/child.h"
#include "platform/end_signals.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/png.h"
#include "platform/speaker.h"
#include "platform/window_frame.h"

// Last: the window system's own header brings X11's macros (None, Bool, Status ...).
#include <SDL_syswm.h>
#include <X11/Xproto.h>

namespace {

constexpr int EmptyPollsBeforeWaiting = 50;  // polls that found nothing before the host blocks
// The longest block without a deadline: a termination signal, which cannot wake SDL's
// wait, is seen within this time.
constexpr int LongestWaitMs = 500;
constexpr Uint64 ButtonHoldMs = 250;         // a button change waits this long for a pointer read
constexpr int AudioRate = 44100;
constexpr double TicksPerSecond = 18.2;
constexpr Sint16 ToneAmplitude = 6000;

std::string ExtendedKey(int scan)
{
    return std::string(1, '\0') + static_cast<char>(scan);
}

// The key of a key-down event as the PC keyboard gives it. Printable characters come as
// text events instead, so they are "" here, as are keys the PC would not report.
std::string PcKey(const SDL_Keysym& key)
{
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return std::string(1, KeyEnter);
    case SDLK_ESCAPE: return std::string(1, KeyEsc);
    case SDLK_BACKSPACE: return std::string(1, KeyBackspace);
    case SDLK_TAB: return std::string(1, KeyTab);
    case SDLK_UP: return ExtendedKey(ScanUp);
    case SDLK_LEFT: return ExtendedKey(ScanLeft);
    case SDLK_RIGHT: return ExtendedKey(ScanRight);
    case SDLK_DOWN: return ExtendedKey(ScanDown);
    case SDLK_DELETE: return ExtendedKey(ScanDelete);
    case SDLK_HOME: return ExtendedKey(71);
    case SDLK_PAGEUP: return ExtendedKey(73);
    case SDLK_END: return ExtendedKey(79);
    case SDLK_PAGEDOWN: return ExtendedKey(81);
    case SDLK_INSERT: return ExtendedKey(82);
    case SDLK_F1: case SDLK_F2: case SDLK_F3: case SDLK_F4: case SDLK_F5:
    case SDLK_F6: case SDLK_F7: case SDLK_F8: case SDLK_F9: case SDLK_F10:
        return ExtendedKey(59 + static_cast<int>(key.sym - SDLK_F1));
    default: break;
    }
    const bool ctrlOnly = (key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT);
    if (ctrlOnly && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return std::string(1, static_cast<char>(key.sym - SDLK_a + 1));
    }
    return "";
}

enum class EventResult { Nothing, Input, ButtonChange };

class WindowHost : public Host, private ShownFrame {
public:
    ~WindowHost() override;
    bool Open(std::string& error);

    void Poll(Platform& sys, InputRead kind) override;
    std::int64_t NowMs() override;
    void Tone(int frequency, int ticks) override;
    void VideoModeChanged(int mode) override;
    ChildRun RunChild(const std::vector<std::string>& argv) override;
    bool CanRunChild() override { return TerminalAtHand(); }
    void SetTitle(const std::string& title) override;
    // The display went away: the run ends as a termination ends it (the exception leaves
    // through the window system's call that found the loss); once the run is over, the
    // process ends at once.
    [[noreturn]] void LoseDisplay();

private:
    void WatchDisplay();
    bool TakeEvents(Platform& sys, InputRead kind);
    EventResult HandleEvent(Platform& sys, const SDL_Event& event);
    EventResult HandleKeyDown(Platform& sys, const SDL_KeyboardEvent& key);
    void SetPosition(int windowX, int windowY);
    void CloseRequested();
    void FollowDriver(Platform& sys);
    void PresentWhenDue(Platform& sys);
    void Present(Platform& sys);
    void PaintAll(Platform& sys, SDL_Surface* surface);
    void WaitForEvent(Platform& sys, InputRead kind);
    void ToggleFullScreen();
    void WriteScreenshot(Platform& sys);
    bool OpenAudio();
    struct Geometry {
        int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
        ScreenPlace place;
    };
    Geometry Measure() const;

    SDL_Window* window = nullptr;
    SDL_AudioDeviceID audio = 0;
    bool audioTried = false;
    int audioRate = AudioRate;

    std::deque<SDL_Event> pending;   // events pumped but not yet handed to the program
    bool holdButtons = false;        // a button change waits for a pointer read
    Uint64 holdSince = 0;
    Uint64 lastPumpMs = 0;
    long closeKeysTaken = 0;         // keysTaken once the keys of the last close request are read
    int emptyPolls = 0;

    // What the window shows is the ShownFrame; a frame at most this often (the display's rate).
    Uint64 frameMs = 16;

    int deliveredX = -1, deliveredY = -1;  // the pointer position the driver last got from here
    long placementsSeen = 0;               // the driver's count of the program's own moves
    bool recentre = false;                 // the window's geometry changed: the cursor goes to the pointer
    bool warped = false;
    int warpX = 0, warpY = 0;              // window point of the last warp, whose motion is not news
    bool fullScreen = false;
    bool ownFullScreen = false;            // full screen made by moving and sizing the window
    int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;  // kept while full screen

    bool displayLost = false;
    bool closing = false;            // the run is over: the window is being taken down
    int endStatus = 0;               // the exit status of a run ended by a signal
};

// With the display gone nothing of the window can be taken down any more.
WindowHost::~WindowHost()
{
    closing = true;
    if (audio != 0) {
        SDL_CloseAudioDevice(audio);
    }
    if (!displayLost) {
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
    StopWatchingDisplay();
}

// A request the X server refused. SDL wakes its own wait by sending an event to the window
// from a second connection; when the server carries that out after the window has gone (the
// run is ending, on a busy machine), the refusal means nothing. Xlib would end the run with
// status 1 on it, and on any other refusal, drawing lost: this system says what was refused
// and goes on.
int ReportRefusedRequest(Display* display, XErrorEvent* error)
{
    if (error->request_code == X_SendEvent && error->error_code == BadWindow) {
        return 0;
    }
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "plandor: the X server refused request %d: %s\n", error->request_code, text);
    return 0;
}

// Xlib's own report of a lost display, which would be followed by its exit: the program says
// what happened to the drawing instead.
int QuietIoError(Display* /*display*/)
{
    return 0;
}

void DisplayLost(Display* /*display*/, void* host)
{
    static_cast<WindowHost*>(host)->LoseDisplay();
}

void WindowHost::LoseDisplay()
{
    const bool again = displayLost;
    displayLost = true;
    if (closing || again) {
        std::fflush(nullptr);
        _exit(endStatus);
    }
    if (const int signal = EndSignalCaught(); signal != 0) {
        endStatus = 128 + signal;
        throw RunEnded{endStatus, signal};  // the display stopped answering and was cut
    }
    endStatus = 1;
    throw RunEnded{endStatus, 0, "", /*displayLost=*/true};
}

// On X11 the loss of the connection reaches the host, and a termination signal that finds
// the program waiting on a display that no longer answers cuts the connection.
void WindowHost::WatchDisplay()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    XSetIOErrorHandler(QuietIoError);
    XSetIOErrorExitHandler(display, DisplayLost, this);
    WatchDisplayConnection(ConnectionNumber(display));
}

// Opens the window at the largest whole scale that fits the desktop's usable area with the
// window's frame (as the window manager reports it once the window exists, else a title
// bar's worth); it never gets smaller than one whole screen, which would drop rows and
// columns of pixels. The sound device waits for the first beep.
bool WindowHost::Open(std::string& error)
{
    SDL_Rect usable{0, 0, ScreenWidth, ScreenHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    int scale = OpeningScale(usable.w, usable.h, AssumedFrame);
    window = SDL_CreateWindow("PLANDOR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth * scale,
                              ScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + bottom + left + right > 0) {
        const int framed = OpeningScale(usable.w, usable.h, WindowFrameSize{left + right, top + bottom});
        if (framed != scale) {
            scale = framed;
            SDL_SetWindowSize(window, ScreenWidth * scale, ScreenHeight * scale);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    SDL_SetWindowMinimumSize(window, ScreenWidth, ScreenHeight);
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    if (surface->format->BytesPerPixel != 4) {
        error = "cannot draw into the window: the display does not take 32-bit pixels";
        return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
        frameMs = static_cast<Uint64>(std::max(1, 1000 / mode.refresh_rate));
    }
    WatchDisplay();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    const SDL_Keymod mod = SDL_GetModState();
    input.alt = (mod & KMOD_ALT) != 0;
    input.ctrl = (mod & KMOD_CTRL) != 0;
    shownScreen.pixels.fill(0);
    return true;
}

// Each poll: a termination signal ends the run; new events become input (a button change
// stops the intake until the program has read the pointer once), the system cursor goes to
// where the program put the pointer, and the screen is presented when it or the pointer
// changed and a display refresh has passed. A run of polls that find nothing blocks
// briefly in SDL, so a waiting program idles.
void WindowHost::Poll(Platform& sys, InputRead kind)
{
    if (const int signal = EndSignalCaught(); signal != 0) {
        endStatus = 128 + signal;
        throw RunEnded{endStatus, signal};
    }
    bool fresh = false;
    if (!holdButtons) {
        fresh = TakeEvents(sys, kind);
    } else if (kind == InputRead::Pointer || SDL_GetTicks64() - holdSince >= ButtonHoldMs) {
        holdButtons = false;  // this read sees the change; later polls take the next events
    }
    FollowDriver(sys);
    const bool changed = NoteChanges(sys);
    PresentWhenDue(sys);
    if (fresh || changed) {
        emptyPolls = 0;
        return;
    }
    if (kind != InputRead::Busy && ++emptyPolls >= EmptyPollsBeforeWaiting) {
        WaitForEvent(sys, kind);
    }
}

// Pumps SDL's queue (at most once a millisecond: a program that polls between drawing
// calls must not pay for it) and hands the events to the program in order; true when
// any arrived.
bool WindowHost::TakeEvents(Platform& sys, InputRead kind)
{
    const Uint64 now = SDL_GetTicks64();
    if (now != lastPumpMs) {
        lastPumpMs = now;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            pending.push_back(event);
        }
    }
    bool any = false;
    while (!pending.empty()) {
        const SDL_Event next = pending.front();
        pending.pop_front();
        const EventResult result = HandleEvent(sys, next);
        any = any || result != EventResult::Nothing;
        if (result == EventResult::ButtonChange) {
            holdButtons = kind != InputRead::Pointer;
            holdSince = SDL_GetTicks64();
            break;
        }
    }
    return any;
}

EventResult WindowHost::HandleEvent(Platform& sys, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        CloseRequested();
        return EventResult::Input;
    case SDL_MOUSEMOTION:
        if (recentre) {
            return EventResult::Nothing;  // the window moved under the cursor: the pointer stays
        }
        if (warped && event.motion.x == warpX && event.motion.y == warpY) {
            warped = false;
            return EventResult::Nothing;
        }
        warped = false;
        SetPosition(event.motion.x, event.motion.y);
        return EventResult::Input;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int bit = event.button.button == SDL_BUTTON_LEFT    ? ButtonLeft
                        : event.button.button == SDL_BUTTON_RIGHT  ? ButtonRight
                        : event.button.button == SDL_BUTTON_MIDDLE ? ButtonMiddle
                                                                   : 0;
        if (bit == 0) {
            return EventResult::Nothing;
        }
        SetPosition(event.button.x, event.button.y);
        input.buttons = event.type == SDL_MOUSEBUTTONDOWN ? (input.buttons | bit) : (input.buttons & ~bit);
        return EventResult::ButtonChange;
    }
    case SDL_KEYDOWN:
        return HandleKeyDown(sys, event.key);
    case SDL_KEYUP:
        input.alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        input.ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
        return EventResult::Input;
    case SDL_TEXTINPUT: {
        const SDL_Keymod mod = SDL_GetModState();
        if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT)) {
            return EventResult::Nothing;  // the key-down gave the control code
        }
        for (std::string& key : PcCharacters(event.text.text)) {
            input.keys.push_back(std::move(key));
        }
        return EventResult::Input;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.alt = input.ctrl = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            recentre = true;
            break;
        default:
            break;
        }
        repaintAll = true;
        framePending = true;
        return EventResult::Input;
    default:
        return EventResult::Nothing;
    }
}

// F11 and F12 belong to the host; every other key goes to the keyboard buffer.
EventResult WindowHost::HandleKeyDown(Platform& sys, const SDL_KeyboardEvent& key)
{
    input.alt = (key.keysym.mod & KMOD_ALT) != 0;
    input.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    if (key.keysym.sym == SDLK_F11 || key.keysym.sym == SDLK_F12) {
        if (key.repeat == 0 && key.keysym.sym == SDLK_F11) {
            ToggleFullScreen();
        } else if (key.repeat == 0) {
            WriteScreenshot(sys);
        }
        return EventResult::Input;
    }
    std::string code = PcKey(key.keysym);
    if (!code.empty()) {
        input.keys.push_back(std::move(code));
    }
    return EventResult::Input;
}

// The window's size in points and its drawable's in pixels (larger on dense displays).
WindowHost::Geometry WindowHost::Measure() const
{
    Geometry g;
    SDL_GetWindowSize(window, &g.windowW, &g.windowH);
    SDL_GetWindowSizeInPixels(window, &g.outputW, &g.outputH);
    g.windowW = std::max(g.windowW, 1);
    g.windowH = std::max(g.windowH, 1);
    g.outputW = std::max(g.outputW, 1);
    g.outputH = std::max(g.outputH, 1);
    g.place = PlaceScreen(g.outputW, g.outputH);
    return g;
}

// A window point (its centre) as a screen pixel, through the pixel density and the letterbox.
void WindowHost::SetPosition(int windowX, int windowY)
{
    const Geometry g = Measure();
    const double pixelX = (windowX + 0.5) * g.outputW / g.windowW;
    const double pixelY = (windowY + 0.5) * g.outputH / g.windowH;
    ScreenPixelAt(g.place, pixelX, pixelY, input.moveX, input.moveY);
    input.moved = true;
    deliveredX = input.moveX;
    deliveredY = input.moveY;
}

// A request to close the window means the user wants to quit, as QU does: Esc leaves
// whatever dialogue is showing, then QU asks whether to save. While QU is asking, or the
// keys of an earlier request are still waiting, a request adds nothing: nothing ends the
// run without the user's answer.
void WindowHost::CloseRequested()
{
    if (input.quitAsking || input.keysTaken < closeKeysTaken) {
        return;
    }
    input.keys.push_back(std::string(1, KeyEsc));
    input.keys.push_back("Q");
    input.keys.push_back("U");
    closeKeysTaken = input.keysTaken + static_cast<long>(input.keys.size());
}

// The ranges confine the program's pointer, not the user's cursor, which may leave the
// window. When the program itself places the pointer, or the window's geometry changes
// under it, the hidden system cursor is put on the pointer's pixel, so that the mouse goes
// on from where the pointer is drawn.
void WindowHost::FollowDriver(Platform& sys)
{
    const bool placed = sys.pointer.placements != placementsSeen;
    placementsSeen = sys.pointer.placements;
    if (!placed && !recentre) {
        return;
    }
    recentre = false;
    if (input.moved || !sys.pointer.present) {
        return;
    }
    deliveredX = sys.pointer.x;
    deliveredY = sys.pointer.y;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (SDL_GetMouseFocus() != window || !(flags & SDL_WINDOW_INPUT_FOCUS)) {
        return;
    }
    const Geometry g = Measure();
    double pixelX = 0;
    double pixelY = 0;
    ScreenPixelCentre(g.place, deliveredX, deliveredY, pixelX, pixelY);
    warpX = static_cast<int>(pixelX * g.windowW / g.outputW);
    warpY = static_cast<int>(pixelY * g.windowH / g.outputH);
    warped = true;
    SDL_WarpMouseInWindow(window, warpX, warpY);
}

void WindowHost::PresentWhenDue(Platform& sys)
{
    const double now = static_cast<double>(SDL_GetTicks64());
    if (!FrameDue(now)) {
        return;
    }
    Present(sys);
    FramePresented(now, static_cast<double>(frameMs));
}

// Paints what changed since the last present: the bands of the screen that differ from the
// one shown, and the pointer's old and new cells when it moved or changed its shape; the
// window system gets only those rectangles.
void WindowHost::Present(Platform& sys)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        return;
    }
    const bool graphics = sys.kit.videoMode != TextMode;
    if (repaintAll || graphics != graphicsShown || !graphics) {
        PaintAll(sys, surface);
        return;
    }
    const PointerView pointer = PointerNow(sys);
    std::vector<ScreenRect> rects;
    if (screenChanged) {
        rects = TakeChanges(sys.screen, shownScreen);
        screenChanged = false;
    }
    if (!(pointer == shown)) {
        rects.push_back(PointerCell(shown));
        rects.push_back(PointerCell(pointer));
    }
    shown = pointer;
    std::erase_if(rects, [](const ScreenRect& r) { return r.w <= 0 || r.h <= 0; });
    if (rects.empty()) {
        return;
    }
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(VgaPalette[i] >> 16),
                                static_cast<Uint8>(VgaPalette[i] >> 8), static_cast<Uint8>(VgaPalette[i]));
    }
    const ScreenPlace place = PlaceScreen(surface->w, surface->h);
    std::vector<SDL_Rect> updated;
    SDL_LockSurface(surface);
    for (const ScreenRect& r : rects) {
        PaintRect(shownScreen, shown, place, r, colours, static_cast<std::uint8_t*>(surface->pixels), surface->pitch);
        const ScreenRect out = OutputRect(place, r);
        updated.push_back(SDL_Rect{out.x, out.y, out.w, out.h});
    }
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window, updated.data(), static_cast<int>(updated.size()));
}

// The whole window: black around the screen's place, the screen and the pointer in it; a
// plain black window while another program has the text screen.
void WindowHost::PaintAll(Platform& sys, SDL_Surface* surface)
{
    repaintAll = false;
    graphicsShown = sys.kit.videoMode != TextMode;
    shown = PointerNow(sys);
    shownScreen.pixels = sys.screen.pixels;
    screenChanged = false;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (graphicsShown) {
        std::array<std::uint32_t, 16> colours{};
        for (std::size_t i = 0; i < colours.size(); ++i) {
            colours[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(VgaPalette[i] >> 16),
                                    static_cast<Uint8>(VgaPalette[i] >> 8), static_cast<Uint8>(VgaPalette[i]));
        }
        SDL_LockSurface(surface);
        PaintRect(shownScreen, shown, PlaceScreen(surface->w, surface->h), ScreenRect{0, 0, ScreenWidth, ScreenHeight},
                  colours, static_cast<std::uint8_t*>(surface->pixels), surface->pitch);
        SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurface(window);
}

// Blocks until an event comes or the next deadline: a frame due, the end of a held button
// change, the time the program waits for (its idle blank, a message's pause); without one,
// LongestWaitMs. Then takes what came. A deadline of the program's that has passed is
// forgotten: the program has seen the time by the next poll.
void WindowHost::WaitForEvent(Platform& sys, InputRead kind)
{
    std::int64_t timeout = LongestWaitMs;
    const Uint64 ticks = SDL_GetTicks64();
    if (framePending) {
        timeout = std::min<std::int64_t>(timeout, nextPresentMs > ticks ? static_cast<std::int64_t>(nextPresentMs - ticks) : 1);
    }
    if (holdButtons) {
        const Uint64 release = holdSince + ButtonHoldMs;
        timeout = std::min<std::int64_t>(timeout, release > ticks ? static_cast<std::int64_t>(release - ticks) : 1);
    }
    if (wakeAtMs != 0) {
        const std::int64_t left = wakeAtMs - NowMs();
        if (left <= 0) {
            wakeAtMs = 0;
            timeout = 0;
        } else {
            timeout = std::min(timeout, left);
        }
    }
    if (timeout <= 0) {
        return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout)) == 0) {
        return;
    }
    pending.push_back(event);
    if (!holdButtons && TakeEvents(sys, kind)) {
        emptyPolls = 0;
    }
}

// Full screen covers the display with the screen letterboxed in it; leaving it puts the
// window back where it was and as large as it was. The pointer keeps its screen pixel.
// A window manager makes a window full screen when asked; without one on X11 (no frame
// around the window) the window itself is made to cover the display, without borders.
void WindowHost::ToggleFullScreen()
{
    if (!fullScreen) {
        SDL_GetWindowPosition(window, &windowedX, &windowedY);
        SDL_GetWindowSize(window, &windowedW, &windowedH);
        int top = 0, left = 0, bottom = 0, right = 0;
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool framed = SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top > 0;
        ownFullScreen = !framed && driver != nullptr && SDL_strcmp(driver, "x11") == 0;
        SDL_Rect bounds;
        if (ownFullScreen && SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) == 0) {
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
            fullScreen = true;
        } else {
            ownFullScreen = false;
            fullScreen = SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        }
    } else {
        if (ownFullScreen) {
            SDL_SetWindowBordered(window, SDL_TRUE);
        } else {
            SDL_SetWindowFullscreen(window, 0);
        }
        SDL_SetWindowSize(window, windowedW, windowedH);
        SDL_SetWindowPosition(window, windowedX, windowedY);
        fullScreen = false;
    }
    recentre = true;
    repaintAll = true;
    framePending = true;
}

// Writes the screen (without the pointer) as plandor-N.png in the working directory,
// N the first number not yet taken.
void WindowHost::WriteScreenshot(Platform& sys)
{
    std::error_code error;
    std::filesystem::path path;
    for (int n = 1;; ++n) {
        path = std::filesystem::path(sys.workDir) / ("plandor-" + std::to_string(n) + ".png");
        if (!std::filesystem::exists(path, error)) {
            break;
        }
    }
    std::string message;
    if (WritePng(sys.screen, path.string(), message)) {
        std::fprintf(stderr, "plandor: screenshot %s\n", path.string().c_str());
    } else {
        std::fprintf(stderr, "plandor: %s\n", message.c_str());
    }
}

std::int64_t WindowHost::NowMs()
{
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    const std::int64_t days = sys_days{date}.time_since_epoch().count();
    const std::int64_t secondOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const std::int64_t millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return (days * 86400 + secondOfDay) * 1000 + millisecond;
}

// The sound device is opened when the first beep is due. The sound libraries report a
// machine without sound on the terminal; that is no news to the user, so their messages
// are kept from it while the device opens. Without a device every beep is silent.
bool WindowHost::OpenAudio()
{
    if (audioTried) {
        return audio != 0;
    }
    audioTried = true;
    std::fflush(stderr);
    const int savedError = dup(STDERR_FILENO);
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (savedError >= 0 && nothing >= 0) {
        dup2(nothing, STDERR_FILENO);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        SDL_AudioSpec have{};
        want.freq = AudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        audioRate = audio != 0 ? have.freq : AudioRate;
    }
    if (savedError >= 0 && nothing >= 0) {
        dup2(savedError, STDERR_FILENO);
    }
    if (savedError >= 0) {
        close(savedError);
    }
    if (nothing >= 0) {
        close(nothing);
    }
    return audio != 0;
}

// Queues a square wave of ticks / 18.2 seconds; nothing without a sound device, and
// nothing more while over a second of sound is still waiting to be played.
void WindowHost::Tone(int frequency, int ticks)
{
    if (frequency <= 0 || ticks <= 0 || !OpenAudio()) {
        return;
    }
    const Uint32 queuedBytes = SDL_GetQueuedAudioSize(audio);
    if (queuedBytes > static_cast<Uint32>(audioRate) * sizeof(Sint16)) {
        return;
    }
    const auto count = static_cast<std::size_t>(std::lround(audioRate * ticks / TicksPerSecond));
    std::vector<Sint16> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const long halfPeriods = static_cast<long>(2.0 * frequency * static_cast<double>(i) / audioRate);
        samples[i] = (halfPeriods % 2 == 0) ? ToneAmplitude : static_cast<Sint16>(-ToneAmplitude);
    }
    SDL_QueueAudio(audio, samples.data(), static_cast<Uint32>(count * sizeof(Sint16)));
    SDL_PauseAudioDevice(audio, 0);
}

// The window is out of sight while the child has the terminal, and comes back to the front.
ChildRun WindowHost::RunChild(const std::vector<std::string>& argv)
{
    if (!TerminalAtHand()) {
        return ChildRun::NoTerminal;
    }
    if (window != nullptr) {
        SDL_HideWindow(window);
    }
    const ChildRun run = RunInTerminal(argv);
    if (window != nullptr) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    }
    repaintAll = true;
    framePending = true;
    return run;
}

void WindowHost::SetTitle(const std::string& title)
{
    if (window != nullptr) {
        SDL_SetWindowTitle(window, title.c_str());
    }
}

// Mode 3 blanks the window at once (another program has the display and no poll comes
// until it returns); mode 18 shows the screen again at the next poll.
void WindowHost::VideoModeChanged(int mode)
{
    if (mode == TextMode && window != nullptr) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window); surface != nullptr) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            SDL_UpdateWindowSurface(window);
        }
        graphicsShown = false;
    }
    repaintAll = true;
    framePending = true;
}

// Whether SDL fell back on a video driver that shows nothing (no display to open a
// window on) without the user asking for it.
bool NoDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    return invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

}  // namespace

// SDL keeps its hands off the signals (the program's own handlers see termination and
// hang-up), and paints the window surface itself rather than through a 3-D renderer,
// which for a 640 x 480 screen only costs threads and time.
std::unique_ptr<Host> MakeWindowHost(std::string& error)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Before SDL starts: SDL keeps the handler it finds and puts it back as it closes its
    // connections, which is when a late refusal is read.
    XSetErrorHandler(ReportRefusedRequest);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the window system: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    if (NoDisplay()) {
        error = "cannot open the window: there is no display; run with --headless or --script FILE";
        SDL_Quit();
        return nullptr;
    }
    auto host = std::make_unique<WindowHost>();
    if (!host->Open(error)) {
        return nullptr;
    }
    return host;
}
