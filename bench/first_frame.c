/* The time from starting a program to the first picture in its window: starts the command
 * given, then watches the X display for a window whose title starts with the given word
 * and which shows any pixel that is not black. Prints the milliseconds and leaves the
 * program running; its process id goes to the file named by the first argument.
 *
 *     first_frame PIDFILE TITLE COMMAND [ARGS...]
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

static Window find_named(Display *d, Window w, const char *title)
{
    char *name = NULL;
    if (XFetchName(d, w, &name) && name) {
        size_t n = strlen(title);  /* the title's first word: the rest names the drawing */
        int same = strncmp(name, title, n) == 0 && (name[n] == '\0' || name[n] == ' ');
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

/* Whether the window shows anything but black: every fourth row looked at. */
static int shows_something(Display *d, Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 0;
    XImage *image = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (!image) return 0;
    int found = 0;
    for (int y = 0; y < a.height && !found; y += 4)
        for (int x = 0; x < a.width && !found; ++x)
            if (XGetPixel(image, x, y) & 0xFFFFFF) found = 1;
    XDestroyImage(image);
    return found;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: first_frame PIDFILE TITLE COMMAND [ARGS...]\n");
        return 2;
    }
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    double start = now_ms();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    FILE *pidfile = fopen(argv[1], "w");
    if (pidfile) {
        fprintf(pidfile, "%d\n", (int)child);
        fclose(pidfile);
    }
    Window w = 0;
    while (now_ms() - start < 10000) {
        if (!w) w = find_named(d, DefaultRootWindow(d), argv[2]);
        if (w && shows_something(d, w)) {
            printf("%.1f\n", now_ms() - start);
            return 0;
        }
        struct timespec pause = {0, 500000};
        nanosleep(&pause, NULL);
    }
    fprintf(stderr, "no picture within 10 s\n");
    return 1;
}
