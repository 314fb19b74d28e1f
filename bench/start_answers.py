#!/usr/bin/env python3
"""The interface thread across a film's start and a long list's arrival, beside a bare toolkit window.

A bare toolkit window (bench/bare_window.cpp) stays open on the private Xvfb for the whole bench; a probe
sends the window manager's ping (_NET_WM_PING, answered on each program's interface thread) to the
player's top-level window and to the bare window in turn, each every 4 ms, over the same span, so the
bare window's longest answer is the yardstick of the machine's own delays at that moment. The works:

  film      the player starts with the 1080p clip: from its window's mapping to 2 s after the first picture
  list:N    the player starts with an M3U of N entries (the clip, then paths of missing files): from the
            window's mapping until the list is in (the interface thread idle, see below)
  handed:N  the player plays the clip; a second start hands it the same M3U: from the second start until
            the list is in
  stopped   the probe's own check: the player plays the clip and is stopped (SIGSTOP) for 300 ms one second
            into a 3 s watch; its longest wait must be at least 300 ms while the bare window's stays short

"The list is in" once the kept list (QV.qvp, written whole by the player after each change) holds the
bytes of every entry, and then the interface thread used under 10 % of a core over 0.5 s, at least 1 s
later (read from /proc); at most --watch seconds.
The probe (while it pings) and the display server run at nice -10 where the bench may raise them (as root),
so that a late answer is the windows' own delay, not the probe's or the server's turn for a core.

Per work and run: the player's longest wait for an answer, the bare window's over the same span, and the
ratio (aim: at most 2); the table gives medians and the worst run. The load is printed before and after.

Usage: bench/start_answers.py [--program build/bin/qorvane] [--bare build/bench/bench_bare_window]
       [--runs 3] [--works film,list:10000,list:1000000,handed:100000] [--busy 8] [--display :126]
       [--window-manager openbox] [--also other/build/bin/qorvane]
"""
import os
import signal
import statistics
import time

import exit_vs_mpv
import idle_window
import long_work
import ui_probe
import vs_mpv as vs  # beside this script: the display, players and media of the benchmarks

PING_EVERY = 0.004
IDLE_SHARE = 0.10  # of a core, over the last IDLE_SPAN seconds: the list's work is over
IDLE_SPAN = 0.5
SETTLE_AFTER = 1.0
DEFAULT_WORKS = "film,list:10000,list:100000,list:1000000,handed:10000,handed:100000,handed:1000000"


class ThreadIdle:
    """A done() that holds once the interface thread has used under IDLE_SHARE of a core over the last
    IDLE_SPAN seconds, no sooner than SETTLE_AFTER seconds after armed() first held."""

    def __init__(self, pid, armed):
        self.pid, self.armed = pid, armed
        self.samples = []
        self.armed_at = None

    def __call__(self):
        now = time.monotonic()
        if self.armed_at is None:
            if not self.armed():
                return False
            self.armed_at = now
        try:
            self.samples.append((now, ui_probe.cpu_ms(self.pid, self.pid)))
        except OSError:
            return True
        while self.samples and now - self.samples[0][0] > IDLE_SPAN:
            self.samples.pop(0)
        if now - self.armed_at < SETTLE_AFTER or now - self.samples[0][0] < IDLE_SPAN * 0.8:
            return False
        used = self.samples[-1][1] - self.samples[0][1]
        return used < IDLE_SHARE * (now - self.samples[0][0]) * 1000


def kept_list_whole(player, count):
    """A test that holds once the player's kept list has the bytes of count entries (each missing path of
    the M3U takes more than 60 bytes there: the path and its name)."""
    kept = os.path.join(player.data, "Qorvane", "QV.qvp")

    def whole():
        try:
            return os.path.getsize(kept) >= 60 * (count - 1)
        except OSError:
            return False
    return whole


def both_once(first, second):
    """A test that holds once first() has held (it is asked no more then) and second() holds."""
    seen = []

    def both():
        if not seen and first():
            seen.append(True)
        return bool(seen) and second()
    return both


STOP_SECONDS = 0.3


def stop_once(pid, after, seconds, total):
    """A done() that stops the process for the given seconds once, after `after` seconds, and holds once
    `total` seconds have passed."""
    start = time.monotonic()
    state = {"stopped": None}

    def step():
        now = time.monotonic()
        if state["stopped"] is None and now - start >= after:
            os.kill(pid, signal.SIGSTOP)
            state["stopped"] = now
        elif state["stopped"] and now - state["stopped"] >= seconds:
            os.kill(pid, signal.SIGCONT)
            state["stopped"] = 0
        return now - start >= total
    return step


def watch_both(player, bare, seconds, done):
    """Pings both windows every 4 ms (in turn, evenly spaced) until done() holds or the seconds pass:
    each one's longest wait for an answer, and whether done() held."""
    pingers = (player, bare)
    for pinger in pingers:
        pinger.answers, pinger.sent = [], {}
    start = time.monotonic()
    next_ping = [start, start + PING_EVERY / 2]
    longest = [0.0, 0.0]
    finished = False
    next_look = start
    idle_window.favour(0)  # the probe's thread only (nothing is started from it meanwhile)
    while time.monotonic() - start < seconds:
        now = time.monotonic()
        for i, pinger in enumerate(pingers):
            if now >= next_ping[i]:
                pinger.ping()
                next_ping[i] = now + PING_EVERY
            pinger.read()
            longest[i] = max(longest[i], pinger.unanswered_ms())
        if now >= next_look:  # a look may read pixels: every 25 ms, the pings go on between
            next_look = now + 0.025
            if done():
                finished = True
                break
        time.sleep(0.0005)
    for i, pinger in enumerate(pingers):
        pinger.settle()
        longest[i] = max(longest[i], max(pinger.answers, default=0.0))
    idle_window.favour(0, 0)
    return longest, finished


