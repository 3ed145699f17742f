#!/usr/bin/env python3
"""Whole-process cost of the running client, measured from /proc.

Scenarios, each with a fresh client signed in to a fresh stand-in:
  home    signed in at the home page, idle (the voice engine runs, as it does
          for every signed-in player)
  tray    the same, with the window hidden in the tray by the app key
  voice   the engine playing one nearby talker (a second client with an open
          microphone fed a tone)
  hud-numbers, hud-panel, hud-compass, hud-minimal, hud-classic, hud-strip, hud-hex
          the player in the game, walking, with the HUD shown in that look by
          its key: the live state at the stand-in's rate and the HUD feeder's
          250 ms refresh redraw the overlay windows
For each: CPU share of one core and the process's wake-ups per second (the
context switches of all its threads) over the measured span, resident memory
and thread count at its end, and the load average after the run. Run it through bench/process/idle-cost, which starts
Xvfb, D-Bus and PulseAudio as the test command does.
"""
import argparse
import json
import math
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import wave

TICK = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime of all threads


def threads(pid):
    """Each thread's name, CPU ticks and context switches (voluntary and not:
    each one is the thread going to sleep or being put off the core, so the
    count tells how often the thread wakes), by thread id."""
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                head, rest = f.read().rsplit(")", 1)
            fields = rest.split()
            switches = 0
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.split(":")[0].endswith("ctxt_switches"):
                        switches += int(line.split()[1])
            name = head.split("(", 1)[1]
            # Threads without a name of their own carry the program's: the UI
            # thread is told apart from them.
            if tid == str(pid):
                name += " (UI)"
            out[tid] = (name, int(fields[11]) + int(fields[12]), switches)
        except (FileNotFoundError, ProcessLookupError):
            pass
    return out


def by_name(before, after, seconds):
    """CPU % and wake-ups per second of the measured span, summed by thread
    name (a thread started during the span counts from zero)."""
    out = {}
    for tid, (name, ticks, switches) in after.items():
        _, t0, s0 = before.get(tid, (name, 0, 0))
        cpu, wakes = out.get(name, (0.0, 0.0))
        out[name] = (cpu + 100.0 * (ticks - t0) / TICK / seconds, wakes + (switches - s0) / seconds)
    return out


def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return line.split()[1]
    return "0"


def pss(pid):
    """Proportional set size in MiB: the shared libraries' pages counted in
    part, as the processes sharing them divide them."""
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Pss:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def memory_table(pid, top):
    """Resident and proportional memory by what is mapped: each file by name,
    the heap, the other threads' allocator arenas and stacks (anonymous
    mappings, told apart by size), the rest anonymous."""
    groups = {}
    name, size = None, 0
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if "-" in head[0] and len(head) >= 5 and not head[0].endswith(":"):
                lo, hi = (int(x, 16) for x in head[0].split("-"))
                size = hi - lo
                name = head[5] if len(head) > 5 else ""
                if not name:
                    # The allocator reserves each thread arena 64 MiB-aligned;
                    # a thread stack is 8 MiB by default, its guard page apart.
                    name = "[anon: arena]" if lo % (64 << 20) == 0 \
                        else "[anon: stack]" if size in (8 << 20, (8 << 20) - 4096) else "[anon]"
                elif "/" in name:
                    name = os.path.basename(name)
                groups.setdefault(name, [0, 0, 0])[2] += 1
            elif head[0] == "Rss:":
                groups[name][0] += int(head[1])
            elif head[0] == "Pss:":
                groups[name][1] += int(head[1])
    rows = sorted(groups.items(), key=lambda kv: -kv[1][0])
    print(f"    {'mapping':40} {'RSS KiB':>8} {'PSS KiB':>8} {'maps':>5}")
    for n, (r, p, c) in rows[:top]:
        print(f"    {n[:40]:40} {r:8} {p:8} {c:5}")
    rest = rows[top:]
    print(f"    {'(' + str(len(rest)) + ' more)':40} {sum(r for _, (r, _, _) in rest):8}"
          f" {sum(p for _, (_, p, _) in rest):8}")


