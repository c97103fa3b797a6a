/* Drives PLANDOR's window on an X display as a user would, through the XTest extension,
   and answers questions about the display. Reads commands from standard input, one a line:
     move X Y            the cursor to root coordinates X Y
     rmove DX DY         the cursor by DX DY, as a mouse moves it
     down B | up B       button B (1 left, 2 middle, 3 right)
     click B
     key NAME            a keysym (a, space, Return, Escape, F11) pressed and released
     keydown NAME | keyup NAME
     type TEXT           each character of TEXT as a key (letters, digits, , . - space)
     sleep MS
     wiggle RATE SECONDS relative moves of 4 pixels right and left, RATE a second
     where               prints the cursor's root position: "X Y"
     find TITLE          prints the id of the top-level window named TITLE, or 0
     geometry TITLE      prints the window's root position and size: "X Y W H", or "none"
     resize TITLE W H    asks for a new size of the window, as a user dragging its edge would
     close TITLE         sends the close request a window manager sends for its close button
     count TITLE X Y W H RRGGBB
                         prints how many pixels of the window's rectangle have that colour
   The waits poll what they look at until it holds or MS milliseconds have passed, and print
   what they saw last (a test compares it with what it waited for):
     waitfind TITLE MS   until the window exists: prints its id, or 0
     waitcount TITLE X Y W H RRGGBB OP N MS
                         until the count OP N holds (OP: eq ne gt ge lt le): prints the count,
                         -1 when the window is gone
     waitname TITLE NAME MS
                         until the window's whole name is NAME: prints its name, or "none"
     waitgeometry TITLE [X Y] W H MS
                         until the window has that size (and place): prints its geometry
     waitwhere X Y W H MS
                         until the cursor is inside the rectangle: prints where it is
     waitfocus TITLE MS  until key presses go to the window (it has the input focus, or the
                         focus follows the cursor and the cursor is over it): prints 1 or 0
     waitmanager MS      until a window manager owns the screen's selection and has said on the
                         root window that it runs (_NET_SUPPORTING_WM_CHECK): prints 1 or 0
   Input goes to the server at once, in order (each request is synchronised, none waits).
   Each printed answer is one line, flushed at once.
   Build: cc -O2 -o window_drive window_drive.c -lX11 -lXtst */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

extern int XTestFakeKeyEvent(Display *, unsigned int, Bool, unsigned long);
extern int XTestFakeButtonEvent(Display *, unsigned int, Bool, unsigned long);
extern int XTestFakeMotionEvent(Display *, int, int, int, unsigned long);
extern int XTestFakeRelativeMotionEvent(Display *, int, int, unsigned long);

static void pause_ms(int ms) { usleep((useconds_t)ms * 1000); }

/* The request reached the server and was carried out, so the next one comes after it. */
static void sent(Display *d) { XSync(d, False); }

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

/* The interval between two looks of a wait: short against any deadline, and no busy spin. */
static void next_look(void) { usleep(5000); }

static void press_key(Display *d, KeySym ks, int shift)
{
    KeyCode kc = XKeysymToKeycode(d, ks), sc = XKeysymToKeycode(d, XK_Shift_L);
    if (!kc) {
        fprintf(stderr, "no keycode for keysym %lu\n", ks);
        return;
    }
    if (shift) XTestFakeKeyEvent(d, sc, True, 0);
    XTestFakeKeyEvent(d, kc, True, 0);
    XTestFakeKeyEvent(d, kc, False, 0);
    if (shift) XTestFakeKeyEvent(d, sc, False, 0);
    sent(d);
}

/* The client window named title below w (depth first), or 0. A name that goes on after the
   title and a blank ("PLANDOR - HOUSE.DWG *") is the same window. */
static Window find_named(Display *d, Window w, const char *title)
{
    char *name = NULL;
    if (XFetchName(d, w, &name) && name) {
        size_t length = strlen(title);
        int same = strncmp(name, title, length) == 0 && (name[length] == '\0' || name[length] == ' ');
        XFree(name);
        if (same) return w;
    }
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = find_named(d, children[i], title);
    if (children) XFree(children);
    return found;
}

static void wiggle(Display *d, int rate, double seconds)
{
    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    long count = (long)(rate * seconds);
    for (long i = 0; i < count; ++i) {
        XTestFakeRelativeMotionEvent(d, (i % 2 == 0) ? 4 : -4, 0, 0);
        XFlush(d);
        /* paced from the start, so that the rate holds whatever each move costs */
        double due = (double)(i + 1) / rate;
        for (;;) {
            clock_gettime(CLOCK_MONOTONIC, &now);
            double spent = (double)(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) / 1e9;
            if (spent >= due) break;
            usleep((useconds_t)((due - spent) * 1e6) + 1);
        }
    }
}

