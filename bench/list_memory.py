#!/usr/bin/env python3
"""The memory a long list costs, by the road it comes: an M3U on the command line or the kept QV.qvp.

The same entries (long paths in long folder names, a title each, files that need not exist) are written
once as an M3U (#EXTINF lines carry the titles) and as the player's own QV.qvp; a third list is the QV.qvp
with two bookmarks per entry, which an M3U cannot hold. Each road starts the player on a private Xvfb
with a fresh profile, in rotating order:

  m3u        the M3U on the command line, nothing kept
  kept       the QV.qvp kept from the last run, nothing on the command line
  kept+bm    the same with the bookmarks

Once the window is mapped the process is watched until it has been quiet for --quiet seconds (its CPU
below 2 % of a core; the list is in and saved). Then, from /proc/<pid>/status:

  peak MiB      the resident high-water mark (VmHWM) since the start
  settled MiB   the resident memory (VmRSS) when quiet
  settled B/entry  settled memory less an idle window's, per entry (the idle window is measured too)

--busy N starts N busy loops (`while :; do :; done`; 16 on 8 cores: two per core) for the measure only. mpv keeps no list
from one run to the next; it does not take part.

Usage: bench/list_memory.py [--program build/bin/qorvane] [--entries 1000000] [--runs 2] [--busy 16]
       [--roads m3u,kept,kept+bm] [--also other/build/bin/qorvane]
"""
import collections
import os
import statistics
import time

import vs_mpv as vs  # beside this script: the display and the players of the benchmarks

FOLDER = "/media/archive/films of the long collection/series"
BOOKMARKS = 2


def entry(i):
    """A path of about 115 characters and a title of 40: a million of them with their bookmarks stay
    below the size of list the player reads (256 MiB)."""
    path = f"{FOLDER} {i % 97:02d}/The Long Name Of A Film, Part {i:07d} (1080p remastered).mkv"
    title = f"A film with a long title, number {i:07d}"
    return path, title


def write_lists(entries):
    """The M3U, the QV.qvp and the QV.qvp with bookmarks of `entries` entries, made once."""
    os.makedirs(vs.CACHE, exist_ok=True)
    m3u = os.path.join(vs.CACHE, f"memory{entries}.m3u")
    qvp = os.path.join(vs.CACHE, f"memory{entries}.qvp")
    marked = os.path.join(vs.CACHE, f"memory{entries}-bookmarks.qvp")
    if all(os.path.exists(f) for f in (m3u, qvp, marked)):
        return m3u, qvp, marked
    with open(m3u + ".tmp", "w", encoding="utf-8") as f:
        f.write("#EXTM3U\n")
        for i in range(entries):
            path, title = entry(i)
            f.write(f"#EXTINF:{1800 + i % 3600},{title}\n{path}\n")
    with open(qvp + ".tmp", "wb") as plain, open(marked + ".tmp", "wb") as with_marks:
        for f in (plain, with_marks):
            f.write(b"\xef\xbb\xbf")
        for i in range(entries):
            path, title = entry(i)
            lines = f"{path}\r\n>N {title}\r\n>D {(1800 + i % 3600) * 1000}\r\n"
            plain.write(f"{lines}\r\n".encode())
            marks = "".join(f">B 00:{m * 7:02d}:{i % 60:02d}.000 Scene {m} of {i:07d}\r\n"
                            for m in range(1, BOOKMARKS + 1))
            with_marks.write(f"{lines}{marks}\r\n".encode())
    for f in (m3u, qvp, marked):
        os.replace(f + ".tmp", f)
    return m3u, qvp, marked


def status_kib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def quiet_memory(player, quiet_seconds, timeout):
    """Peak and settled resident memory (MiB) once the process has been quiet for a while: below 2 % of a
    core over the last `quiet_seconds` (a short check now and then does not count as work)."""
    pid = player.proc.pid
    end = time.monotonic() + timeout
    samples = collections.deque()
    while time.monotonic() < end and player.proc.poll() is None:
        time.sleep(0.5)
        now = time.monotonic()
        samples.append((now, player.cpu_seconds()))
        while now - samples[0][0] > quiet_seconds:
            since, cpu = samples.popleft()
            if samples[-1][1] - cpu < 0.02 * (now - since):
                return status_kib(pid, "VmHWM") / 1024, status_kib(pid, "VmRSS") / 1024
    return None


def run_once(args, xd, player, road, lists):
    m3u, qvp, marked = lists
    files, kept = {"idle": ([], None), "m3u": ([m3u], None), "kept": ([], qvp),
                   "kept+bm": ([], marked)}[road]
    player.start(args.display, files, kept)
    mapped = vs.wait_for(lambda: player.proc.poll() is None and xd.largest_top_level(player.proc.pid, 64)[0],
                         120, 0.01)
    got = quiet_memory(player, args.quiet, args.timeout) if mapped else None
    player.stop(120)
    return got


def main():
    parser = vs.player_arguments(__doc__, runs=2, display=":129")
    parser.add_argument("--entries", type=int, default=1000000)
    parser.add_argument("--roads", default="m3u,kept,kept+bm")
    parser.add_argument("--quiet", type=float, default=4)
    parser.add_argument("--timeout", type=float, default=300)
    args = parser.parse_args()
    lists = write_lists(args.entries)
    roads = ["idle"] + args.roads.split(",")
    server = vs.start_display(args.display)
    loops = []
    try:
        xd = vs.Display(args.display)
        players = vs.seeded_players(args)
        if args.busy:
            loops = vs.start_busy_loops(args.busy)
        print(f"# load before: {os.getloadavg()[0]:.1f}{' (busy loops running)' if loops else ''}", flush=True)
        rows = {}
        for run in range(args.runs):
            for player in players:
                shift = run % len(roads)
                for road in roads[shift:] + roads[:shift]:
                    got = run_once(args, xd, player, road, lists)
                    print(f"# run {run + 1} {player.name} {road}: "
                          + (f"peak {got[0]:.0f} MiB, settled {got[1]:.0f} MiB" if got else "no figure"),
                          flush=True)
                    if got:
                        rows.setdefault((player.name, road), []).append(got)
        print(f"# load after: {os.getloadavg()[0]:.1f}", flush=True)
        print(f"\n| build | road | peak MiB | settled MiB | settled B/entry over idle | runs (peak/settled) |")
        print("|---|---|---|---|---|---|")
        for (name, road), runs in rows.items():
            peak = statistics.median(r[0] for r in runs)
            settled = statistics.median(r[1] for r in runs)
            idle = rows.get((name, "idle"))
            per_entry = "-"
            if idle and road != "idle":
                per_entry = f"{(settled - statistics.median(r[1] for r in idle)) * 1048576 / args.entries:.0f}"
            print(f"| {name} | {road} | {peak:.0f} | {settled:.0f} | {per_entry} | "
                  + ", ".join(f"{p:.0f}/{s:.0f}" for p, s in runs) + " |")
        vs.remove_profiles(players)
    finally:
        vs.end_measure(server, loops)


if __name__ == "__main__":
    main()
