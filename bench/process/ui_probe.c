/* How long a client's UI thread takes to answer, measured from outside: the
 * window manager's ping (_NET_WM_PING), which Qt answers on the UI thread, is
 * sent to the process's window every interval and timed until it comes back.
 *
 *   ui_probe PID SECONDS INTERVAL_MS
 *
 * prints one line: "answers N median MS max MS unanswered N" (a ping still
 * unanswered at the end counts with the time it has waited). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Read from the monotonic clock, so setting the system time during a run cannot stretch or shrink
   an interval. Only the difference of two readings means anything. */
static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Gives -1 when the property is absent, empty or of another type, a value that no real process id
   equals. */
static int pid_of(Display* d, Window w, Atom pid_atom)
{
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    int pid = -1;
    /* Xlib returns the items of a 32-bit property as C longs, so the value is read as unsigned
       long even where a long has 64 bits. */
    if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data)
            == Success
        && data && n == 1)
        pid = (int)*(unsigned long*)data;
    if (data)
        XFree(data);
    return pid;
}

/* Searches the direct children of the root only, and returns 0 when none fits. */
static Window window_of(Display* d, Window root, int pid)
{
    Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
    Window r, p, *kids = NULL, found = 0;
    unsigned int n = 0;
    XWindowAttributes a;
    if (!XQueryTree(d, root, &r, &p, &kids, &n))
        return 0;
    /* The largest mapped window of the process: the main window. */
    int best = 0;
    /* The process id is tested first, and the attributes are read only after the call that fills
       them. A 200x100 window (20000) gives way to an 800x600 one (480000); of equal areas the
       first stays. */
    for (unsigned int i = 0; i < n; ++i)
        if (pid_of(d, kids[i], pid_atom) == pid && XGetWindowAttributes(d, kids[i], &a)
            && a.map_state == IsViewable && a.width * a.height > best) {
            best = a.width * a.height;
            found = kids[i];
        }
    if (kids)
        XFree(kids);
    return found;
}

static int by_value(const void* a, const void* b)
{
    double x = *(const double*)a, y = *(const double*)b;
    /* Compared rather than subtracted: a difference of 0.4 ms cut to an int would make two unequal
       times look equal. */
    return x < y ? -1 : x > y;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: ui_probe PID SECONDS INTERVAL_MS\n");
        return 2;
    }
    const int pid = atoi(argv[1]);
    const double span = atof(argv[2]) * 1000.0, interval = atof(argv[3]);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "ui_probe: no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    Window w = window_of(d, root, pid);
    if (!w) {
        fprintf(stderr, "ui_probe: no window of process %d\n", pid);
        return 2;
    }
    /* A client answers a ping by sending it back to the root window, and this mask is what lets
       the probe receive it there. */
    XSelectInput(d, root, SubstructureNotifyMask);
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False), ping = XInternAtom(d, "_NET_WM_PING", False);
    size_t cap = 1 << 16, count = 0;
    double* answers = malloc(cap * sizeof(double));
    const double start = now_ms();
    double sent_at = 0;
    long stamp = 0;
    int waiting = 0;
    while (now_ms() - start < span) {
        /* One ping is out at a time, so a stalled thread gives one long time and not a row of
           overlapping ones. */
        if (!waiting && now_ms() - sent_at >= interval) {
            XEvent e;
            memset(&e, 0, sizeof e);
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = (long)ping;
            /* The number travels in the ping's timestamp field, which the answer carries back, so
               each answer can be matched to its ping. */
            e.xclient.data.l[1] = ++stamp;
            e.xclient.data.l[2] = (long)w;
            XSendEvent(d, w, False, NoEventMask, &e);
            XFlush(d);
            sent_at = now_ms();
            waiting = 1;
        }
        struct pollfd pfd = { ConnectionNumber(d), POLLIN, 0 };
        /* Xlib may already hold events it has read from the socket, which poll would not report.
           The 5 ms limit brings the loop back to check the interval and the end. */
        if (!XPending(d))
            poll(&pfd, 1, 5);
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ClientMessage && e.xclient.message_type == protocols
                && (Atom)e.xclient.data.l[0] == ping && e.xclient.data.l[1] == stamp && waiting) {
                if (count == cap)
                    answers = realloc(answers, (cap *= 2) * sizeof(double));
                answers[count++] = now_ms() - sent_at;
                waiting = 0;
            }
        }
    }
    double unanswered = waiting ? now_ms() - sent_at : 0;
    qsort(answers, count, sizeof(double), by_value);
    double max = count ? answers[count - 1] : 0;
    if (unanswered > max)
        max = unanswered;
    /* The open ping affects the maximum but not the median. Answers of 4, 6 and 9 ms with one
       waiting for 300 print median 6, max 300, unanswered 1. With an even count the median is the
       upper of the middle two. */
    printf("answers %zu median %.1f max %.1f unanswered %d\n", count, count ? answers[count / 2] : 0.0, max,
        waiting);
    free(answers);
    XCloseDisplay(d);
    return 0;
}
