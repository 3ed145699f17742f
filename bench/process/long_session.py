#!/usr/bin/env python3
"""Memory of a client kept open for an evening, as a player keeps it beside the game.

Two clients signed in to one stand-in, within voice range; the second talks
with an open microphone fed a tone. The first reaches the stand-in through
the fault proxy (bin/morkalin-fault-proxy) and is played: every 20-60 s (a
seeded draw) it goes to another page by its side bar, opens a tab of the
shop or the settings, changes the HUD's look (on the settings' HUD tab),
shows or hides the HUD (F4), holds the big map (M), or talks for a few
seconds (T held); the stand-in sends its kill feed, an admin broadcasts an
announcement with speech now and then, and now and then the live link is
broken: closed in order (as a service restart does), dropped at the TCP
level, every request refused for 30 s, held at the proxy for 30 s, or made
silent one way (the service's bytes lost) until the client gives it up.
With --bridge the client runs with the accessibility bridge on (a private
AT-SPI bus from at-spi-bus-launcher) and the window is read through the
accessibility tree every 0.5 s, as a screen reader does (atspi_reader.py).

--only PATH drives one path alone, a visit every --every seconds after the
client is up, to tell what each path keeps: rest (nothing: what the client
keeps signed in, the kill feed coming and the talker heard), page, tab, look, hud, bigmap,
talk, announce, restart, drop, refuse, hold or silence.

The first client's resident memory is sampled every --sample seconds. The
figures printed at the end: the RSS once every page has been visited once,
the peak (and the kernel's high-water mark, which also holds what came and
went between two samples), and the slope (least squares, MB/h) over the last
two hours (over what follows the first visits plus ten minutes, if the run is
shorter). Per path: its visits, and what a visit keeps after the path's first
--warm visits (KiB of anonymous memory, the mean change from just before the
visit to just before the next action; with --only, the least-squares slope
over the visits).
Goals: slope at most +5 MB/h over the last two hours, peak at most 160 MB.
Run it through bench/process/long-session, which starts Xvfb, D-Bus and
PulseAudio as the test command does.
"""
import argparse
import csv
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import idle_cost as ic  # noqa: E402

DEMO, SECOND, OWNER = "76561190000000011", "76561190000000022", "76561190000000001"
# The side bar's entries in a 1280 x 800 window: home, server, map, announcements,
# shop, bag, events, community, settings.
NAV_X, NAV_Y0, NAV_STEP, NAV_COUNT = 100, 183, 51, 9
SHOP, SETTINGS = 4, 8
# The tab strips' tabs (the shop's six; the settings' voice, keys, HUD look,
# account, version: the skin tab leaves the page), and the look cards of the
# settings' HUD tab.
SHOP_TABS = [(329, 211), (487, 211), (652, 211), (825, 211), (996, 211), (1170, 211)]
SETTINGS_TABS = [(335, 213), (486, 213), (650, 213), (982, 213), (1158, 213)]
HUD_LOOK_TAB = SETTINGS_TABS[2]
LOOKS = [(435, 370), (760, 370), (1085, 370), (435, 510), (760, 510), (1085, 510), (760, 650)]
PATHS = ["rest", "page", "tab", "look", "hud", "bigmap", "talk", "announce", "restart", "drop", "refuse", "hold",
         "silence"]
CUTS = ["restart", "drop", "refuse", "hold", "silence"]


def rss_mb(pid):
    return int(ic.status(pid, "VmRSS")) / 1024.0


def anon_kib(pid):
    return int(ic.status(pid, "RssAnon"))


def main_window(pid):
    """The client's main window (not its HUD, banner or kill-feed windows, which
    may be listed after it)."""
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                          "^Morkalin Voice$"],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def on_top(pid):
    """Whether a click in the middle of the side bar reaches this client's window."""
    win = main_window(pid)
    if not win:
        return False
    xdo("mousemove", "--window", win, str(NAV_X), str(NAV_Y0))
    out = subprocess.run(["xdotool", "getmouselocation"], capture_output=True, text=True).stdout
    return f"window:{win}" in out


