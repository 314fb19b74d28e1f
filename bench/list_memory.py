#!/usr/bin/env python3
"""The memory a long list costs, by the road it comes: an M3U on the command line or the kept QV.qvp.

The same entries (files that need not exist, a title and a length each) are written once as an M3U
(#EXTINF lines carry the titles and lengths) and as the player's own QV.qvp, byte for byte what the player
saves of that M3U; a third list is the QV.qvp with two bookmarks per entry, which an M3U cannot hold.
--shape chooses the entries: "long" (a path of about 115 characters in folders of long names and a title
of 40) or "short" (a path of 28 characters and a title of 12).

Each road starts the player on a private Xvfb with the same fresh profile (the seed one, after a first
start), in an order turned by one each run:

  idle       nothing kept, nothing on the command line
  m3u        the M3U on the command line, nothing kept
  kept       the QV.qvp kept from the last run, nothing on the command line
  kept+bm    the same with the bookmarks

Every road is measured one way, from outside the process, once the list is in and the process is idle:
the M3U's road has saved its list (the profile's QV.qvp is whole), and the process has used under 2 % of a
core over the last --quiet seconds. Then, from /proc/<pid>:

  rss      VmRSS of status: the resident memory
  pss      Pss of smaps_rollup: the resident memory with the pages shared with other processes divided
  private  Private_Clean + Private_Dirty of smaps_rollup: the pages of this process alone
  heap     the resident part of the C heap (the main heap and malloc's thread arenas, from smaps)
  peak     VmHWM, the resident high-water mark since the start

and each figure per entry (B/entry) over two bases: the idle window's, and the same road with a list of
one entry ("m3u:1", "kept:1"). The second is the list's own cost: a file named on the command line is
opened (the player's core and its renderer start), a kept list's is not, so the idle window is no base
for the M3U's road. The list held is checked too: the QV.qvp in the profile, once quiet, must be the kept
file byte for byte (the M3U's road saved it; the kept roads left it as it was).

--busy N starts N busy loops (`while :; do :; done`; 16 on 8 cores: two per core) for the measure only. mpv
keeps no list from one run to the next; it does not take part.

Usage: bench/list_memory.py [--program build/bin/qorvane] [--entries 1000000] [--runs 3] [--busy 16]
       [--shape long|short] [--roads m3u,kept,kept+bm] [--also other/build/bin/qorvane]
"""
import collections
import filecmp
import os
import statistics
import time

import memory_map  # beside this script: the resident memory of a process by kind of mapping
import vs_mpv as vs  # beside this script: the display and the players of the benchmarks

BOOKMARKS = 2


def long_entry(i):
    """A path of about 115 characters and a title of 40: a million of them with their bookmarks stay
    below the size of list the player reads (256 MiB)."""
    path = (f"/media/archive/films of the long collection/series {i % 97:02d}"
            f"/The Long Name Of A Film, Part {i:07d} (1080p remastered).mkv")
    return path, f"A film with a long title, number {i:07d}"


def short_entry(i):
    return f"/media/list/clip {i:07d}.mkv", f"clip {i:07d}"


SHAPES = {"long": ("list-memory-long", long_entry), "short": ("list-memory-short", short_entry)}


def write_lists(entries, shape):
    """The M3U, the QV.qvp and the QV.qvp with bookmarks of `entries` entries, made once."""
    os.makedirs(vs.CACHE, exist_ok=True)
    prefix, entry = SHAPES[shape]
    m3u = os.path.join(vs.CACHE, f"{prefix}{entries}.m3u")
    qvp = os.path.join(vs.CACHE, f"{prefix}{entries}.qvp")
    marked = os.path.join(vs.CACHE, f"{prefix}{entries}-bookmarks.qvp")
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
            marks = "".join(f">B 00:{m * 7:02d}:{i % 60:02d}.000 Scene {m} of {i:07d}\r\n"
                            for m in range(1, BOOKMARKS + 1))
            play = ">L\r\n" if i == 0 else ""  # the first entry is the one to play, as the M3U's road marks it
            plain.write(f"{lines}{play}\r\n".encode())
            with_marks.write(f"{lines}{marks}{play}\r\n".encode())
    for f in (m3u, qvp, marked):
        os.replace(f + ".tmp", f)
    return m3u, qvp, marked


def kib_fields(path, keys):
    got = dict.fromkeys(keys, 0)
    with open(path) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in got:
                got[key] = int(rest.split()[0])
    return got


def memory_now(pid):
    """The figures of the docstring, in KiB."""
    status = kib_fields(f"/proc/{pid}/status", ("VmRSS", "VmHWM"))
    rollup = kib_fields(f"/proc/{pid}/smaps_rollup", ("Pss", "Private_Clean", "Private_Dirty"))
    return {"rss": status["VmRSS"], "pss": rollup["Pss"],
            "private": rollup["Private_Clean"] + rollup["Private_Dirty"],
            "heap": memory_map.resident_by_kind(pid)["heap"], "peak": status["VmHWM"]}


