#!/usr/bin/env python3
"""The way to the first picture of a 1080p film, step by step, read from outside the player and mpv in
one run: the window mapped, the window at its last size before the picture, and the picture on screen,
in ms after the process start. The X server is polled every 2 ms on a private Xvfb, the programs take
turns in rotating order, and the medians of each step and the ratio of the first picture to mpv's are
printed at the end.

Usage: bench/first_picture_steps.py [--program build/bin/qorvane] [--runs 5] [--display :127]
       [--also other/build/bin/qorvane] [--busy 16] [--clip 1080p]
"""
import os
import statistics
import sys
import time

import vs_mpv as vs

STEPS = ("mapped", "sized", "picture")


def one_run(bench, player, clip, timeout=30):
    """Step name -> ms after the start, as seen on the display."""
    started = player.start(bench.args.display, [clip])
    seen, last_size = {}, None
    end = started + timeout
    while time.monotonic() < end and player.proc.poll() is None:
        window = bench.xd.window_of(player.proc.pid)
        now = (time.monotonic() - started) * 1000
        if window:
            seen.setdefault("mapped", now)
            if window[2:] != last_size:
                last_size = window[2:]
                seen["sized"] = now
            if vs.find_field(bench.xd, window):
                seen["picture"] = now
                break
        time.sleep(0.002)
    player.stop()
    return seen


def main():
    parser = vs.player_arguments(__doc__, runs=5, display=":127")
    parser.add_argument("--clip", default="1080p", choices=sorted(vs.CLIPS))
    args = parser.parse_args()
    clip = vs.CLIPS[args.clip]()
    load_before = os.getloadavg()[0]
    with vs.bench_on_display(args) as bench:
        players = [*vs.seeded_players(args), vs.Mpv()]
        found = {player.name: {step: [] for step in STEPS} for player in players}
        loads = [os.getloadavg()[0]]
        for run, order in vs.rotations(players, args.runs):
            for player in order:
                seen = one_run(bench, player, clip)
                loads.append(os.getloadavg()[0])
                print(f"# run {run + 1} {player.name}: " + ", ".join(
                    f"{step} {seen[step]:.0f}" for step in STEPS if step in seen) + f"; load {loads[-1]:.1f}",
                      flush=True)
                for step, ms in seen.items():
                    found[player.name][step].append(ms)
                time.sleep(0.5)
        print(f"\nload before {load_before:.1f}, during {min(loads):.1f}-{max(loads):.1f}; medians of "
              f"{args.runs} runs, ms after the start (the picture's range in brackets)")
        print("| step | " + " | ".join(found) + " |")
        print("|---" * (len(found) + 1) + "|")
        for step in STEPS:
            cells = []
            for name in found:
                values = sorted(found[name][step])
                cell = f"{statistics.median(values):.0f}" if values else "-"
                if values and step == "picture":
                    cell += f" ({values[0]:.0f}-{values[-1]:.0f})"
                cells.append(cell)
            print(f"| {step} | " + " | ".join(cells) + " |")
        mpv = found["mpv"]["picture"]
        for name in found:
            if name != "mpv" and found[name]["picture"] and mpv:
                ratios = [a / b for a, b in zip(found[name]["picture"], mpv)]
                print(f"{name}/mpv first picture: median of the pairs' ratios {statistics.median(ratios):.2f}, "
                      f"ratio of medians {statistics.median(found[name]['picture']) / statistics.median(mpv):.2f}")
        vs.remove_profiles(players)


if __name__ == "__main__":
    sys.exit(main())