class Player:
    """What the first client's player does, by path; remembers the page shown."""

    def __init__(self, pid, rnd):
        self.pid, self.rnd, self.page, self.look = pid, rnd, 0, 0

    def click(self, x, y):
        win = main_window(self.pid)
        if not win:
            xdo("key", "F3")  # the window is hidden: the app key brings it back
            return False
        xdo("mousemove", "--window", win, str(x), str(y), "click", "1")
        return True

    def go(self, page):
        if self.click(NAV_X, NAV_Y0 + page * NAV_STEP):
            self.page = page
            return True
        return False

    def tab(self):
        if self.page not in (SHOP, SETTINGS):
            self.go(self.rnd.choice([SHOP, SETTINGS]))
            time.sleep(1)
        self.click(*self.rnd.choice(SHOP_TABS if self.page == SHOP else SETTINGS_TABS))
        return "tab:shop" if self.page == SHOP else "tab:settings"

    def change_look(self):
        if self.page != SETTINGS:
            self.go(SETTINGS)
            time.sleep(1)
        self.click(*HUD_LOOK_TAB)
        time.sleep(0.5)
        self.look = (self.look + self.rnd.randrange(1, len(LOOKS))) % len(LOOKS)
        self.click(*LOOKS[self.look])
        return f"look:{self.look + 1}"


def slope_per_visit(points):
    """Least-squares KiB per visit of (visit number, KiB) points."""
    return slope_mb_per_h([(3600.0 * n, k) for n, k in points])


def xdo(*args):
    subprocess.run(["xdotool", *args], capture_output=True)


def slope_mb_per_h(points):
    if len(points) < 2:
        return float("nan")
    n = len(points)
    mt = sum(t for t, _ in points) / n
    mr = sum(r for _, r in points) / n
    var = sum((t - mt) ** 2 for t, _ in points)
    return 3600.0 * sum((t - mt) * (r - mr) for t, r in points) / var if var else float("nan")


def announce(base, token, n):
    hdr = {"Authorization": "Bearer " + token, "Content-Type": "application/json"}
    import json
    import urllib.request

    def post(path, body):
        req = urllib.request.Request(base + path, data=json.dumps(body).encode(), headers=hdr)
        with urllib.request.urlopen(req, timeout=10) as r:
            return json.loads(r.read() or b"{}")
    pv = post("/api/admin/announcements/preview", {"text": f"ประกาศทดสอบรอบที่ {n}", "voice": "female"})
    post("/api/admin/announcements/broadcast", {"previewId": pv["id"]})