def get_json(url, data=None):
    req = urllib.request.Request(url, data=json.dumps(data).encode() if data is not None else None,
                                 headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(req, timeout=5) as r:
        return json.loads(r.read() or b"{}")


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None


def signin_token(base, steam_id):
    opener = urllib.request.build_opener(NoRedirect)
    try:
        opener.open(f"{base}/auth/steam?app=1&port=1&as={steam_id}", timeout=5)
    except urllib.error.HTTPError as e:
        location = e.headers["Location"]
        return urllib.parse.parse_qs(urllib.parse.urlparse(location).query)["token"][0]
    raise RuntimeError("no sign-in redirect")


def load_sink(name):
    return subprocess.check_output(["pactl", "load-module", "module-null-sink", f"sink_name={name}"],
                                   text=True).strip()


class Client:
    log_path = None  # where each client's standard error goes (FILE.<steam id>), if anywhere

    def __init__(self, build, base, steam_id, mic, out, open_mic, work, settings=None):
        self.dir = tempfile.mkdtemp(prefix="cfg-", dir=work)
        data = tempfile.mkdtemp(prefix="data-", dir=work)
        with open(os.path.join(self.dir, "settings.json"), "w") as f:
            json.dump(dict(settings or {}, siteUrl=base, token=signin_token(base, steam_id)), f)
        if open_mic:
            with open(os.path.join(self.dir, "ui-prefs.json"), "w") as f:
                json.dump({"pttMode": False}, f)
        env = dict(os.environ, MORKALIN_CONFIG_DIR=self.dir, XDG_DATA_HOME=data,
                   MORKALIN_FEED_URL=base + "/downloads/latest.json",
                   PULSE_SOURCE=mic + ".monitor", PULSE_SINK=out)
        log = open(Client.log_path + "." + steam_id, "w") if Client.log_path else subprocess.DEVNULL
        self.proc = subprocess.Popen([os.path.join(build, "bin", "morkalin-voice")], env=env,
                                     stdout=subprocess.DEVNULL, stderr=log)

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def wait_for(check, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if check():
            return
        time.sleep(0.2)
    raise RuntimeError("timed out waiting for " + what)


def voice_out(base, steam_id):
    for c in get_json(base + "/_standin/clients")["clients"]:
        if c["steamId"] == steam_id:
            return c.get("voiceOut", 0), True
    return 0, False


def window_of(pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True,
                         text=True).stdout.split()
    return out[-1] if out else None


def windows_named(pid, name):
    return subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", name],
                          capture_output=True, text=True).stdout.split()


def show_hud(pid):
    """Presses the HUD key (F4) until the HUD window is up."""
    wait_for(lambda: window_of(pid) is not None, 30, "the window")
    for _ in range(5):
        subprocess.check_call(["xdotool", "key", "F4"])
        try:
            wait_for(lambda: windows_named(pid, "^HUD$"), 5, "the HUD window")
            return
        except RuntimeError:
            pass
    raise RuntimeError("the HUD key showed no HUD window")


def hide_to_tray(pid):
    """Hides the main window by the app key (F3), as a player does in the game: the close button
    hides it only where a tray shows its icon, and minimizes it elsewhere."""
    wait_for(lambda: window_of(pid) is not None, 30, "the window")
    for _ in range(5):
        subprocess.check_call(["xdotool", "key", "F3"])
        try:
            wait_for(lambda: window_of(pid) is None, 5, "the window to hide")
            return
        except RuntimeError:
            pass
    raise RuntimeError("the app key hid no window")


def tone_wav(path):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(48000)
        w.writeframes(b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 440 * i / 48000)))
                               for i in range(48000 * 120)))


def stop_all(players, clients, modules, standin):
    """Ends what a scenario started: tone players, clients, sinks, the stand-in."""
    for p in players:
        p.kill()
    for c in clients:
        c.stop()
    for m in modules:
        subprocess.run(["pactl", "unload-module", m], capture_output=True)
    standin.kill()
    standin.wait()


