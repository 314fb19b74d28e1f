#!/usr/bin/env python3
"""How long the interface thread holds while a film plays, read from outside the process.

A probe sends the window manager's ping (_NET_WM_PING) to the player's top-level window every 4 ms and
times each answer: the toolkit answers a ping on the interface thread, so a late answer is a moment
that thread was busy with something else (a resize, a repaint of the playlist, the seek bar, a
message). The player plays the 1080p clip of bench/vs_mpv.py with a 10,000-entry playlist behind it,
on a private Xvfb with Mesa's software OpenGL and null audio, and the probe runs through phases:

  play      nothing happens but playback
  resize    the window is resized to a new size every 100 ms
  seek      Right and Left in turn every 250 ms (the seek bar, the time, a message)
  pointer   the pointer sweeps the window every 5 ms (hover states, the seek bar's tip, the cursor)
  keys      Down and Up in turn every 100 ms

For each phase: pings answered, the median and 99th percentile answer and the longest, in ms; and,
read from /proc, the bytes the player wrote (its pictures sent to the display server, mostly), the
CPU of the player's interface thread and the time it waited for a core, and the CPU of the display
server, each a second of the phase (medians of the runs; a first round warms the players up and is not
counted). mpv does not take part: its window does not offer the ping protocol. --also measures another build of the
player (an older one, say) in the same rotation, so that a change is judged beside its base under the
same load.

Usage: bench/ui_probe.py --program build/bin/qorvane [--display :126] [--seconds 5] [--runs 2]
       [--also other/build/bin/qorvane] [--phases resize,seek]
"""
import ctypes
import ctypes.util
import os
import statistics
import time

import vs_mpv as vs  # beside this script: the display, players and media of the benchmarks


CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY_MASK = 1 << 17


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage), ("pad", ctypes.c_long * 24)]


class Pinger:
    """A second connection to the display that pings one window and reads the answers on the root."""

    def __init__(self, display, window):
        x = ctypes.CDLL(ctypes.util.find_library("X11"))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(Event)]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x = x
        self.dpy = x.XOpenDisplay(display.encode())
        self.root = x.XDefaultRootWindow(self.dpy)
        self.window = window
        self.protocols = x.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        self.ping_atom = x.XInternAtom(self.dpy, b"_NET_WM_PING", 0)
        x.XSelectInput(self.dpy, self.root, STRUCTURE_NOTIFY_MASK)
        self.sent = {}
        self.answers = []
        self.serial = 1

    def ping(self):
        event = Event()
        event.client.type = CLIENT_MESSAGE
        event.client.window = self.window
        event.client.message_type = self.protocols
        event.client.format = 32
        event.client.data[0] = self.ping_atom
        event.client.data[1] = self.serial  # the "time" field comes back unchanged
        event.client.data[2] = self.window
        self.sent[self.serial] = time.monotonic()
        self.serial += 1
        self.x.XSendEvent(self.dpy, self.window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.dpy)

    def read(self):
        event = Event()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, ctypes.byref(event))
            # Every pinger on the display reads every answer (they all come to the root window): only
            # this window's own count, or another pinger's answer of the same serial is taken for its own.
            if (event.type != CLIENT_MESSAGE or event.client.data[0] != self.ping_atom
                    or event.client.data[2] != self.window):
                continue
            sent = self.sent.pop(event.client.data[1] & 0xFFFFFFFF, None)
            if sent is not None:
                self.answers.append((time.monotonic() - sent) * 1000)

    def unanswered_ms(self):
        """The longest wait of a ping still without an answer."""
        now = time.monotonic()
        return max(((now - t) * 1000 for t in self.sent.values()), default=0.0)

    def settle(self):
        """Reads the answers still on their way, for up to a second."""
        end = time.monotonic() + 1.0
        while self.sent and time.monotonic() < end:
            self.read()
            time.sleep(0.001)

    def close(self):
        self.x.XCloseDisplay(self.dpy)

    def watch(self, seconds, done=lambda: False, stop=False, after=None):
        """Pings every 4 ms for the given seconds (with stop, until done() holds; with after, until that
        many seconds after done() first held): the longest wait for an answer, and the ms until done()
        first held (NaN when it never did)."""
        self.answers, self.sent = [], {}
        start = time.monotonic()
        end = start + seconds
        next_ping = start
        longest, reached = 0.0, float("nan")
        while time.monotonic() < end:
            now = time.monotonic()
            if now >= next_ping:
                self.ping()
                next_ping = now + 0.004
            self.read()
            longest = max(longest, self.unanswered_ms())
            if reached != reached and done():
                reached = (time.monotonic() - start) * 1000
                if stop:
                    break
                if after is not None:
                    end = min(end, time.monotonic() + after)
            time.sleep(0.0005)
        self.settle()
        return max(max(self.answers, default=0.0), longest), reached


