"""How soon a client's UI thread answers, timed from outside the process.

A window manager asks whether a window's program still answers by sending it
a _NET_WM_PING client message; Qt answers it on its UI thread, as it handles
the X events of its windows, by sending the message back to the root window.
UiPing sends one such ping every interval and times each answer, so a UI
thread busy for a second shows as answers a second late. The X server alone
(xprop, xwininfo) would answer for a frozen program; this ping does not.
"""
import ctypes
import ctypes.util
import select
import statistics
import threading
import time

_CLIENT_MESSAGE = 33
_STRUCTURE_NOTIFY = 1 << 17
_SUBSTRUCTURE_NOTIFY = 1 << 19

_x11 = None


def _lib():
    global _x11
    if _x11 is None:
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        _x11 = x
    return _x11


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


class UiPing:
    """Pings one window every interval on a thread of its own (with its own
    X connection) from start() to stop(); answers() then gives, for each ping
    sent from a given moment on, when it was sent and how long its answer
    took (a ping unanswered at stop() counts until then)."""

    def __init__(self, window, interval=0.05):
        self.window = int(window)
        self.interval = interval
        self._sent = {}
        self._took = {}
        self._stop = threading.Event()
        self._thread = None
        self._stopped_at = None

    def start(self):
        x = _lib()
        self._dpy = x.XOpenDisplay(None)
        if not self._dpy:
            raise RuntimeError("cannot open the X display")
        self._root = x.XDefaultRootWindow(self._dpy)
        self._protocols = x.XInternAtom(self._dpy, b"WM_PROTOCOLS", 0)
        self._ping = x.XInternAtom(self._dpy, b"_NET_WM_PING", 0)
        # The answer goes to the root window with both masks a window manager
        # may have chosen; either one brings it here.
        x.XSelectInput(self._dpy, self._root, _STRUCTURE_NOTIFY | _SUBSTRUCTURE_NOTIFY)
        x.XFlush(self._dpy)
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()
        return self

    def stop(self):
        self._stop.set()
        self._thread.join()
        self._stopped_at = time.monotonic()
        _lib().XCloseDisplay(self._dpy)

    def answers(self, since=0.0, until=float("inf")):
        """(sent at, seconds to its answer) of each ping sent in [since, until)."""
        end = self._stopped_at or time.monotonic()
        return [(t, self._took.get(n, end - t)) for n, t in sorted(self._sent.items()) if since <= t < until]

    def _send(self, n):
        ev = _Event()
        m = ev.xclient
        m.type = _CLIENT_MESSAGE
        m.window = self.window
        m.message_type = self._protocols
        m.format = 32
        m.l[0] = self._ping
        m.l[1] = n  # the "time stamp" comes back unchanged: it names the ping
        m.l[2] = self.window
        x = _lib()
        x.XSendEvent(self._dpy, self.window, 0, 0, ctypes.byref(ev))
        x.XFlush(self._dpy)
        self._sent[n] = time.monotonic()

    def _read(self):
        x = _lib()
        ev = _Event()
        while x.XPending(self._dpy):
            x.XNextEvent(self._dpy, ctypes.byref(ev))
            now = time.monotonic()
            m = ev.xclient
            if (ev.type == _CLIENT_MESSAGE and m.message_type == self._protocols and m.l[0] == self._ping
                    and m.l[2] == self.window and m.l[1] in self._sent and m.l[1] not in self._took):
                self._took[m.l[1]] = now - self._sent[m.l[1]]

    def _run(self):
        fd = _lib().XConnectionNumber(self._dpy)
        n = 1
        next_at = time.monotonic()
        while not self._stop.is_set():
            now = time.monotonic()
            if now >= next_at:
                self._send(n)
                n += 1
                next_at += self.interval
                if next_at < now:
                    next_at = now + self.interval
            self._read()
            select.select([fd], [], [], max(0.0, next_at - time.monotonic()))
        self._read()


def summary(answers):
    """Median and largest answer time in ms, and the count of pings."""
    took = [s for _, s in answers]
    if not took:
        return float("nan"), float("nan"), 0
    return 1000.0 * statistics.median(took), 1000.0 * max(took), len(took)
