#!/usr/bin/env python3
"""Where the player's start to its first frame goes: the player's own log, stamped in ms, beside the
moment the first frame is on the screen, read from the X server as bench/vs_mpv.py reads it.

The player runs on its own Xvfb of 1920x1080 with its log switched on (an empty QV.log in the profile),
null audio and Mesa's software OpenGL. Each log line that marks a start-up step is printed as ms after
the process start; so is the first frame on screen. At the end, the median of each step per build.
--also runs other builds in the same rotation.

Usage: bench/first_frame_timeline.py --program build/bin/qorvane [--display :127] [--runs 3]
       [--also other/build/bin/qorvane]
With QV_ALL_STEPS=1 in the environment every line of the log is printed, not only the marked steps.
"""
import os
import statistics
import time

import vs_mpv as vs  # beside this script: the display, players and media of the benchmarks

STEPS = ("Session Start", "+Core.Create", "IsCopyExists", "+TCore.ShowGUI", "WZRenderer.so loaded",
         "Application has been shown",
         "+CQVPlayerVideo.LoadMedia", "+CQVPLayerVideo.InitSetupParams", "LoadMedia: Open file",
         "=> L:", "ApplySoundLevels", "-TPlayList.PlayEntry")
ON_SCREEN = "first frame on screen"


class Logged(vs.Qorvane):
    """The player on a profile whose log is switched on; the wall clock of its start is kept, since the
    log is stamped with the time of day."""

    def profile(self, playlist):
        data = super().profile(playlist)
        if self.seed:
            open(os.path.join(data, "Qorvane", "QV.log"), "w").close()  # an existing log switches it on
        return data

    def start(self, display, files, playlist=None):
        self.wall_started = time.time()
        return super().start(display, files, playlist)


def seconds_in_hour(stamp):
    minutes, seconds = stamp.split(":")
    return int(minutes) * 60 + float(seconds)


def logged_steps(player):
    """(ms after the start, text) of the log's step lines."""
    started = time.localtime(player.wall_started)
    start_s = started.tm_min * 60 + started.tm_sec + player.wall_started % 1
    steps = []
    with open(os.path.join(player.data, "Qorvane", "QV.log"), encoding="utf-16") as f:
        for line in f:
            if "[" in line and (os.environ.get("QV_ALL_STEPS") or any(step in line for step in STEPS)):
                stamp, text = line.split("[", 1)[1].split("]", 1)
                steps.append(((seconds_in_hour(stamp) - start_s) * 1000, text.strip()))
    return steps


def one_run(bench, player):
    """Step name -> ms after the start (the first line of each step), printed as it comes."""
    started, probe = bench.first_frame(player, [bench.clip])
    on_screen = (time.monotonic() - started) * 1000
    time.sleep(1)
    player.stop()
    steps = logged_steps(player)
    if probe:
        steps.append((on_screen, ON_SCREEN))
    found = {}
    for ms, text in sorted(steps, key=lambda step: step[0]):
        print(f"{ms:6.0f} ms  {text}")
        step = next((s for s in (*STEPS, ON_SCREEN) if s in text), None)
        if step and step not in found:
            found[step] = ms
    if not probe:
        print("       no frame seen")
    return found


def main():
    args = vs.player_arguments(__doc__, runs=3, display=":127").parse_args()
    with vs.bench_on_display(args) as bench:
        players = vs.seeded_players(args, Logged)
        found = {player.name: {} for player in players}
        for run, order in vs.rotations(players, args.runs):
            for player in order:
                print(f"# run {run + 1} {player.name}", flush=True)
                for step, ms in one_run(bench, player).items():
                    found[player.name].setdefault(step, []).append(ms)
                time.sleep(0.5)
        print(f"\nload {os.getloadavg()[0]:.1f}, medians of {args.runs} runs, ms after the start")
        print("| step | " + " | ".join(found) + " |")
        print("|---" * (len(found) + 1) + "|")
        for step in (*STEPS, ON_SCREEN):
            cells = [f"{statistics.median(steps[step]):.0f}" if step in steps else "" for steps in found.values()]
            print(f"| {step} | " + " | ".join(cells) + " |")
        vs.remove_profiles(players)


if __name__ == "__main__":
    main()