static long count_colour(Display *d, Window w, int x, int y, int width, int height, unsigned long rgb)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return -1;
    Window child;
    int rx = 0, ry = 0;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &child);
    /* only what lies on the display can be read */
    int rootW = DisplayWidth(d, DefaultScreen(d)), rootH = DisplayHeight(d, DefaultScreen(d));
    if (rx < 0) { width += rx; rx = 0; }
    if (ry < 0) { height += ry; ry = 0; }
    if (rx + width > rootW) width = rootW - rx;
    if (ry + height > rootH) height = rootH - ry;
    if (width <= 0 || height <= 0) return 0;
    XImage *image = XGetImage(d, DefaultRootWindow(d), rx, ry, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!image) return -1;
    long n = 0;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            if ((XGetPixel(image, i, j) & 0xFFFFFF) == rgb) ++n;
        }
    }
    XDestroyImage(image);
    return n;
}

static int holds(long value, const char *op, long n)
{
    if (!strcmp(op, "eq")) return value == n;
    if (!strcmp(op, "ne")) return value != n;
    if (!strcmp(op, "gt")) return value > n;
    if (!strcmp(op, "ge")) return value >= n;
    if (!strcmp(op, "lt")) return value < n;
    if (!strcmp(op, "le")) return value <= n;
    return 0;
}

/* The window's whole name into name (size bytes), or "none". */
static void window_name(Display *d, Window w, char *name, size_t size)
{
    char *fetched = NULL;
    snprintf(name, size, "none");
    if (w && XFetchName(d, w, &fetched) && fetched) {
        snprintf(name, size, "%s", fetched);
        XFree(fetched);
    }
}

static int geometry_of(Display *d, Window w, int *x, int *y, int *width, int *height)
{
    XWindowAttributes a;
    Window child;
    if (!w || !XGetWindowAttributes(d, w, &a)) return 0;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, x, y, &child);
    *width = a.width;
    *height = a.height;
    return 1;
}

static void pointer_at(Display *d, int *x, int *y, Window *under)
{
    Window root, child;
    int wx, wy;
    unsigned int mask;
    XQueryPointer(d, DefaultRootWindow(d), &root, &child, x, y, &wx, &wy, &mask);
    if (under) *under = child;
}

/* Whether w is the window or one of its ancestors is. */
static int within(Display *d, Window inner, Window w)
{
    while (inner && inner != DefaultRootWindow(d)) {
        if (inner == w) return 1;
        Window root, parent, *children = NULL;
        unsigned int n = 0;
        if (!XQueryTree(d, inner, &root, &parent, &children, &n)) return 0;
        if (children) XFree(children);
        inner = parent;
    }
    return 0;
}

static int has_keys(Display *d, Window w)
{
    Window focus;
    int revert;
    XGetInputFocus(d, &focus, &revert);
    if (focus == PointerRoot || focus == DefaultRootWindow(d)) {
        int x, y;
        Window under;
        pointer_at(d, &x, &y, &under);
        Window top = w;
        /* the top-level child of the root that holds w: the frame under a window manager */
        for (;;) {
            Window root, parent, *children = NULL;
            unsigned int n = 0;
            if (!XQueryTree(d, top, &root, &parent, &children, &n)) return 0;
            if (children) XFree(children);
            if (parent == root) break;
            top = parent;
        }
        return under == top;
    }
    return within(d, focus, w);
}

