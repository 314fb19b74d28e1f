#!/usr/bin/env python3
"""Where the memory of a playing film goes, for the player and mpv side by side, read from outside.

Each player plays the 1080p clip of bench/vs_mpv.py (--clip 2160p: the same kind of film at 3840x2160)
on a private Xvfb with Mesa's software OpenGL and null audio. Five seconds after its first frame,
/proc/<pid>/smaps is read and the resident memory of every mapping is summed by kind:

  heap        the C heap ([heap] and the anonymous arenas of malloc's other threads, 64 MiB-aligned)
  anon        other anonymous memory (thread stacks, mmap'ed buffers, the decoder's frame pools)
  shm         shared memory (the X server's MIT-SHM images, memfd buffers)
  gl          the OpenGL driver's libraries
  lib:<name>  each shared library's code and data (the largest ones; the rest as "libs other")
  file        other mapped files (fonts, locale archive, caches)

Rounds turn the order of the players, so all meet the same load. The table gives the median per kind in
MiB, and the totals as a ratio.

Usage: bench/memory_map.py --program build/bin/qorvane [--runs 3] [--display :125] [--clip 2160p]
       [--also other/build/bin/qorvane]
"""
import collections
import os
import statistics
import time

import vs_mpv as vs  # beside this script: the display, players and media of the benchmarks

GL_LIBRARIES = ("libLLVM", "swrast", "libGLX", "libGL", "libEGL", "libgallium", "libglapi", "libdrm")
SHOWN_LIBRARIES = 10


def kind_of(name):
    if name == "[heap]":
        return "heap"
    if name in ("", "[anon]") or name.startswith("[anon:") or name.startswith("[stack"):
        return "anon"
    if name.startswith("/SYSV") or name.startswith("/memfd:") or name.startswith("/dev/shm"):
        return "shm"
    base = os.path.basename(name.split(" (deleted)")[0])
    if any(base.startswith(lib) for lib in GL_LIBRARIES) or "/dri/" in name:
        return "gl"
    if ".so" in base:
        return "lib:" + base.split(".so")[0]
    if name.startswith("["):
        return "anon"
    return "file"


def resident_by_kind(pid):
    """kind -> resident KiB, with malloc's thread arenas counted as heap (anonymous, 64 MiB-aligned
    reservations of which a part is resident)."""
    sums = collections.Counter()
    name, start, size = "", 0, 0
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if "-" in head[0] and not line.startswith(("Rss", "Size")) and not head[0].endswith(":"):
                low, high = (int(x, 16) for x in head[0].split("-"))
                start, size = low, high - low
                name = head[5] if len(head) > 5 else ""
                if len(head) > 6:
                    name = " ".join(head[5:])
            elif head[0] == "Rss:":
                kind = kind_of(name)
                if kind == "anon" and not name and start % (64 << 20) == 0 and size <= (64 << 20):
                    kind = "heap"
                sums[kind] += int(head[1])
    return sums


def measure(bench, player, clip):
    started, probe = bench.first_frame(player, [clip])
    sums = None
    if probe:
        time.sleep(5)
        sums = resident_by_kind(player.proc.pid)
        sums["total"] = sum(v for k, v in sums.items())
        sums["VmRSS"] = int(player.rss_mib() * 1024)
    player.stop()
    return sums


def report(results):
    def median(player, kind):
        values = [r.get(kind, 0) / 1024 for r in results[player]]
        return statistics.median(values) if values else float("nan")

    players = list(results)
    kinds = collections.Counter()
    for player in players:
        for r in results[player]:
            for kind, value in r.items():
                kinds[kind] = max(kinds[kind], value)
    libraries = sorted((k for k in kinds if k.startswith("lib:")), key=lambda k: -kinds[k])
    shown = ["heap", "anon", "shm", "gl", *libraries[:SHOWN_LIBRARIES], "file"]
    rows = shown + ["libs other", "total", "VmRSS"]
    for player in players:
        for r in results[player]:
            r["libs other"] = sum(v for k, v in r.items() if k in libraries[SHOWN_LIBRARIES:])
    print(f"{'kind (MiB, median)':28}" + "".join(f"{p:>12}" for p in players))
    for kind in rows:
        print(f"{kind:28}" + "".join(f"{median(p, kind):12.1f}" for p in players))
    mpv = median("mpv", "VmRSS")
    for player in players[:-1]:
        print(f"{'ratio ' + player + '/mpv':28}{median(player, 'VmRSS') / mpv:12.2f}")


def main():
    parser = vs.player_arguments(__doc__, runs=3, display=":125")
    parser.add_argument("--clip", choices=tuple(vs.CLIPS), default="1080p")
    args = parser.parse_args()
    with vs.bench_on_display(args) as bench:
        clip = bench.clip
        qorvanes = vs.seeded_players(args)
        players = [*qorvanes, vs.Mpv()]
        results = {p.name: [] for p in players}
        for _, order in vs.rotations(players, args.runs):
            for player in order:
                sums = measure(bench, player, clip)
                if sums:
                    results[player.name].append(sums)
        print(f"load {os.getloadavg()[0]:.1f}, {args.clip}, {args.runs} runs")
        report(results)
        vs.remove_profiles(qorvanes)


if __name__ == "__main__":
    main()