def wait_until_quiet(player, quiet_seconds, timeout):
    """True once the process has used below 2 % of a core over the last `quiet_seconds` (a short check
    now and then does not count as work)."""
    end = time.monotonic() + timeout
    samples = collections.deque()
    while time.monotonic() < end and player.proc.poll() is None:
        time.sleep(0.5)
        now = time.monotonic()
        samples.append((now, player.cpu_seconds()))
        while now - samples[0][0] > quiet_seconds:
            since, cpu = samples.popleft()
            if samples[-1][1] - cpu < 0.02 * (now - since):
                return True
    return False


def run_once(args, xd, player, road, lists):
    road, _, count = road.partition(":")
    m3u, qvp, marked = lists[int(count or args.entries)]
    files, kept = {"idle": ([], None), "m3u": ([m3u], None), "kept": ([], qvp),
                   "kept+bm": ([], marked)}[road]
    player.start(args.display, files, kept)
    end = time.monotonic() + args.timeout
    got = None
    if vs.wait_for(lambda: player.proc.poll() is None and xd.largest_top_level(player.proc.pid, 64)[0],
                   120, 0.01):
        saved = os.path.join(player.data, "Qorvane", "QV.qvp")
        whole = kept or qvp
        # The M3U's road saves its list once it is in: the file of the kept road's size, then quiet.
        if road == "idle" or vs.wait_for(
                lambda: os.path.exists(saved) and os.path.getsize(saved) == os.path.getsize(whole),
                max(1, end - time.monotonic()), 0.2):
            if wait_until_quiet(player, args.quiet, max(1, end - time.monotonic())):
                got = memory_now(player.proc.pid)
                got["same"] = road == "idle" or filecmp.cmp(saved, whole, shallow=False)
    player.stop(120)
    return got


FIGURES = ("rss", "pss", "private", "heap", "peak")


def report(rows, entries):
    def mib(kib):
        return f"{kib / 1024:.0f}"

    print("\n| build | road | " + " | ".join(f"{f} MiB" for f in FIGURES)
          + " | B/entry over idle (rss/pss/private/heap) | B/entry over the road's one entry | list held"
          + " | runs (rss/pss/private MiB) |")
    print("|---" * (2 + len(FIGURES) + 4) + "|")
    for (name, road), runs in rows.items():
        median = {f: statistics.median(r[f] for r in runs) for f in FIGURES}
        per_entry = {"idle": "-" if road == "idle" or ":" in road else per_entry_over(rows, name, "idle", median, entries),
                     "one": "-" if ":" in road or road == "idle" else
                     per_entry_over(rows, name, road + ":1", median, entries - 1)}
        held = "-" if road == "idle" else f"{sum(r['same'] for r in runs)} of {len(runs)}"
        print(f"| {name} | {road} | " + " | ".join(mib(median[f]) for f in FIGURES) + " | "
              + f"{per_entry['idle']} | {per_entry['one']} | {held} | "
              + ", ".join(f"{mib(r['rss'])}/{mib(r['pss'])}/{mib(r['private'])}" for r in runs) + " |")


def per_entry_over(rows, name, base, median, entries):
    """rss/pss/private/heap bytes an entry over the base road's medians."""
    runs = rows.get((name, base))
    if not runs:
        return "?"
    return "/".join(f"{(median[f] - statistics.median(r[f] for r in runs)) * 1024 / entries:.0f}"
                    for f in FIGURES[:4])


def main():
    parser = vs.player_arguments(__doc__, runs=3, display=":129")
    parser.add_argument("--entries", type=int, default=1000000)
    parser.add_argument("--shape", choices=tuple(SHAPES), default="long")
    parser.add_argument("--roads", default="m3u,kept,kept+bm")
    parser.add_argument("--quiet", type=float, default=4)
    parser.add_argument("--timeout", type=float, default=300)
    args = parser.parse_args()
    lists = {count: write_lists(count, args.shape) for count in (1, args.entries)}
    roads = ["idle"] + [f"{road}{way}" for road in args.roads.split(",") for way in (":1", "")]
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
                          + (", ".join(f"{f} {got[f] / 1024:.0f}" for f in FIGURES) + " MiB"
                             + ("" if got["same"] else ", NOT the list kept") if got else "no figure"),
                          flush=True)
                    if got:
                        rows.setdefault((player.name, road), []).append(got)
        print(f"# load after: {os.getloadavg()[0]:.1f}", flush=True)
        report(rows, args.entries)
        vs.remove_profiles(players)
    finally:
        vs.end_measure(server, loops)


if __name__ == "__main__":
    main()
