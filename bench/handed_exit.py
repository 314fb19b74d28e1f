#!/usr/bin/env python3
"""The exit while a long list handed to the running player is still read or added, read from outside the process.

The player starts on a private Xvfb with a fresh profile (an empty list). Once its window is mapped, a
second start hands it a list of --entries entries (files that need not exist): a QV.qvp, or with
--list m3u an M3U of plain paths; with --add the second start says "/ADD" (the list is added, not opened).
SIGTERM follows each of the --after delays (seconds after the second start returned), one run per delay.
The figures:

  exit_ms   SIGTERM to the end of the process
  kept      the entries the saved QV.qvp holds (every entry handed over is kept: --entries)

--busy N starts N busy loops (`while :; do :; done`; 16 on 8 cores: two per core) just before each hand-over
and ends them once that run's player has ended. The log tells whether the exit came during the list's first
read ("its read left it") or while its entries were added. mpv keeps no list from one run to the next: there
is no figure of its own. --perf records the player's interface thread (perf, with the interface thread's
stacks) from the SIGTERM to its end into the folder given, for the runs that take longer than --perf-over ms.

Usage: bench/handed_exit.py [--program build/bin/qorvane] [--entries 1000000] [--after 1,3,5,7,9]
       [--list qvp|m3u] [--add] [--runs 1] [--busy 16] [--also other/build/bin/qorvane]
"""
import os
import statistics
import subprocess
import time

import kept_list
import vs_mpv as vs  # beside this script: the display and the players of the benchmarks


def entries_in(qvp):
    """The entries of a QV.qvp: its path lines."""
    try:
        with open(qvp, "rb") as f:
            return sum(1 for line in f if line.strip(b"\xef\xbb\xbf\r\n") and not line.startswith(b">"))
    except OSError:
        return 0


class ThreadSampler:
    """Every thread's time on a core and waiting for one (its schedstat), read every 50 ms on a thread of
    its own until the process ends: where the exit's time goes when it must share the cores."""

    def __init__(self, pid):
        import threading
        self.pid, self.seen, self.done = pid, {}, False
        self.start = self.read()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def read(self):
        got = {}
        try:
            for tid in os.listdir(f"/proc/{self.pid}/task"):
                try:
                    with open(f"/proc/{self.pid}/task/{tid}/schedstat") as f:
                        run, wait = (int(x) / 1e6 for x in f.read().split()[:2])
                    with open(f"/proc/{self.pid}/task/{tid}/comm") as f:
                        got[int(tid)] = (f.read().strip(), run, wait)
                except OSError:
                    pass
        except OSError:
            pass
        return got

    def run(self):
        while not self.done:
            now = self.read()
            if not now:
                break
            self.seen.update(now)
            time.sleep(0.05)

    def report(self):
        self.done = True
        self.thread.join()
        rows = []
        for tid, (comm, run, wait) in self.seen.items():
            _, run0, wait0 = self.start.get(tid, (comm, 0.0, 0.0))
            rows.append((run - run0, wait - wait0, tid, comm))
        for run, wait, tid, comm in sorted(rows, reverse=True)[:8]:
            if run + wait >= 5:
                print(f"#   thread {tid} {comm}: on a core {run:.0f} ms, waiting for one {wait:.0f} ms")