class Stimulus:
    """What happens to the window during one phase, one step per call."""

    def __init__(self, xd, window, geometry):
        self.xd, self.window = xd, window
        self.x0, self.y0, self.w, self.h = geometry
        self.step = 0
        xd.x.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]

    def play(self):
        pass

    def resize(self):
        sizes = ((self.w, self.h), (self.w * 3 // 4, self.h * 3 // 4), (self.w // 2, self.h // 2))
        w, h = sizes[self.step % len(sizes)]
        self.xd.x.XResizeWindow(self.xd.dpy, self.window, w, h)
        self.xd.x.XSync(self.xd.dpy, 0)

    def seek(self):
        self.xd.key("Right" if self.step % 2 == 0 else "Left")

    def pointer(self):
        span = max(1, self.w - 20)
        position = (self.step * 37) % (2 * span)
        x = position if position < span else 2 * span - position
        y = self.h - 30 - (self.step * 13) % max(1, self.h - 60)
        self.xd.point(self.x0 + 10 + x, self.y0 + 10 + y)

    def keys(self):
        self.xd.key("Down" if self.step % 2 == 0 else "Up")


def display_server_pid(display):
    """The process of the Xvfb serving the display, found by its command line."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                argv = f.read().split(b"\0")
        except OSError:
            continue
        if argv and os.path.basename(argv[0]) == b"Xvfb" and display.encode() in argv:
            return int(entry)
    return None


def cpu_ms(pid, tid=None):
    with open(f"/proc/{pid}/task/{tid}/stat" if tid else f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")


def runqueue_wait_ms(pid, tid):
    """The time the thread was ready to run but waited for a core (the scheduler's own count)."""
    with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
        return int(f.read().split()[1]) / 1e6


def written_bytes(pid):
    """Bytes the process handed to write calls: for the player, mostly its pictures sent to the display."""
    with open(f"/proc/{pid}/io") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("wchar:"))


class Counters:
    """Per-phase figures read from /proc: the player's bytes written (MB/s), the CPU of its interface
    thread, its wait for a core and the display server's CPU (ms/s)."""

    def __init__(self, player_pid, server_pid):
        self.player_pid, self.server_pid = player_pid, server_pid

    def read(self):
        got = {"written": written_bytes(self.player_pid), "cpu": cpu_ms(self.player_pid, self.player_pid),
               "wait": runqueue_wait_ms(self.player_pid, self.player_pid)}
        if self.server_pid:
            got["server"] = cpu_ms(self.server_pid)
        return got

    def rates(self, before, seconds):
        after = self.read()
        rates = {"written_mb_s": (after["written"] - before["written"]) / 1e6 / seconds,
                 "ui_cpu_ms_s": (after["cpu"] - before["cpu"]) / seconds,
                 "ui_wait_ms_s": (after["wait"] - before["wait"]) / seconds}
        if "server" in after:
            rates["server_ms_s"] = (after["server"] - before["server"]) / seconds
        return rates


PHASES = (("play", 1.0), ("resize", 0.1), ("seek", 0.25), ("pointer", 0.005), ("keys", 0.1))
PHASE_ORDER = [name for name, _ in PHASES]


def probe_phase(pinger, stimulus, name, every, seconds, counters):
    pinger.answers, pinger.sent = [], {}
    act = getattr(stimulus, name)
    before = counters.read()
    start = time.monotonic()
    next_ping = next_act = start
    longest_open = 0.0
    while time.monotonic() - start < seconds:
        now = time.monotonic()
        if now >= next_act:
            act()
            stimulus.step += 1
            next_act = now + every
        if now >= next_ping:
            pinger.ping()
            next_ping = now + 0.004
        pinger.read()
        longest_open = max(longest_open, pinger.unanswered_ms())
        time.sleep(0.0005)
    rates = counters.rates(before, time.monotonic() - start)
    pinger.settle()
    lost = len(pinger.sent)
    answers = pinger.answers
    if not answers:
        return None
    answers.sort()
    return {"pings": len(answers), "lost": lost, "median_ms": statistics.median(answers),
            "p99_ms": answers[min(len(answers) - 1, int(len(answers) * 0.99))],
            "max_ms": max(answers[-1], longest_open if lost else 0.0), **rates}


def run_player(bench, player, files, seconds):
    xd = bench.xd
    started, probe = bench.first_frame(player, files)
    results = {}
    if probe:
        time.sleep(1.5)
        window, _ = xd.largest_top_level(player.proc.pid)
        geometry = xd.window_of(player.proc.pid)
        pinger = Pinger(bench.args.display, window)
        try:
            stimulus = Stimulus(xd, window, geometry)
            counters = Counters(player.proc.pid, display_server_pid(bench.args.display))
            for name, every in PHASES:
                if name not in bench.args.phases.split(","):
                    continue
                results[name] = probe_phase(pinger, stimulus, name, every, seconds, counters)
                if name == "resize":
                    xd.x.XResizeWindow(xd.dpy, window, geometry[2], geometry[3])
                    xd.x.XSync(xd.dpy, 0)
                    time.sleep(0.5)
        finally:
            pinger.close()
    player.stop()
    return results


def main():
    parser = vs.player_arguments(__doc__, runs=2, display=":126")
    parser.add_argument("--seconds", type=float, default=5)
    parser.add_argument("--phases", default=",".join(PHASE_ORDER),
                        help="the phases to run, comma-separated (all by default)")
    args = parser.parse_args()
    with vs.bench_on_display(args) as bench:
        m3u, _ = vs.list_of(bench.clip, 10000)
        players = vs.seeded_players(args)
        rows = {}
        # The first round warms both up and is not counted: the first player of a cold round answered
        # later than the second in most rounds, whatever the build.
        for run, order in vs.rotations(players, args.runs + 1):
            for player in order:
                got = run_player(bench, player, [m3u], args.seconds)
                if run == 0:
                    time.sleep(0.5)
                    continue
                for phase, figures in got.items():
                    rows.setdefault((player.name, phase), []).append(figures)
                    shown = ", ".join(f"{k}={v:.1f}" for k, v in figures.items()) if figures \
                        else "no answer to pings"
                    print(f"# run {run} {player.name} {phase}: {shown}", flush=True)
                time.sleep(0.5)
        print(f"load {os.getloadavg()[0]:.1f}")
        print(f"\n| phase | player | pings | median ms | p99 ms | longest ms (worst run) "
              f"| written MB/s | interface CPU ms/s | interface waiting for a core ms/s | server CPU ms/s |")
        print("|---|---|---|---|---|---|---|---|---|---|")
        for (name, phase), runs in sorted(rows.items(), key=lambda r: PHASE_ORDER.index(r[0][1])):
            answered = [r for r in runs if r]
            if not answered:
                print(f"| {phase} | {name} | no answer | | | |")
                continue
            print(f"| {phase} | {name} | {sum(r['pings'] for r in answered)} "
                  f"| {statistics.median(r['median_ms'] for r in answered):.1f} "
                  f"| {max(r['p99_ms'] for r in answered):.1f} "
                  f"| {max(r['max_ms'] for r in answered):.1f} "
                  f"| {statistics.median(r['written_mb_s'] for r in answered):.1f} "
                  f"| {statistics.median(r['ui_cpu_ms_s'] for r in answered):.0f} "
                  f"| {statistics.median(r['ui_wait_ms_s'] for r in answered):.0f} "
                  f"| {statistics.median(r.get('server_ms_s', float('nan')) for r in answered):.0f} |")
        vs.remove_profiles(players)


if __name__ == "__main__":
    main()
