#!/usr/bin/env python3
"""The idle window's interface thread beside a bare toolkit window, read from outside the processes.

Every program of a run starts on one private Xvfb at once (the player with a fresh profile, no file and an
empty list; --also another build of it; the bare window is bench/bare_window.cpp, one empty widget of the
same toolkit), in an order that turns each run, so that all meet the same load. Once their windows are
mapped and --settle seconds have passed (the player's start is over), two figures are read for each:

  wakes/s      how often the interface thread woke (its context switches in /proc) in --count seconds
               of nothing at all: what it does on its own while nobody uses it
  pings        the window manager's ping (_NET_WM_PING, answered on the interface thread) sent to each
               window every 5 ms (the windows in turn) for --seconds: answers, median, 99th percentile,
               longest and how many took over 50 ms

--busy N starts N busy loops (`while :; do :; done`; 16 on 8 cores: two per core) for the measure only and ends them after.
The load is printed before and after. The probe and the display server run at nice -10 where the bench
may raise them (as root): under load a ping then waits for the window's own threads, not for the probe's
or the server's turn (without it the longest answers of all windows were the same ones, the machine's).

Usage: bench/idle_window.py [--program build/bin/qorvane] [--bare build/bench/bench_bare_window]
       [--runs 3] [--seconds 10] [--busy 16] [--also other/build/bin/qorvane]
"""
import os
import statistics
import time

import ui_probe
import vs_mpv as vs  # beside this script: the display and the players of the benchmarks

PING_EVERY = 0.005
LATE_MS = 50


class Bare(vs.Player):
    def __init__(self, program):
        super().__init__("bare window")
        self.program = os.path.abspath(program)

    def command(self, files, playlist):
        return [self.program], {"QT_QPA_PLATFORM": "xcb"}


def thread_switches(pid):
    """The interface thread's context switches so far (each wake is one)."""
    with open(f"/proc/{pid}/task/{pid}/status") as f:
        return sum(int(line.split()[1]) for line in f
                   if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))


def pings(pingers, seconds):
    """Pings every window every 5 ms, the windows in turn (evenly spaced), for the given seconds."""
    for pinger in pingers:
        pinger.answers, pinger.sent = [], {}
    start = time.monotonic()
    step = PING_EVERY / len(pingers)
    next_ping = [start + i * step for i in range(len(pingers))]
    longest_open = [0.0] * len(pingers)
    while time.monotonic() - start < seconds:
        now = time.monotonic()
        for i, pinger in enumerate(pingers):
            if now >= next_ping[i]:
                pinger.ping()
                next_ping[i] += PING_EVERY
            pinger.read()
            longest_open[i] = max(longest_open[i], pinger.unanswered_ms())
        time.sleep(0.0003)
    figures = []
    for pinger, longest in zip(pingers, longest_open):
        pinger.settle()
        answers = sorted(pinger.answers)
        figures.append({} if not answers else {
            "pings": len(answers), "lost": len(pinger.sent), "median_ms": statistics.median(answers),
            "p99_ms": answers[min(len(answers) - 1, int(len(answers) * 0.99))],
            "max_ms": max(answers[-1], longest if pinger.sent else 0.0),
            "late": sum(1 for a in answers if a > LATE_MS)})
    return figures


def run_once(args, xd, players):
    """Every program started, then measured at once: the same load for all."""
    for player in players:
        player.start(args.display, [])
    windows = []
    for player in players:
        found = vs.wait_for(lambda: player.proc.poll() is None and xd.largest_top_level(player.proc.pid, 64)[0],
                            60, 0.01)
        windows.append(xd.largest_top_level(player.proc.pid, 64)[0] if found else None)
    got = [{} for _ in players]
    live = [i for i, w in enumerate(windows) if w]
    time.sleep(args.settle)
    pids = [players[i].proc.pid for i in live]
    before = [(thread_switches(pid), ui_probe.cpu_ms(pid, pid)) for pid in pids]
    time.sleep(args.count)
    for i, pid, (switches, cpu) in zip(live, pids, before):
        got[i]["wakes_s"] = (thread_switches(pid) - switches) / args.count
        got[i]["ui_cpu_ms_s"] = (ui_probe.cpu_ms(pid, pid) - cpu) / args.count
    pingers = [ui_probe.Pinger(args.display, windows[i]) for i in live]
    favour(0)  # the probe only: every program was started before
    try:
        for i, figures in zip(live, pings(pingers, args.seconds)):
            got[i].update(figures)
    finally:
        favour(0, 0)
        for pinger in pingers:
            pinger.close()
    for player in players:
        player.stop()
    return got


def favour(pid, nice=-10):
    """Nice -10 for a process of the probe's side; False where that is not allowed."""
    try:
        os.setpriority(os.PRIO_PROCESS, pid, nice)
        return True
    except OSError:
        return False


def load():
    return os.getloadavg()[0]


def main():
    parser = vs.player_arguments(__doc__, runs=3, display=":128")
    parser.add_argument("--bare", default=os.path.join(vs.SOURCE, "build/bench/bench_bare_window"))
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--count", type=float, default=5)
    parser.add_argument("--settle", type=float, default=5)
    args = parser.parse_args()
    server = vs.start_display(args.display)
    loops = []
    try:
        xd = vs.Display(args.display)
        favoured = favour(server.pid)
        print(f"# probe and display server at nice -10: {'yes' if favoured else 'no (not allowed)'}")
        players = vs.seeded_players(args) + [Bare(args.bare)]
        if args.busy:
            loops = vs.start_busy_loops(args.busy)
            time.sleep(2)
        print(f"# load before: {load():.1f}{' (busy loops running)' if loops else ''}", flush=True)
        rows = {}
        for run, order in vs.rotations(players, args.runs):
            for player, got in zip(order, run_once(args, xd, order)):
                shown = ", ".join(f"{k}={v:.1f}" for k, v in got.items()) if got else "no window"
                print(f"# run {run + 1} {player.name}: {shown}", flush=True)
                if got:
                    rows.setdefault(player.name, []).append(got)
            time.sleep(0.5)
        print(f"# load after: {load():.1f}", flush=True)
        print("\n| window | wakes/s | interface CPU ms/s | pings | median ms | p99 ms (worst run) "
              f"| longest ms (worst run) | over {LATE_MS} ms (all runs) | longest per run |")
        print("|---|---|---|---|---|---|---|---|---|")
        for name, runs in rows.items():
            answered = [r for r in runs if "pings" in r]
            if not answered:
                continue
            print(f"| {name} | {statistics.median(r['wakes_s'] for r in runs):.1f} "
                  f"| {statistics.median(r['ui_cpu_ms_s'] for r in runs):.2f} "
                  f"| {sum(r['pings'] for r in answered)} "
                  f"| {statistics.median(r['median_ms'] for r in answered):.2f} "
                  f"| {max(r['p99_ms'] for r in answered):.1f} | {max(r['max_ms'] for r in answered):.1f} "
                  f"| {sum(r['late'] for r in answered)} "
                  f"| {', '.join(format(r['max_ms'], '.0f') for r in answered)} |")
        vs.remove_profiles([p for p in players if isinstance(p, vs.Qorvane)])
    finally:
        vs.end_measure(server, loops)


if __name__ == "__main__":
    main()