def hand_over(args, player, files):
    env = dict(os.environ, DISPLAY=args.display, XDG_DATA_HOME=player.data,
               XDG_RUNTIME_DIR=os.path.join(player.data, "run"), QT_QPA_PLATFORM="xcb",
               QORVANE_NO_POWER="1", QORVANE_NO_FIRST_START="1", LIBGL_ALWAYS_SOFTWARE="1")
    subprocess.run([player.program, *files], env=env, timeout=120, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def m3u_list(entries):
    """An M3U of `entries` different paths, made once."""
    m3u = os.path.join(vs.CACHE, f"handed{entries}.m3u")
    if not os.path.exists(m3u):
        os.makedirs(vs.CACHE, exist_ok=True)
        with open(m3u + ".tmp", "w") as out:
            out.write("#EXTM3U\n")
            out.writelines(f"/media/list/clip {i:07d}.mkv\n" for i in range(entries))
        os.replace(m3u + ".tmp", m3u)
    return m3u


def run_once(args, xd, player, handed, after):
    player.start(args.display, [])
    if not vs.wait_for(lambda: player.proc.poll() is None and xd.largest_top_level(player.proc.pid, 64)[0],
                       60, 0.01):
        player.stop(120)
        return None
    time.sleep(1)
    loops = vs.start_busy_loops(args.busy) if args.busy else []
    try:
        return measure_exit(args, player, handed, after)
    finally:
        vs.stop_busy_loops(loops)


def measure_exit(args, player, handed, after):
    hand_over(args, player, ["/ADD", handed] if args.add else [handed])
    time.sleep(after)
    load = os.getloadavg()[0]
    recorder = None
    if args.perf:
        out = os.path.join(args.perf, f"{player.name}-{after:g}s-{int(time.time())}.data")
        recorder = subprocess.Popen(["perf", "record", "-q", "--call-graph", "dwarf,16384", "-F", "1999",
                                     "-t", str(player.proc.pid), "-o", out],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.3)
    sampler = ThreadSampler(player.proc.pid) if args.threads else None
    exit_ms = player.stop(180)
    if sampler:
        sampler.report()
    if recorder:
        recorder.wait(60)
        if exit_ms == exit_ms and exit_ms < args.perf_over:
            os.remove(out)
    if args.log:
        print("".join(f"#   {line}\n" for line in exit_log(player) if args.log == "all" or "TPlayList" in line
                      or "Core.FreeModules" in line), end="")
    log = exit_log(player)
    def said(text):
        return any(text in line for line in log)
    way = ("first read" if said("its read left it") or said("list to come is read from its file")
           else "first read's end" if said("its read gave it") else "add")
    return {"exit_ms": exit_ms, "kept": entries_in(os.path.join(player.data, "Qorvane", "QV.qvp")),
            "load": load, "way": way}


def exit_log(player):
    """The log's lines from the termination signal on."""
    try:
        with open(os.path.join(player.data, "Qorvane", "QV.log"), "rb") as f:
            text = f.read().decode("utf-16-le", errors="replace")
    except OSError:
        return []
    lines = text.splitlines()
    start = next((i for i, line in enumerate(lines) if "TCore.OnAppExit" in line or "gonna to shutdown" in line),
                 len(lines))
    return lines[max(0, start - 3):]


def main():
    parser = vs.player_arguments(__doc__, runs=1, display=":130")
    parser.add_argument("--entries", type=int, default=1000000)
    parser.add_argument("--list", choices=["qvp", "m3u"], default="qvp")
    parser.add_argument("--add", action="store_true", help="the second start says /ADD")
    parser.add_argument("--after", default="1,3,5,7,9")
    parser.add_argument("--perf", default="")
    parser.add_argument("--perf-over", type=float, default=3000)
    parser.add_argument("--log", nargs="?", const="list", default="",
                        help="print the log's lines of each exit (its list's lines; 'all': every line)")
    parser.add_argument("--threads", action="store_true",
                        help="print each thread's time on a core and waiting for one during the exit")
    args = parser.parse_args()
    delays = [float(a) for a in args.after.split(",")]
    handed = m3u_list(args.entries) if args.list == "m3u" else kept_list.written_list(args.entries)
    server = vs.start_display(args.display)
    loops = []
    try:
        xd = vs.Display(args.display)
        players = vs.seeded_players(args)
        for player in players:  # the log (on while its file is there) says how the exit took the list
            open(os.path.join(player.seed, "QV.log"), "w").close()
        print(f"# load before: {os.getloadavg()[0]:.1f}; {args.list}{' /ADD' if args.add else ''}, "
              f"{args.busy} busy loops beside each run", flush=True)
        rows = {}
        for run in range(args.runs):
            for after in delays:
                for player in players[run % len(players):] + players[:run % len(players)]:
                    got = run_once(args, xd, player, handed, after)
                    print(f"# run {run + 1} {player.name} {after:g} s after: "
                          + (f"exit {got['exit_ms']:.0f} ms during the {got['way']}, kept {got['kept']}"
                             f" (load at the SIGTERM {got['load']:.1f})" if got else "no window"), flush=True)
                    if got:
                        rows.setdefault((player.name, after), []).append(got)
        print(f"# load after: {os.getloadavg()[0]:.1f}", flush=True)
        print("\n| build | SIGTERM after the hand-over | exit ms (median) | runs | every entry kept |")
        print("|---|---|---|---|---|")
        for (name, after), runs in sorted(rows.items(), key=lambda r: (r[0][0], r[0][1])):
            times = [r["exit_ms"] for r in runs]
            print(f"| {name} | {after:g} s | {statistics.median(times):.0f} | "
                  + ", ".join(f"{t:.0f}" for t in times)
                  + f" | {'yes' if all(r['kept'] == args.entries for r in runs) else 'no: ' + str([r['kept'] for r in runs])} |")
        vs.remove_profiles(players)
    finally:
        vs.end_measure(server, loops)


if __name__ == "__main__":
    main()