/* A window that went away between two requests is no fault of the driver's. */
static int ignore_error(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

int main(void)
{
    XSetErrorHandler(ignore_error);
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "cannot open display\n");
        return 1;
    }
    char line[512];
    while (fgets(line, sizeof line, stdin)) {
        char cmd[32] = {0}, arg[480] = {0};
        line[strcspn(line, "\n")] = 0;
        if (sscanf(line, "%31s %479[^\n]", cmd, arg) < 1 || cmd[0] == '#') continue;
        if (!strcmp(cmd, "move")) {
            int x = 0, y = 0;
            sscanf(arg, "%d %d", &x, &y);
            XTestFakeMotionEvent(d, -1, x, y, 0);
            sent(d);
        } else if (!strcmp(cmd, "rmove")) {
            int x = 0, y = 0;
            sscanf(arg, "%d %d", &x, &y);
            XTestFakeRelativeMotionEvent(d, x, y, 0);
            sent(d);
        } else if (!strcmp(cmd, "down") || !strcmp(cmd, "up")) {
            XTestFakeButtonEvent(d, (unsigned)atoi(arg), cmd[0] == 'd', 0);
            sent(d);
        } else if (!strcmp(cmd, "click")) {
            XTestFakeButtonEvent(d, (unsigned)atoi(arg), True, 0);
            XTestFakeButtonEvent(d, (unsigned)atoi(arg), False, 0);
            sent(d);
        } else if (!strcmp(cmd, "key")) {
            KeySym ks = XStringToKeysym(arg);
            if (ks == NoSymbol) fprintf(stderr, "unknown key %s\n", arg);
            else press_key(d, ks, 0);
        } else if (!strcmp(cmd, "keydown") || !strcmp(cmd, "keyup")) {
            KeySym ks = XStringToKeysym(arg);
            KeyCode kc = ks == NoSymbol ? 0 : XKeysymToKeycode(d, ks);
            if (!kc) {
                fprintf(stderr, "unknown key %s\n", arg);
            } else {
                XTestFakeKeyEvent(d, kc, cmd[3] == 'd', 0);
                sent(d);
            }
        } else if (!strcmp(cmd, "type")) {
            for (char *c = arg; *c; c++) {
                char nm[2] = {*c, 0};
                KeySym ks = *c == ' ' ? XK_space : *c == ',' ? XK_comma : *c == '.' ? XK_period
                          : *c == '-' ? XK_minus : XStringToKeysym(nm);
                int shift = *c >= 'A' && *c <= 'Z';
                if (shift) {
                    nm[0] = (char)(*c - 'A' + 'a');
                    ks = XStringToKeysym(nm);
                }
                press_key(d, ks, shift);
            }
        } else if (!strcmp(cmd, "sleep")) {
            pause_ms(atoi(arg));
        } else if (!strcmp(cmd, "wiggle")) {
            int rate = 0;
            double seconds = 0;
            sscanf(arg, "%d %lf", &rate, &seconds);
            if (rate > 0) wiggle(d, rate, seconds);
        } else if (!strcmp(cmd, "where")) {
            Window root, child;
            int rx = 0, ry = 0, wx, wy;
            unsigned int mask;
            XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rx, &ry, &wx, &wy, &mask);
            printf("%d %d\n", rx, ry);
        } else if (!strcmp(cmd, "find")) {
            printf("%lu\n", (unsigned long)find_named(d, DefaultRootWindow(d), arg));
        } else if (!strcmp(cmd, "geometry")) {
            Window w = find_named(d, DefaultRootWindow(d), arg);
            XWindowAttributes a;
            Window child;
            int rx = 0, ry = 0;
            if (w && XGetWindowAttributes(d, w, &a)) {
                XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &rx, &ry, &child);
                printf("%d %d %d %d\n", rx, ry, a.width, a.height);
            } else {
                printf("none\n");
            }
        } else if (!strcmp(cmd, "resize")) {
            char title[256] = {0};
            unsigned int w = 0, h = 0;
            if (sscanf(arg, "%255s %u %u", title, &w, &h) == 3) {
                Window win = find_named(d, DefaultRootWindow(d), title);
                if (win) XResizeWindow(d, win, w, h);
                sent(d);
            }
        } else if (!strcmp(cmd, "close")) {
            Window w = find_named(d, DefaultRootWindow(d), arg);
            if (w) {
                XEvent e;
                memset(&e, 0, sizeof e);
                e.xclient.type = ClientMessage;
                e.xclient.window = w;
                e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
                e.xclient.format = 32;
                e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
                e.xclient.data.l[1] = CurrentTime;
                XSendEvent(d, w, False, NoEventMask, &e);
                sent(d);
            }
        } else if (!strcmp(cmd, "count")) {
            char title[256] = {0};
            int x = 0, y = 0, w = 0, h = 0;
            unsigned long rgb = 0;
            if (sscanf(arg, "%255s %d %d %d %d %lx", title, &x, &y, &w, &h, &rgb) == 6) {
                Window win = find_named(d, DefaultRootWindow(d), title);
                printf("%ld\n", win ? count_colour(d, win, x, y, w, h, rgb) : -1L);
            } else {
                printf("-1\n");
            }
        } else if (!strcmp(cmd, "waitfind")) {
            char title[256] = {0};
            int ms = 0;
            sscanf(arg, "%255s %d", title, &ms);
            double deadline = now_ms() + ms;
            Window w;
            while (!(w = find_named(d, DefaultRootWindow(d), title)) && now_ms() < deadline) next_look();
            printf("%lu\n", (unsigned long)w);
        } else if (!strcmp(cmd, "waitcount")) {
            char title[256] = {0}, op[8] = {0};
            int x = 0, y = 0, w = 0, h = 0, ms = 0;
            unsigned long rgb = 0;
            long n = 0, value = -1;
            if (sscanf(arg, "%255s %d %d %d %d %lx %7s %ld %d", title, &x, &y, &w, &h, &rgb, op, &n, &ms) == 9) {
                double deadline = now_ms() + ms;
                for (;;) {
                    Window win = find_named(d, DefaultRootWindow(d), title);
                    value = win ? count_colour(d, win, x, y, w, h, rgb) : -1L;
                    if (value < 0 || holds(value, op, n) || now_ms() >= deadline) break;
                    next_look();
                }
            }
            printf("%ld\n", value);
        } else if (!strcmp(cmd, "waitname")) {
            char title[256] = {0}, want[256] = {0}, name[256];
            int ms = 0;
            /* the name may hold blanks: the deadline is the last word */
            char *last = strrchr(arg, ' ');
            if (last) {
                ms = atoi(last + 1);
                *last = 0;
            }
            sscanf(arg, "%255s %255[^\n]", title, want);
            double deadline = now_ms() + ms;
            for (;;) {
                window_name(d, find_named(d, DefaultRootWindow(d), title), name, sizeof name);
                if (!strcmp(name, want) || now_ms() >= deadline) break;
                next_look();
            }
            printf("%s\n", name);
        } else if (!strcmp(cmd, "waitgeometry")) {
            char title[256] = {0};
            int v[5] = {0}, x = 0, y = 0, w = 0, h = 0, found = 0;
            int n = sscanf(arg, "%255s %d %d %d %d %d", title, &v[0], &v[1], &v[2], &v[3], &v[4]) - 1;
            int placed = n == 5;
            int wantW = placed ? v[2] : v[0], wantH = placed ? v[3] : v[1], ms = placed ? v[4] : v[2];
            double deadline = now_ms() + ms;
            for (;;) {
                found = geometry_of(d, find_named(d, DefaultRootWindow(d), title), &x, &y, &w, &h);
                int same = found && w == wantW && h == wantH && (!placed || (x == v[0] && y == v[1]));
                if (same || now_ms() >= deadline) break;
                next_look();
            }
            if (found) printf("%d %d %d %d\n", x, y, w, h);
            else printf("none\n");
        } else if (!strcmp(cmd, "waitwhere")) {
            int wantX = 0, wantY = 0, w = 1, h = 1, ms = 0, x = 0, y = 0;
            sscanf(arg, "%d %d %d %d %d", &wantX, &wantY, &w, &h, &ms);
            double deadline = now_ms() + ms;
            for (;;) {
                pointer_at(d, &x, &y, NULL);
                int inside = x >= wantX && x < wantX + w && y >= wantY && y < wantY + h;
                if (inside || now_ms() >= deadline) break;
                next_look();
            }
            printf("%d %d\n", x, y);
        } else if (!strcmp(cmd, "waitmanager")) {
            int ms = atoi(arg), ok = 0;
            char selection[32];
            snprintf(selection, sizeof selection, "WM_S%d", DefaultScreen(d));
            Atom atom = XInternAtom(d, selection, False);
            Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
            double deadline = now_ms() + ms;
            for (;;) {
                Atom type = None;
                int format = 0;
                unsigned long items = 0, after = 0;
                unsigned char *value = NULL;
                int said = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                              &items, &after, &value) == Success && items == 1;
                if (value) XFree(value);
                ok = XGetSelectionOwner(d, atom) != None && said;
                if (ok || now_ms() >= deadline) break;
                next_look();
            }
            printf("%d\n", ok);
        } else if (!strcmp(cmd, "waitfocus")) {
            char title[256] = {0};
            int ms = 0, ok = 0;
            sscanf(arg, "%255s %d", title, &ms);
            double deadline = now_ms() + ms;
            for (;;) {
                Window w = find_named(d, DefaultRootWindow(d), title);
                ok = w && has_keys(d, w);
                if (ok || now_ms() >= deadline) break;
                next_look();
            }
            printf("%d\n", ok);
        } else {
            fprintf(stderr, "unknown command %s\n", cmd);
        }
        fflush(stdout);
    }
    XCloseDisplay(d);
    return 0;
}
