#!/usr/bin/env python3
"""Frames shown per second while a 3840x2160 H.264 film plays, for the player and for mpv, measured the
same way in one run, from outside both, many times: a slow run among fast ones shows.

Films of 40 s at 24, 30 and 60 frames a second, with sound and without (the colour-field clips of
vs_mpv.py at 2160p). Each run starts the program on one film, waits for its first frame, lets it play
2 s, then counts the distinct frames shown at a probe pixel (polled every 2 ms) and the process's CPU
time for --seconds. The programs take turns in rotating order within each film.

Figures per film and program: frames a second (median and range over the runs), CPU (per cent of one
core), CPU per frame shown (ms), the longest time between two frames shown (ms, median and range over the
runs), and the runs that showed less than half their program's median rate (a slow mode); then the
player's ratios to mpv.

Usage: bench/rate_2160p.py [--program build/bin/qorvane] [--runs 2] [--seconds 20]
       [--films 24,30,60] [--sound both|yes|no] [--film my.mkv] [--busy 16]
       [--also other/build/bin/qorvane]
"""
import os
import statistics
import sys
import time

import vs_mpv as vs


def film(fps, sound):
    return vs.field_clip(3840, 2160, preset="ultrafast", fps=fps, sound=sound, seconds=40)


def one_run(bench, player, path, seconds):
    started, probe = bench.first_frame(player, [path])
    figures = {}
    if probe:
        time.sleep(2)
        probe = bench.moving_field(player) or probe
        cpu = player.cpu_seconds()
        counted = bench.count_frames(player, probe, seconds)
        window = bench.xd.window_of(player.proc.pid) or (0, 0, 0, 0)
        figures = {"fps": counted["fps"], "cpu_pct": (player.cpu_seconds() - cpu) / seconds * 100,
                   "cpu_per_frame_ms": counted["cpu_per_frame_ms"], "gap_ms": counted["longest_gap_ms"],
                   "window": f"{window[2]}x{window[3]}"}
    player.stop()
    return figures


def label_of(fps, sound, path):
    if not fps:
        return os.path.basename(path)
    return f"{fps} fps, " + ("sound" if sound else "no sound")


def spread(values):
    values = sorted(values)
    return f"{statistics.median(values):.1f} ({values[0]:.1f}-{values[-1]:.1f})" if values else "-"


def main():
    parser = vs.player_arguments(__doc__, runs=2, display=":124")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--films", default="24,30,60", type=lambda t: [int(n) for n in t.split(",")])
    parser.add_argument("--sound", choices=("both", "yes", "no"), default="both")
    parser.add_argument("--system-sound", action="store_true",
                        help="each program's own choice of the system's sound output instead of none")
    parser.add_argument("--film", action="append", default=[],
                        help="a film of one's own instead of the generated ones (its rate taken as 0)")
    args = parser.parse_args()
    if args.system_sound:
        vs.SOUND_OUTPUT = ""
    sounds = {"both": (True, False), "yes": (True,), "no": (False,)}[args.sound]
    films = ([(0, True, path) for path in args.film] if args.film else
             [(fps, sound, film(fps, sound)) for fps in args.films for sound in sounds])
    load_before = os.getloadavg()[0]
    with vs.bench_on_display(args) as bench:
        players = [*vs.seeded_players(args), vs.Mpv()]
        results = {}
        loads = [os.getloadavg()[0]]
        for fps, sound, path in films:
            label = label_of(fps, sound, path)
            for run, order in vs.rotations(players, args.runs):
                for player in order:
                    got = one_run(bench, player, path, args.seconds)
                    loads.append(os.getloadavg()[0])
                    if got:
                        results.setdefault((label, player.name), []).append(got)
                        print(f"# {label}, run {run + 1}, {player.name}: {got['fps']:.1f} fps, "
                              f"{got['cpu_pct']:.0f} % CPU, {got['cpu_per_frame_ms']:.1f} ms CPU a frame, "
                              f"longest gap {got['gap_ms']:.0f} ms, window {got['window']}, "
                              f"load {loads[-1]:.1f}", flush=True)
                    else:
                        print(f"# {label}, run {run + 1}, {player.name}: no frame seen", flush=True)
                    time.sleep(0.5)
        names = [p.name for p in players]
        print(f"\n| film ({args.runs} runs each, {args.seconds:.0f} s counted) | "
              + " | ".join(f"{n} fps | {n} CPU % | {n} CPU ms a frame | {n} longest gap ms | {n} slow runs"
                           for n in names)
              + " | ratio fps / CPU a frame / longest gap |")
        print("|---" * (5 * len(names) + 2) + "|")
        for fps, sound, path in films:
            label = label_of(fps, sound, path)
            cells, medians = [], {}
            for name in names:
                runs = results.get((label, name), [])
                rates = [r["fps"] for r in runs]
                medians[name] = {key: statistics.median(r[key] for r in runs) if runs else float("nan")
                                 for key in ("fps", "cpu_per_frame_ms", "gap_ms")}
                slow = sum(1 for r in rates if r < medians[name]["fps"] / 2)
                cells += [spread(rates), spread([r["cpu_pct"] for r in runs]),
                          spread([r["cpu_per_frame_ms"] for r in runs]), spread([r["gap_ms"] for r in runs]),
                          f"{slow} of {len(rates)}"]
            mpv = medians.get("mpv", {})
            ratios = [medians[names[0]][key] / mpv[key] if mpv.get(key, 0) > 0 else float("nan")
                      for key in ("fps", "cpu_per_frame_ms", "gap_ms")]
            print(f"| {label} | " + " | ".join(cells) + " | " + " / ".join(f"{r:.2f}" for r in ratios) + " |")
        print(f"load before {load_before:.1f}, during {min(loads):.1f}-{max(loads):.1f}")
        vs.remove_profiles(players)


if __name__ == "__main__":
    sys.exit(main())