def start_bridge_bus():
    """A private accessibility bus beside the run's session bus, as a desktop has."""
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ic.wait_for(lambda: subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                        "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                                       capture_output=True).returncode == 0, 30, "the accessibility bus")
    return launcher


class Proxy:
    """bin/morkalin-fault-proxy in front of the stand-in, told what to break on its input."""

    def __init__(self, build, port):
        self.proc = subprocess.Popen([os.path.join(build, "bin", "morkalin-fault-proxy"), "--upstream", port],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.base = "http://127.0.0.1:" + self.proc.stdout.readline().strip()

    def tell(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        return int(self.proc.stdout.readline())

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build"))
    ap.add_argument("--minutes", type=float, default=180)
    ap.add_argument("--sample", type=float, default=10)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--pace", type=float, default=1,
                    help="actions and cuts this many times as often (to look for growth sooner)")
    ap.add_argument("--bridge", action="store_true",
                    help="the accessibility bridge on, the window read through it every 0.5 s")
    ap.add_argument("--only", choices=PATHS, help="drive this path alone, a visit every --every seconds")
    ap.add_argument("--every", type=float, default=4, help="seconds between the visits of --only (4)")
    ap.add_argument("--warm", type=int, default=0,
                    help="first visits of a path left out of what a visit keeps (3; 10 with --only)")
    ap.add_argument("--memory", type=int, nargs="?", const=25, default=0, metavar="N",
                    help="also print the N largest mappings by resident size once every page was"
                         " visited and at the end (25)")
    ap.add_argument("--heaptrack", metavar="FILE",
                    help="record the first client's allocations with heaptrack into FILE once it is up")
    ap.add_argument("--csv", help="write the samples (seconds, RSS MB of both clients, last action) here")
    args = ap.parse_args()
    warm = args.warm or (10 if args.only else 3)
    rnd = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="long-session-")
    standin = subprocess.Popen([os.path.join(args.build, "bin", "morkalin-standin"), "--port", "0"],
                               stdout=subprocess.PIPE, text=True)
    port = standin.stdout.readline().strip()
    base = "http://127.0.0.1:" + port
    modules, clients, players, helpers = [], [], [], []
    tracker, proxy = None, None
    try:
        proxy = Proxy(args.build, port)
        if args.bridge:
            helpers.append(start_bridge_bus())
        ic.get_json(base + "/_standin/player", {"steamId": DEMO, "online": True, "inGame": True})
        ic.get_json(base + "/_standin/player", {"steamId": SECOND, "x": 1200, "y": 1000, "online": True,
                                               "inGame": True})
        ic.get_json(base + "/_standin/sim", {"killfeedEverySec": 8})
        sinks = {}
        for n in ("a_mic", "a_out", "b_mic", "b_out"):
            sinks[n] = f"long_{os.getpid()}_{n}"
            modules.append(ic.load_sink(sinks[n]))
        if args.bridge:
            os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        me = ic.Client(args.build, proxy.base, DEMO, sinks["a_mic"], sinks["a_out"], False, work)
        os.environ.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        clients.append(me)
        talker = ic.Client(args.build, base, SECOND, sinks["b_mic"], sinks["b_out"], True, work)
        clients.append(talker)
        ic.wait_for(lambda: ic.voice_out(base, DEMO)[1], 60, "the client's live session")
        ic.wait_for(lambda: main_window(me.proc.pid) is not None, 60, "the window")
        # Both windows open at the screen's corner, the second's on top: it is moved
        # aside, so that the clicks reach the client measured.
        ic.wait_for(lambda: main_window(talker.proc.pid) is not None, 60, "the second client's window")
        xdo("windowmove", main_window(talker.proc.pid), "1290", "0")
        ic.wait_for(lambda: on_top(me.proc.pid), 30, "the window clear of the second client's")
        if args.bridge:
            helpers.append(subprocess.Popen(["/usr/bin/python3", os.path.join(os.path.dirname(__file__),
                                                                                "atspi_reader.py"),
                                             "--pid", str(me.proc.pid), "--every", "0.5"]))
        wav = os.path.join(work, "tone.wav")
        ic.tone_wav(wav)
        players.append(subprocess.Popen(["paplay", "--device=" + sinks["b_mic"], wav]))
        owner_token = ic.signin_token(base, OWNER)
        if args.heaptrack:
            # Not ended with the rest: it writes its file once the client has ended.
            tracker = subprocess.Popen(["heaptrack", "-o", args.heaptrack, "-p", str(me.proc.pid)],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        print(f"load average before: {os.getloadavg()[0]:.2f}  cores: {os.cpu_count()}  "
              f"minutes: {args.minutes:g}  bridge: {'on' if args.bridge else 'off'}"
              f"{'  only: ' + args.only if args.only else ''}", flush=True)
        player = Player(me.proc.pid, rnd)
        if args.only == "look":
            ic.show_hud(me.proc.pid)
        n_announce = 0

        def act(kind):
            """Does one visit of the path; returns the action's name and how long the
            link stays broken (no other action meanwhile)."""
            nonlocal n_announce
            if kind == "rest":
                return "rest", 0
            if kind == "page":
                page = rnd.choice([p for p in range(NAV_COUNT) if p not in visited] or range(NAV_COUNT))
                if player.go(page):
                    visited.add(page)
                return f"page:{page}", 0
            if kind == "tab":
                return player.tab(), 0
            if kind == "look":
                return player.change_look(), 0
            if kind == "hud":
                xdo("key", "F4")
                return "hud", 0
            if kind == "bigmap":
                xdo("keydown", "m")
                time.sleep(rnd.uniform(2, 5))
                xdo("keyup", "m")
                return "bigmap", 0
            if kind == "talk":
                xdo("keydown", "t")
                time.sleep(rnd.uniform(1, 4))
                xdo("keyup", "t")
                return "talk", 0
            if kind == "announce":
                n_announce += 1
                announce(base, owner_token, n_announce)
                return "announce", 0
            if kind == "refuse":
                ic.get_json(base + "/_standin/fault", {"path": "*", "drop": True, "times": -1})
                ic.get_json(base + "/_standin/ws/close", {"drop": True})
                return "cut:refuse", 30
            if kind == "hold":
                proxy.tell("hold 30000")
                return "cut:hold", 30
            if kind == "silence":
                # The client's own quiet bound ends it: it closes the link and opens another.
                proxy.tell("oneway")
                return "cut:silence", 30
            ic.get_json(base + "/_standin/ws/close", {"drop": kind == "drop"})
            return "cut:" + kind, 0

        start = time.monotonic()
        end = start + args.minutes * 60
        next_sample = start
        next_action = start + 5
        next_cut = start + (10 * 60 / args.pace if not args.only else end + 1)
        broken_until, refusing = None, False
        visited = set()
        all_visited_at = None
        samples, last_action = [], "start"
        # Per path: the anonymous KiB just before each visit and just before the next action.
        kept = {p: [] for p in PATHS}
        pending = None  # (path, KiB before, visit number) of the last action
        writer = None
        if args.csv:
            out = open(args.csv, "w", newline="")
            writer = csv.writer(out)
            writer.writerow(["seconds", "rss_mb", "second_rss_mb", "anon_kib", "action"])

        def settle_pending():
            nonlocal pending
            if pending:
                path, before, n = pending
                kept[path].append((n, before, anon_kib(me.proc.pid)))
                pending = None

        while time.monotonic() < end:
            now = time.monotonic()
            if me.proc.poll() is not None:
                raise RuntimeError(f"the client ended with status {me.proc.returncode}")
            if now >= next_sample:
                r, r2 = rss_mb(me.proc.pid), rss_mb(talker.proc.pid)
                samples.append((now - start, r))
                if writer:
                    writer.writerow([f"{now - start:.0f}", f"{r:.1f}", f"{r2:.1f}", anon_kib(me.proc.pid),
                                     last_action])
                    out.flush()
                if len(samples) % 30 == 1:
                    print(f"  {(now - start) / 60:6.1f} min  RSS {r:6.1f} MB  (second client {r2:6.1f})"
                          f"  load {os.getloadavg()[0]:.2f}", flush=True)
                next_sample += args.sample
            if broken_until and now >= broken_until:
                if refusing:
                    ic.get_json(base + "/_standin/reset", {})
                broken_until, refusing = None, False
            due_cut = now >= next_cut
            due_action = now >= next_action
            if (due_cut or due_action) and not broken_until:
                settle_pending()
                if args.only:
                    kind = args.only
                elif due_cut:
                    kind = rnd.choice(CUTS)
                    next_cut = now + rnd.uniform(8, 15) * 60 / args.pace
                else:
                    pick = rnd.random()
                    kind = "page" if pick < 0.4 or len(visited) < NAV_COUNT else \
                        "tab" if pick < 0.55 else "look" if pick < 0.62 else "hud" if pick < 0.72 else \
                        "bigmap" if pick < 0.8 else "talk" if pick < 0.9 else "announce"
                before = anon_kib(me.proc.pid)
                last_action, hold = act(kind)
                refusing = kind == "refuse"
                if hold:
                    broken_until = time.monotonic() + hold
                pending = (kind, before, len(kept[kind]))
                if all_visited_at is None and len(visited) == NAV_COUNT:
                    all_visited_at = time.monotonic() - start
                    print(f"  every page visited at {all_visited_at / 60:.1f} min, RSS "
                          f"{rss_mb(me.proc.pid):.1f} MB", flush=True)
                    if args.memory:
                        ic.memory_table(me.proc.pid, args.memory)
                if args.only:
                    next_action = time.monotonic() + args.every
                elif due_action:
                    next_action = time.monotonic() + rnd.uniform(20, 60) / args.pace
            time.sleep(0.2)
        settle_pending()

        total = time.monotonic() - start
        if args.memory:
            print("  at the end:")
            ic.memory_table(me.proc.pid, args.memory)
        first = all_visited_at if all_visited_at is not None and not args.only else None
        if args.only:
            warm_at = [t for t, _ in samples][min(len(samples) - 1, int(warm * args.every / args.sample))]
            from_t = warm_at
        else:
            from_t = max(total - 7200, (first or 0) + 600)
        tail = [p for p in samples if p[0] >= from_t]
        peak = max(r for _, r in samples)
        visited_rss = next((f"{r:.1f} MB" for t, r in samples if t >= all_visited_at), "–") \
            if all_visited_at is not None else "– (not every page was visited)"
        print(f"RSS at start {samples[0][1]:.1f} MB, once every page was visited {visited_rss}, "
              f"at the end {samples[-1][1]:.1f} MB")
        print(f"slope over {from_t / 60:.0f}-{total / 60:.0f} min: {slope_mb_per_h(tail):+.1f} MB/h (goal <= +5)")
        # The kernel's high-water mark also holds what came and went between two samples.
        print(f"peak: {peak:.1f} MB (goal <= 160); high-water mark "
              f"{int(ic.status(me.proc.pid, 'VmHWM')) / 1024.0:.1f} MB")
        print(f"what a visit keeps, after each path's first {warm} (anonymous KiB; mean change to the next action"
              f"{', and the slope over the visits' if args.only else ''}):")
        for path in PATHS:
            rows = kept[path]
            later = [r for r in rows if r[0] >= warm]
            if not rows:
                continue
            mean = sum(a - b for _, b, a in later) / len(later) if later else float("nan")
            line = f"  {path:9} {len(rows):5} visits  {mean:+8.1f} KiB/visit"
            if args.only and len(later) > 1:
                line += f"  slope {slope_per_visit([(n, b) for n, b, _ in later]):+8.1f} KiB/visit"
            print(line)
        print(f"load average after: {os.getloadavg()[0]:.2f}")
    finally:
        for h in helpers[::-1]:
            h.kill()
            h.wait()
        ic.stop_all(players, clients, modules, standin)
        if proxy:
            proxy.stop()
        if tracker:
            tracker.wait(120)


if __name__ == "__main__":
    sys.exit(main())
