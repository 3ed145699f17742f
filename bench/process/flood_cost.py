#!/usr/bin/env python3
"""What a flood of live messages costs a running client, measured from outside.

Scenarios, each with a fresh client signed in to a fresh stand-in, the flood
pushed through the stand-in's own live session:
  quiet           no flood: the same span with the ordinary traffic, what the
                  figures of the others are read against
  friends         10,000 friend requests a second for 10 s, each from another
                  sender, on the home page
  friends-notify  the same on the notifications page
  states          30 state messages of 1.3 million empty nearby entries in 5 s
  announcements   20,000 announcements, each its own, in 10 s
  kills           1,000 kills a second for 10 s, each its own, over the kill
                  feed's window (its entries expire 10 s after they came)
For each: how soon the UI thread answers a window manager's ping (every
50 ms, timed from outside; see ui_ping.py) in the 3 s before the flood
(largest), during the flood (median and largest) and in the 10 s after it
(largest), its busy share of one core from the flood's start to 10 s after
it, the resident memory before, at its peak and 10 s after, and the
friends-list and announcement-audio requests made in the 10 s after the
flood, and the lines the client logged about messages it dropped (one a
flood). Before it measures, the client has shown the kill feed once (the
stand-in's first kill comes 25 s in and its window's renderer costs some
10 MiB that no flood is to be charged with). Run it through
bench/process/flood-cost, which starts Xvfb, D-Bus and PulseAudio as the
test command does; --client names another client binary (an older build) to
measure against the same stand-in; --slow also lists each ping answered
later than 250 ms, with its time from the flood's start.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

from idle_cost import TICK, Client, get_json, load_sink, status, voice_out, wait_for, window_of, windows_named
from ui_ping import UiPing, summary

DEMO = "76561190000000011"

FLOODS = {
    "quiet": (None, 10),
    "friends": ({"repeat": 100000, "perSecond": 10000,
                 "raw": '{"type":"friend","kind":"request","from":"7656119000{i}","name":"Flood {i}"}'}, 10),
    "friends-notify": ({"repeat": 100000, "perSecond": 10000,
                        "raw": '{"type":"friend","kind":"request","from":"7656119000{i}","name":"Flood {i}"}'}, 10),
    "states": ({"repeat": 30, "perSecond": 6,
                "raw": '{"type":"state","serverOnline":true,"count":"{i}","nearby":[' + ",".join(["{}"] * 1300000)
                       + "]}"}, 5),
    "announcements": ({"repeat": 20000, "perSecond": 2000,
                       "raw": '{"type":"announcement","text":"ประกาศ {i}","id":"0123456789abcdef01234567{i}",'
                              '"audioUrl":"/api/announcements/0123456789abcdef01234567{i}.wav"}'}, 10),
    "kills": ({"repeat": 10000, "perSecond": 1000,
               "raw": '{"type":"killfeed","id":"flood-{i}","cause":"player",'
                      '"killer":{"name":"Rex {i}","species":"Tyrannosaurus"},'
                      '"victim":{"name":"Trike {i}","species":"Triceratops"}}'}, 10),
}


def main_thread_ticks(pid):
    """CPU ticks of the UI thread (the process's first thread)."""
    with open(f"/proc/{pid}/task/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def requests_since(base, start_index, prefix):
    log = get_json(base + "/_standin/requests")["requests"]
    return sum(1 for r in log[start_index:] if r.get("method") == "GET" and r.get("path", "").startswith(prefix))


def request_count(base):
    return len(get_json(base + "/_standin/requests")["requests"])


def drop_lines(config_dir):
    """The client's log lines about messages it had no room for (one a flood is the goal)."""
    try:
        with open(os.path.join(config_dir, "native.log"), encoding="utf-8", errors="replace") as f:
            return sum(1 for line in f if "messages wait for the UI" in line)
    except OSError:
        return 0


def run(scenario, args, work):
    standin = subprocess.Popen([os.path.join(args.build, "bin", "morkalin-standin"), "--port", "0"],
                               stdout=subprocess.PIPE, text=True)
    base = "http://127.0.0.1:" + standin.stdout.readline().strip()
    module = load_sink(f"flood_{os.getpid()}")
    client = None
    try:
        sink = f"flood_{os.getpid()}"
        page = {"friends-notify": "notifications"}.get(scenario, "home")
        os.environ["MORKALIN_PAGE"] = page
        client = Client(args.client or args.build, base, DEMO, sink, sink, False, work)
        pid = client.proc.pid
        wait_for(lambda: voice_out(base, DEMO)[1], 30, "the client's live session")
        wait_for(lambda: window_of(pid) is not None, 30, "the window")
        get_json(base + "/_standin/ws/killfeed", {})
        wait_for(lambda: windows_named(pid, "kill feed"), 30, "the kill feed")
        time.sleep(args.settle)
        ping = UiPing(window_of(pid)).start()
        time.sleep(3)
        rss_before = int(status(pid, "VmRSS")) / 1024.0
        flood, seconds = FLOODS[scenario]
        ui0, t0 = main_thread_ticks(pid), time.monotonic()
        if flood:
            get_json(base + "/_standin/ws/send", dict(flood, steamId=DEMO))
        peak = rss_before
        flood_end = t0 + seconds
        while time.monotonic() < flood_end:
            peak = max(peak, int(status(pid, "VmRSS")) / 1024.0)
            time.sleep(0.2)
        after_index = request_count(base)
        while time.monotonic() < flood_end + 10:
            peak = max(peak, int(status(pid, "VmRSS")) / 1024.0)
            time.sleep(0.2)
        ui_share = 100.0 * (main_thread_ticks(pid) - ui0) / TICK / (time.monotonic() - t0)
        rss_after = int(status(pid, "VmRSS")) / 1024.0
        ping.stop()
        _, idle_max, _ = summary(ping.answers(0, t0))
        ping_med, ping_max, _ = summary(ping.answers(t0, flood_end))
        _, after_max, _ = summary(ping.answers(flood_end))
        if args.slow:
            slow = [f"{t - t0:+.1f}s:{1000 * took:.0f}ms" for t, took in ping.answers() if took > 0.25]
            print(f"  {scenario}: pings answered after 250 ms: " + (" ".join(slow) or "none"), flush=True)
        lists = requests_since(base, after_index, "/api/friends")
        audio = requests_since(base, after_index, "/api/announcements/")
        alive = client.proc.poll() is None
        return (idle_max, ping_med, ping_max, after_max, ui_share, rss_before, peak, rss_after, lists, audio,
                drop_lines(client.dir), alive, os.getloadavg()[0])
    finally:
        if client:
            client.stop()
        subprocess.run(["pactl", "unload-module", module], capture_output=True)
        standin.kill()
        standin.wait()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(here, "..", "..", "build"))
    ap.add_argument("--client", help="the build folder of the client to measure (default: --build)")
    ap.add_argument("--settle", type=float, default=8)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--slow", action="store_true", help="list each ping answered later than 250 ms")
    ap.add_argument("scenarios", nargs="*", default=list(FLOODS))
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        print(f"load average before: {os.getloadavg()[0]:.2f}  cores: {os.cpu_count()}  runs: {args.runs}")
        print(f"{'':15} {'UI thread answers (ms)':>29} {'UI':>6} {'RSS (MiB)':>17} {'':>6} "
              f"{'lists':>5} {'audio':>5} {'drop':>5}")
        print(f"{'scenario':15} {'before':>6} {'median':>7} {'max':>7} {'after':>6} {'%':>6} {'before':>7} "
              f"{'peak':>6} {'after':>6} {'after':>5} {'after':>5} {'lines':>5}")
        row = ("{:15} {:6.0f} {:7.0f} {:7.0f} {:6.0f} {:6.1f} {:7.1f} {:6.1f} {:6.1f} {:5.0f} {:5.0f} {:5.0f}")
        for s in args.scenarios:
            rows = [run(s, args, work) for _ in range(args.runs)]
            if args.runs > 1:
                for r in rows:
                    print(row.format("  one run", *r[:11]) + f"  load {r[12]:.1f}")
            med = [statistics.median(r[i] for r in rows) for i in range(11)]
            dead = sum(1 for r in rows if not r[11])
            print(row.format(s, *med) + (f"  ({dead} run(s) ended the client)" if dead else ""), flush=True)
        print("(before: largest answer in the 3 s before the flood; median, max: during it; after: largest in "
              "the 10 s after it; each figure the median of the runs)")
        print(f"load average after: {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    sys.exit(main())