def mapped_window(xd, player, timeout=60):
    return vs.wait_for(lambda: player.proc.poll() is None and xd.largest_top_level(player.proc.pid)[0],
                       timeout, 0.001)


def run_work(bench, player, bare_window, work, args):
    """One work: the player's and the bare window's longest waits, or None."""
    xd = bench.xd
    kind, _, count = work.partition(":")
    m3u = exit_vs_mpv.list_of_missing(bench.clip, int(count)) if count else None
    helper = None
    if kind in ("handed", "stopped"):
        _, probe = bench.first_frame(player, [bench.clip], moving=True)
        if not probe:
            player.stop(60)
            return None
        time.sleep(1.5)
        window = xd.largest_top_level(player.proc.pid)[0]
    else:
        player.start(args.display, [m3u if m3u else bench.clip])
        window = mapped_window(xd, player)
    if not window:
        player.stop(60)
        return None
    pid = player.proc.pid
    ours, theirs = ui_probe.Pinger(args.display, window), ui_probe.Pinger(args.display, bare_window)
    before = (ui_probe.cpu_ms(pid, pid), ui_probe.runqueue_wait_ms(pid, pid))
    try:
        if kind == "handed":
            helper = long_work.second_start(player, args.display, [m3u])
            done = ThreadIdle(pid, kept_list_whole(player, int(count)))
        elif kind == "stopped":
            done = stop_once(pid, 1.0, STOP_SECONDS, 3.0)
        elif kind == "list":
            picture = long_work.first_picture_seen(xd, pid)
            done = ThreadIdle(pid, both_once(picture, kept_list_whole(player, int(count))))
        else:
            picture = long_work.first_picture_seen(xd, pid)
            seen_at = []

            def done():
                if not seen_at and picture():
                    seen_at.append(time.monotonic())
                return bool(seen_at) and time.monotonic() - seen_at[0] >= 2.0
        (mine, bare), finished = watch_both(ours, theirs, args.watch, done)
        spent = (ui_probe.cpu_ms(pid, pid) - before[0], ui_probe.runqueue_wait_ms(pid, pid) - before[1])
    finally:
        ours.close()
        theirs.close()
        if helper:
            helper.wait(60)
    player.stop(120)
    if not finished:
        return None
    if not theirs.answers:
        raise SystemExit("the bare window answered no ping: the probe cannot judge this display")
    return {"longest_ms": mine, "bare_ms": bare, "ratio": mine / max(bare, 1.0), "ui_cpu_ms": spent[0],
            "ui_core_wait_ms": spent[1], "pings": len(ours.answers), "bare_pings": len(theirs.answers)}


def main():
    parser = vs.player_arguments(__doc__, runs=3, display=":126")
    parser.add_argument("--bare", default=os.path.join(vs.SOURCE, "build/bench/bench_bare_window"))
    parser.add_argument("--works", default=DEFAULT_WORKS)
    parser.add_argument("--watch", type=float, default=40.0, help="the longest span watched, in seconds")
    args = parser.parse_args()
    works = args.works.split(",")
    with vs.bench_on_display(args) as bench:
        favoured = idle_window.favour(ui_probe.display_server_pid(args.display) or -1)
        print(f"# probe and display server at nice -10: {'yes' if favoured else 'no (not allowed)'}")
        players = vs.seeded_players(args)
        bare = idle_window.Bare(args.bare)
        bare.start(args.display, [])
        bare_window = mapped_window(bench.xd, bare)
        if not bare_window:
            raise SystemExit("the bare window did not show")
        print(f"# load before: {os.getloadavg()[0]:.1f}", flush=True)
        rows = {}
        try:
            for run, order in vs.rotations(players, args.runs):
                for player in order:
                    for work in works:
                        got = run_work(bench, player, bare_window, work, args)
                        shown = ", ".join(f"{k}={v:.1f}" for k, v in got.items()) if got else "not finished"
                        print(f"# run {run + 1} {player.name} {work}: {shown}", flush=True)
                        if got:
                            rows.setdefault((player.name, work), []).append(got)
                        time.sleep(0.5)
        finally:
            bare.stop()
        print(f"# load after: {os.getloadavg()[0]:.1f}", flush=True)
        print("\n| player | work | runs | longest ms (median) | bare window ms (median) | ratio (median) "
              "| worst run: longest / bare / ratio | interface CPU ms | waiting for a core ms |")
        print("|---|---|---|---|---|---|---|---|---|")
        for (name, work), runs in rows.items():
            worst = max(runs, key=lambda r: r["ratio"])
            median = {key: statistics.median(r[key] for r in runs) for key in runs[0]}
            print(f"| {name} | {work} | {len(runs)} | {median['longest_ms']:.0f} | {median['bare_ms']:.0f} "
                  f"| {median['ratio']:.2f} | {worst['longest_ms']:.0f} / {worst['bare_ms']:.0f} / "
                  f"{worst['ratio']:.2f} | {median['ui_cpu_ms']:.0f} | {median['ui_core_wait_ms']:.0f} |")
        vs.remove_profiles(players)


if __name__ == "__main__":
    main()