def run(scenario, args, work):
    standin = subprocess.Popen([os.path.join(args.build, "bin", "morkalin-standin"), "--port", "0"],
                               stdout=subprocess.PIPE, text=True)
    base = "http://127.0.0.1:" + standin.stdout.readline().strip()
    modules, clients, players = [], [], []
    try:
        demo, second = "76561190000000011", "76561190000000022"
        hud_style = scenario[len("hud-"):] if scenario.startswith("hud-") else None
        if hud_style:
            # No position: the player keeps walking its seeded circle.
            get_json(base + "/_standin/player", {"steamId": demo, "online": True, "inGame": True})
        else:
            get_json(base + "/_standin/player",
                     {"steamId": demo, "x": 1000, "y": 1000, "online": True, "inGame": True})
        get_json(base + "/_standin/player", {"steamId": second, "x": 1200, "y": 1000, "online": True, "inGame": True})
        sinks = {}
        for n in ("a_mic", "a_out", "b_mic", "b_out"):
            sinks[n] = f"bench_{os.getpid()}_{n}"
            modules.append(load_sink(sinks[n]))
        # The look chosen, at the settings' current versions (no migration
        # back to the default look).
        looks = {"overlayStyle": hud_style, "hudV": 2, "overlayScale": 0.75, "overlayScaleV": 1} if hud_style else {}
        me = Client(args.build, base, demo, sinks["a_mic"], sinks["a_out"], False, work, looks)
        clients.append(me)
        wait_for(lambda: voice_out(base, demo)[1], 30, "the client's live session")
        if scenario == "tray":
            wait_for(lambda: window_of(me.proc.pid) is not None, 30, "the window")
            hide_to_tray(me.proc.pid)
        if hud_style:
            show_hud(me.proc.pid)
        if scenario == "voice":
            talker = Client(args.build, base, second, sinks["b_mic"], sinks["b_out"], True, work)
            clients.append(talker)
            wav = os.path.join(work, "tone.wav")
            tone_wav(wav)
            players.append(subprocess.Popen(["paplay", "--device=" + sinks["b_mic"], wav]))
            wait_for(lambda: voice_out(base, second)[0] > 50, 30, "the talker's voice")
        time.sleep(args.settle)
        t0, c0, th0 = time.monotonic(), cpu_ticks(me.proc.pid), threads(me.proc.pid)
        if args.perf:
            subprocess.run(["perf", "record", "-q", "-g", "-p", str(me.proc.pid), "-o",
                            f"{args.perf}.{scenario}", "--", "sleep", str(args.measure)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        else:
            time.sleep(args.measure)
        t1, c1, th1 = time.monotonic(), cpu_ticks(me.proc.pid), threads(me.proc.pid)
        cpu = 100.0 * (c1 - c0) / TICK / (t1 - t0)
        named = by_name(th0, th1, t1 - t0)
        if args.threads:
            print(f"    {'thread':18} {'CPU %':>6} {'wakes/s':>8}")
            for name, (c, w) in sorted(named.items(), key=lambda kv: (-kv[1][0], -kv[1][1]))[:args.threads]:
                if c or w:
                    print(f"    {name:18} {c:6.2f} {w:8.1f}")
        rss = int(status(me.proc.pid, "VmRSS")) / 1024.0
        count = int(status(me.proc.pid, "Threads"))
        if args.names:
            names = sorted(name for name, _, _ in th1.values())
            print("    threads: " + ", ".join(f"{n} x{names.count(n)}" if names.count(n) > 1 else n
                                              for n in sorted(set(names))))
        if args.memory:
            memory_table(me.proc.pid, args.memory)
        return cpu, sum(w for _, w in named.values()), rss, pss(me.proc.pid), count
    finally:
        stop_all(players, clients, modules, standin)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build"))
    ap.add_argument("--settle", type=float, default=20)
    ap.add_argument("--measure", type=float, default=30)
    ap.add_argument("--threads", type=int, nargs="?", const=12, default=0, metavar="N",
                    help="also print the N busiest threads (12)")
    ap.add_argument("--names", action="store_true", help="also list the threads at the end by name")
    ap.add_argument("--memory", type=int, nargs="?", const=25, default=0, metavar="N",
                    help="also print the N largest mappings by resident size (25)")
    ap.add_argument("--runs", type=int, default=1, help="runs of each scenario; the last line is their median")
    ap.add_argument("--perf", metavar="FILE", help="record the measured span with perf into FILE.<scenario>")
    ap.add_argument("scenarios", nargs="*", default=["home", "tray", "voice", "hud-numbers", "hud-panel",
                                                       "hud-compass", "hud-minimal", "hud-classic",
                                                       "hud-strip", "hud-hex"])
    ap.add_argument("--log", metavar="FILE", help="keep each client's standard error in FILE.<steam id>")
    args = ap.parse_args()
    Client.log_path = args.log
    goals = {"home": 2.0, "tray": 0.5, "voice": 4.0, "hud-numbers": 5.0, "hud-panel": 5.0,
             "hud-compass": 5.0, "hud-minimal": 5.0, "hud-classic": 5.0, "hud-strip": 5.0,
             "hud-hex": 5.0}
    with tempfile.TemporaryDirectory() as work:
        print(f"load average before: {os.getloadavg()[0]:.2f}  cores: {os.cpu_count()}")
        print(f"{'scenario':11} {'CPU % of a core':>16} {'goal':>6} {'wakes/s':>8} {'RSS MiB':>8} {'PSS MiB':>8}"
              f" {'threads':>8} {'load':>5}")
        for s in args.scenarios:
            rows = []
            for _ in range(args.runs):
                rows.append(run(s, args, work) + (os.getloadavg()[0],))
                line(s, rows[-1], goals[s])
            if args.runs > 1:
                line("  median", [statistics.median(r[i] for r in rows) for i in range(6)], goals[s])
        print(f"load average after: {os.getloadavg()[0]:.2f}  (RSS goal < 200 MiB)")


def line(name, row, goal):
    cpu, wakes, rss, pss_mib, count, load = row
    print(f"{name:11} {cpu:16.2f} {'<' + str(goal):>6} {wakes:8.1f} {rss:8.1f} {pss_mib:8.1f} {count:8.0f}"
          f" {load:5.2f}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
