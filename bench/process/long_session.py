#!/usr/bin/env python3
"""Memory of a client kept open for an evening, as a player keeps it beside the game.

Two clients signed in to one stand-in, within voice range; the second talks
with an open microphone fed a tone. The first is played: every 20-60 s (a
seeded draw) it goes to another page by its side bar, shows or hides the HUD
(F4) or the big map (M), or talks for a few seconds (T held); the stand-in
sends its kill feed, an admin broadcasts an announcement with speech now and
then, the live link is cut now and then (closed in order, as a service
restart does, or dropped at the TCP level) and once the service refuses
every request for 30 s.

The first client's resident memory is sampled every --sample seconds. The
figures printed at the end: the RSS once every page has been visited once,
the peak (and the kernel's high-water mark, which also holds what came and
went between two samples), and the slope (least squares, MB/h) over the last
two hours (over what follows the first visits plus ten minutes, if the run is
shorter).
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


def rss_mb(pid):
    return int(ic.status(pid, "VmRSS")) / 1024.0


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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build"))
    ap.add_argument("--minutes", type=float, default=180)
    ap.add_argument("--sample", type=float, default=10)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--pace", type=float, default=1,
                    help="actions and cuts this many times as often (to look for growth sooner)")
    ap.add_argument("--memory", type=int, nargs="?", const=25, default=0, metavar="N",
                    help="also print the N largest mappings by resident size once every page was"
                         " visited and at the end (25)")
    ap.add_argument("--heaptrack", metavar="FILE",
                    help="record the first client's allocations with heaptrack into FILE once it is up")
    ap.add_argument("--csv", help="write the samples (seconds, RSS MB of both clients, last action) here")
    args = ap.parse_args()
    rnd = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="long-session-")
    standin = subprocess.Popen([os.path.join(args.build, "bin", "morkalin-standin"), "--port", "0"],
                               stdout=subprocess.PIPE, text=True)
    base = "http://127.0.0.1:" + standin.stdout.readline().strip()
    modules, clients, players = [], [], []
    tracker = None
    try:
        ic.get_json(base + "/_standin/player", {"steamId": DEMO, "online": True, "inGame": True})
        ic.get_json(base + "/_standin/player", {"steamId": SECOND, "x": 1200, "y": 1000, "online": True,
                                               "inGame": True})
        ic.get_json(base + "/_standin/sim", {"killfeedEverySec": 8})
        sinks = {}
        for n in ("a_mic", "a_out", "b_mic", "b_out"):
            sinks[n] = f"long_{os.getpid()}_{n}"
            modules.append(ic.load_sink(sinks[n]))
        me = ic.Client(args.build, base, DEMO, sinks["a_mic"], sinks["a_out"], False, work)
        clients.append(me)
        talker = ic.Client(args.build, base, SECOND, sinks["b_mic"], sinks["b_out"], True, work)
        clients.append(talker)
        ic.wait_for(lambda: ic.voice_out(base, DEMO)[1], 60, "the client's live session")
        ic.wait_for(lambda: ic.window_of(me.proc.pid) is not None, 60, "the window")
        wav = os.path.join(work, "tone.wav")
        ic.tone_wav(wav)
        players.append(subprocess.Popen(["paplay", "--device=" + sinks["b_mic"], wav]))
        owner_token = ic.signin_token(base, OWNER)
        if args.heaptrack:
            # Not ended with the rest: it writes its file once the client has ended.
            tracker = subprocess.Popen(["heaptrack", "-o", args.heaptrack, "-p", str(me.proc.pid)],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        print(f"load average before: {os.getloadavg()[0]:.2f}  cores: {os.cpu_count()}  "
              f"minutes: {args.minutes:g}", flush=True)

        start = time.monotonic()
        end = start + args.minutes * 60
        next_sample = start
        next_action = start + 5
        next_cut = start + 10 * 60 / args.pace
        refusing_until = None
        visited = set()
        all_visited_at = None
        samples, last_action, n_announce = [], "start", 0
        writer = None
        if args.csv:
            out = open(args.csv, "w", newline="")
            writer = csv.writer(out)
            writer.writerow(["seconds", "rss_mb", "second_rss_mb", "action"])
        while time.monotonic() < end:
            now = time.monotonic()
            if me.proc.poll() is not None:
                raise RuntimeError(f"the client ended with status {me.proc.returncode}")
            if now >= next_sample:
                r, r2 = rss_mb(me.proc.pid), rss_mb(talker.proc.pid)
                samples.append((now - start, r))
                if writer:
                    writer.writerow([f"{now - start:.0f}", f"{r:.1f}", f"{r2:.1f}", last_action])
                    out.flush()
                if len(samples) % 30 == 1:
                    print(f"  {(now - start) / 60:6.1f} min  RSS {r:6.1f} MB  (second client {r2:6.1f})"
                          f"  load {os.getloadavg()[0]:.2f}", flush=True)
                next_sample += args.sample
            if refusing_until and now >= refusing_until:
                ic.get_json(base + "/_standin/reset", {})
                refusing_until = None
            if now >= next_cut and not refusing_until:
                kind = rnd.choice(["restart", "drop", "refuse"])
                if kind == "refuse":
                    ic.get_json(base + "/_standin/fault", {"path": "*", "drop": True, "times": -1})
                    ic.get_json(base + "/_standin/ws/close", {"drop": True})
                    refusing_until = now + 30
                else:
                    ic.get_json(base + "/_standin/ws/close", {"drop": kind == "drop"})
                last_action = "cut:" + kind
                next_cut = now + rnd.uniform(8, 15) * 60 / args.pace
            if now >= next_action and not refusing_until:
                pick = rnd.random()
                if pick < 0.6 or len(visited) < NAV_COUNT:
                    page = rnd.choice([p for p in range(NAV_COUNT) if p not in visited] or range(NAV_COUNT))
                    win = ic.window_of(me.proc.pid)
                    if win:
                        xdo("mousemove", "--window", win, str(NAV_X), str(NAV_Y0 + page * NAV_STEP),
                            "click", "1")
                        visited.add(page)
                    else:
                        xdo("key", "F3")  # the window is hidden: the app key brings it back
                    last_action = f"page:{page}"
                elif pick < 0.72:
                    xdo("key", "F4")
                    last_action = "hud"
                elif pick < 0.82:
                    xdo("key", "m")
                    last_action = "bigmap"
                elif pick < 0.92:
                    xdo("keydown", "t")
                    time.sleep(rnd.uniform(1, 4))
                    xdo("keyup", "t")
                    last_action = "talk"
                else:
                    n_announce += 1
                    announce(base, owner_token, n_announce)
                    last_action = "announce"
                if all_visited_at is None and len(visited) == NAV_COUNT:
                    all_visited_at = time.monotonic() - start
                    print(f"  every page visited at {all_visited_at / 60:.1f} min, RSS "
                          f"{rss_mb(me.proc.pid):.1f} MB", flush=True)
                    if args.memory:
                        ic.memory_table(me.proc.pid, args.memory)
                next_action = time.monotonic() + rnd.uniform(20, 60) / args.pace
            time.sleep(0.2)

        total = time.monotonic() - start
        if args.memory:
            print("  at the end:")
            ic.memory_table(me.proc.pid, args.memory)
        from_t = max(total - 7200, (all_visited_at or 0) + 600)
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
        print(f"load average after: {os.getloadavg()[0]:.2f}")
    finally:
        ic.stop_all(players, clients, modules, standin)
        if tracker:
            tracker.wait(120)


if __name__ == "__main__":
    sys.exit(main())
