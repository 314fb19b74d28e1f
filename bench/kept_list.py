#!/usr/bin/env python3
"""A start and an exit with a long playlist kept from the last run, read from outside the process.

The player starts on a private Xvfb with a profile whose QV.qvp is the list it saved itself at the
exit of an earlier start with an M3U (links to the 1080p clip of bench/vs_mpv.py), and with that M3U on
its command line again, as a user who keeps a long list and opens it again. A probe pings the top-level window (_NET_WM_PING, answered on the interface
thread) every 4 ms from the moment it is mapped. The figures, per run:

  mapped_ms    start to the window mapped
  answer_ms    start to the first answer to a ping: the window answers the user
  longest_ms   the longest wait for an answer in the first seconds after mapping
  holds        how many times the window was held over 100 ms while the pings went on
  exit_ms      SIGTERM (some seconds after the start) to the end of the process

--entries sets the list's length (100,000 by default); --changed starts each run without the kept
list, so that the exit has a changed list to keep; --written keeps a list of that many different paths
written here (files that need not exist), with nothing on the command line, as a list too long to build
through the program first; --watch sets how long the pings go on (8 s by default).
--handed N (with --written): once the kept list's entries begin to come in (its log says so), a list of
N missing files is handed to the running player by a second start, and SIGTERM follows --handed-wait
seconds later (1 by default) instead of after the pings: the exit with the kept list still added and a
list come in meanwhile. The figure is then exit_ms, with how the exit took the kept list (from the log).

Usage: bench/kept_list.py --program build/bin/qorvane [--display :126] [--runs 3] [--entries 100000]
       [--changed] [--written] [--watch 8] [--also other/build/bin/qorvane]
"""
import os
import shutil
import statistics
import subprocess
import time

import ui_probe
import vs_mpv as vs  # beside this script: the display, players and media of the benchmarks

WATCH_SECONDS = 8.0


def kept_list(args, player, m3u):
    """The QV.qvp this build saved at the exit of a start with the M3U."""
    saved = os.path.join(player.work, "kept.qvp")
    if not os.path.exists(saved):
        player.start(args.display, [m3u])
        time.sleep(20)
        player.stop(120)
        shutil.copy(os.path.join(player.data, "Qorvane", "QV.qvp"), saved)
    return saved


def written_list(entries):
    """A QV.qvp of `entries` different paths with their names, made once."""
    qvp = os.path.join(vs.CACHE, f"written{entries}.qvp")
    if not os.path.exists(qvp):
        os.makedirs(vs.CACHE, exist_ok=True)
        with open(qvp + ".tmp", "wb") as f:
            f.write(b"\xef\xbb\xbf")
            for i in range(entries):
                f.write(f"/media/list/clip {i:07d}.mkv\r\n>N clip {i:07d}\r\n\r\n".encode())
        os.replace(qvp + ".tmp", qvp)
    return qvp


def log_says(player, text):
    try:
        with open(os.path.join(player.data, "Qorvane", "QV.log"), "rb") as f:
            return text in f.read().decode("utf-16-le", errors="replace")
    except OSError:
        return False


def handed_exit(args, player):
    """A list handed over while the kept list comes in, then SIGTERM; the exit's time and its way."""
    if not vs.wait_for(lambda: log_says(player, "+TPlayList.AddKeptQVP("), 120, 0.005):
        return {}
    handed = os.path.join(vs.CACHE, f"handed{args.handed}.m3u")
    if not os.path.exists(handed):
        with open(handed + ".tmp", "w") as out:
            out.write("#EXTM3U\n")
            out.writelines(f"/nonexistent/handed/film {i:07d}.mkv\n" for i in range(args.handed))
        os.replace(handed + ".tmp", handed)
    env = dict(os.environ, DISPLAY=args.display, XDG_DATA_HOME=player.data,
               XDG_RUNTIME_DIR=os.path.join(player.data, "run"), QT_QPA_PLATFORM="xcb",
               QORVANE_NO_POWER="1", QORVANE_NO_FIRST_START="1", LIBGL_ALWAYS_SOFTWARE="1")
    subprocess.run([player.program, handed], env=env, timeout=60, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    time.sleep(args.handed_wait)
    got = {"exit_ms": player.stop(120)}
    added = log_says(player, "-TPlayList.AddKeptQVP")
    rest = log_says(player, "the kept list's rest went to the file")
    print(f"#   the kept list at the exit: {'added whole' if added else 'rest from its lines' if rest else '?'}",
          flush=True)
    return got


def run_once(args, xd, player, m3u):
    if args.written:
        started = player.start(args.display, [], written_list(args.entries))
    else:
        started = player.start(args.display, [m3u], None if args.changed else kept_list(args, player, m3u))
    window = vs.wait_for(lambda: player.proc.poll() is None and xd.largest_top_level(player.proc.pid)[0],
                         60, 0.001)
    if not window:
        player.stop(120)
        return None
    got = {"mapped_ms": (time.monotonic() - started) * 1000}
    if args.handed:
        return {**got, **handed_exit(args, player)}
    pinger = ui_probe.Pinger(args.display, window)
    try:
        longest, answered = pinger.watch(args.watch, lambda: bool(pinger.answers))
        if answered == answered:
            got["answer_ms"] = got["mapped_ms"] + answered
        got["longest_ms"] = longest
        # Pings queue up behind a hold and come back one after another: a run of late answers is one hold.
        late = [a > 100 for a in pinger.answers]
        got["holds"] = sum(1 for i, is_late in enumerate(late) if is_late and (i == 0 or not late[i - 1]))
    finally:
        pinger.close()
    got["exit_ms"] = player.stop(120)
    return got


def main():
    parser = vs.player_arguments(__doc__, runs=3, display=":126")
    parser.add_argument("--entries", type=int, default=100000)
    parser.add_argument("--changed", action="store_true")
    parser.add_argument("--written", action="store_true")
    parser.add_argument("--watch", type=float, default=WATCH_SECONDS)
    parser.add_argument("--handed", type=int, default=0)
    parser.add_argument("--handed-wait", type=float, default=1.0)
    args = parser.parse_args()
    server = vs.start_display(args.display)
    try:
        xd = vs.Display(args.display)
        m3u = None if args.written else vs.list_of(vs.clip_1080p(), args.entries)[0]
        players = vs.seeded_players(args)
        if args.handed:
            for player in players:  # the log (on while its file is there) says where the kept list stands
                open(os.path.join(player.seed, "QV.log"), "w").close()
        with open("/proc/loadavg") as f:
            print(f"# load before: {f.read().split()[0]}", flush=True)
        rows = {}
        for run in range(args.runs):
            shift = run % len(players)
            for player in players[shift:] + players[:shift]:
                got = run_once(args, xd, player, m3u)
                print(f"# run {run + 1} {player.name}: "
                      + (", ".join(f"{k}={v:.0f}" for k, v in got.items()) if got else "no window"),
                      flush=True)
                if got:
                    rows.setdefault(player.name, []).append(got)
                time.sleep(0.5)
        with open("/proc/loadavg") as f:
            print(f"# load after: {f.read().split()[0]}", flush=True)
        keys = ("mapped_ms", "answer_ms", "longest_ms", "holds", "exit_ms")
        print("\n| player | " + " | ".join(k.replace("_ms", " ms") for k in keys) + " |")
        print("|---" * (len(keys) + 1) + "|")
        for name, runs in rows.items():
            def median(key):
                values = [r[key] for r in runs if key in r and r[key] == r[key]]
                return f"{statistics.median(values):.0f}" if values else "-"
            print(f"| {name} | " + " | ".join(median(k) for k in keys) + " |")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
