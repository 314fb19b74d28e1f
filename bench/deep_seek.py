#!/usr/bin/env python3
"""Seeks deep between key frames far apart, for the player and for mpv with exact seeks, measured the
same way in one run, from outside both.

The film is the numbered film of seek_flash.py (1280x720, --height 1080 for 1920x1080; 30 fps, its
frame number in a band) with a key frame every 30 s (--key-frames). While it plays, Right (5 s forward)
and Left (5 s back) are pressed where their target lies 450-630 frames past the key frame before it,
so each seek decodes that many frames: Right while the film shows frames 300-479 past a key frame, Left
while it shows 600-779. Every frame shown after a key is read off the screen, as in seek_flash.py, and sorted:

  running  frames that go on from the frame before the key (the seek has not begun yet)
  target   frames at the target (up to a third of a second short of it, and what plays on after it)
  stray    everything else: a key frame or any other picture shown on the way

Figures: the time from the key to the first target frame (median and spread, forward and back),
seeks with a stray frame, and the load. --busy 16 runs 16 busy loops beside the measures.

Usage: bench/deep_seek.py [--program build/bin/qorvane] [--runs 3] [--seeks 6] [--height 1080] [--busy 16]
       [--also other/build/bin/qorvane] [--display :125]
"""
import os
import statistics
import sys
import time

import seek_flash as sf
import vs_mpv as vs

STEP = 5 * sf.FPS  # frames a seek key moves
RIGHT_WINDOW = (300, 480)  # frames past a key frame where Right is pressed
LEFT_WINDOW = (600, 780)  # and where Left is
SETTLE = 0.3  # seconds frames are still read after the target shows
# A target taken from a position read a little before the key (the window's last tick) lies up to this
# many frames short of the frame shown at the key.
EARLY = sf.FPS // 3
LONGEST = 15.0  # seconds a seek may take before it counts as lost (a loaded machine)


def next_key(frame, gop):
    """The key to press at this frame, or None to wait."""
    past = frame % gop
    if RIGHT_WINDOW[0] <= past < RIGHT_WINDOW[1]:
        return "Right"
    if LEFT_WINDOW[0] <= past < LEFT_WINDOW[1]:
        return "Left"
    return None


def classify(before, shown, key):
    """Running, stray and target frames among those shown after a key."""
    target = before + STEP if key == "Right" else before - STEP
    running = [n for n in shown if before < n <= before + 2 * sf.FPS]
    on_target = [n for n in shown if target - EARLY <= n <= target + LONGEST * sf.FPS]
    stray = [n for n in shown if n not in running and n not in on_target]
    return running, stray, on_target


def one_seek(xd, band, before, key):
    pressed = time.monotonic()
    xd.key(key)
    target = before + STEP if key == "Right" else before - STEP
    shown, last, landed = [], before, None
    while time.monotonic() - pressed < LONGEST:
        now = band.read()
        if now is not None and now != last:
            shown.append(now)
            last = now
            if landed is None and target - EARLY <= now <= target + sf.FPS:
                landed = time.monotonic()
        if landed and time.monotonic() - landed > SETTLE:
            break
        time.sleep(0.002)
    running, stray, _ = classify(before, shown, key)
    return {"key": key, "before": before, "depth": target % GOP[0], "stray": stray,
            "ms": (landed - pressed) * 1000 if landed else float("nan")}


GOP = [900]


def measure(xd, player, film, display, seeks):
    player.start(display, [film])
    results = []
    try:
        found = sf.wait_for_band(xd, player)
        if not found:
            print(f"# {player.name}: the band was never seen", flush=True)
            return results
        deadline = time.monotonic() + 60 + seeks * (12 + LONGEST)
        while len(results) < seeks and time.monotonic() < deadline and player.proc.poll() is None:
            frame = found.read()
            key = frame is not None and next_key(frame, GOP[0])
            if not key:
                time.sleep(0.005)
                continue
            results.append(one_seek(xd, found, frame, key))
    finally:
        player.stop()
    return results


def spread(values):
    values = sorted(v for v in values if v == v)
    if not values:
        return "-"
    return f"{statistics.median(values):.0f} ({values[0]:.0f}-{values[-1]:.0f})"


def main():
    parser = vs.player_arguments(__doc__, runs=3, display=":125")
    parser.add_argument("--seeks", type=int, default=6)
    parser.add_argument("--key-frames", type=int, default=30, help="seconds between key frames")
    parser.add_argument("--height", type=int, choices=(720, 1080), default=720, help="the film's size")
    args = parser.parse_args()
    GOP[0] = args.key_frames * sf.FPS
    film = sf.numbered_film(args.key_frames, seconds=max(60, 2 * args.key_frames), height=args.height)
    load_before = os.getloadavg()[0]
    players, figures, loads = sf.seek_runs(
        args, film, measure,
        lambda s: f"{s['key']} from {s['before']}, {s['depth']} frames past its key frame, "
                  f"stray {s['stray']}, {s['ms']:.0f} ms")
    rows = {
        "Right, key to target ms, median (range)": lambda s: spread(
            [x["ms"] for x in s if x["key"] == "Right"]),
        "Left, key to target ms, median (range)": lambda s: spread(
            [x["ms"] for x in s if x["key"] == "Left"]),
        "frames decoded to the target, median": lambda s: f"{statistics.median([x['depth'] for x in s]):.0f}"
        if s else "-",
        "seeks seen / with a stray frame / lost": lambda s: f"{len(s)} / "
        f"{sum(1 for x in s if x['stray'])} / {sum(1 for x in s if x['ms'] != x['ms'])}",
    }
    sf.print_table(f"figure ({args.runs} runs x {args.seeks} seeks, {args.height}p, key frames "
                   f"{args.key_frames} s apart)", rows, figures)
    mpv = figures[players[-1].name]
    for player in players[:-1]:
        for key in ("Right", "Left"):
            mine = [x["ms"] for x in figures[player.name] if x["key"] == key and x["ms"] == x["ms"]]
            theirs = [x["ms"] for x in mpv if x["key"] == key and x["ms"] == x["ms"]]
            if mine and theirs:
                print(f"{player.name} / mpv, {key}: "
                      f"{statistics.median(mine) / statistics.median(theirs):.2f}")
    print(f"load before {load_before:.1f}, during {min(loads):.1f}-{max(loads):.1f}")

if __name__ == "__main__":
    sys.exit(main())
