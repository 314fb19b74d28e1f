#!/usr/bin/env python3
"""The frames shown between a seek key pressed while a film plays and the picture at its target, for
the player and for mpv with exact seeks, measured the same way in one run, from outside both.

The film (1280x720, 30 fps, 60 s, H.264 with a key frame every 10 s) carries its own frame number: a
band across the picture holds a red block, 13 black-or-white blocks (the number, highest bit first),
a parity block and a blue block. The band is read off the screen every 2 ms (XGetImage of a few
lines), so every frame shown is seen with its number.

For each key press (5 s forward) the frames read after it are split into three kinds:
  running  frames that go on from the frame before the key (the seek has not begun yet)
  target   frames at the target or after it (less 2/3 s, for a position taken a little early)
  stray    everything else: a frame from neither (a key frame shown before the target)
Each seek lands between key frames, so a key-frame seek finished by a precise one shows its key
frame first. Aim: no stray frame, as mpv with exact seeks.

Usage: bench/seek_flash.py --program build/bin/qorvane [--runs 3] [--seeks 4] [--display :126]
"""
import os
import statistics
import sys
import time

import vs_mpv as vs  # beside this script: the display, players and media of the benchmarks

FPS = 30
STEP = 5  # seconds a seek key goes forward, in the player by default and in mpv
BITS = 13
BLOCKS = BITS + 3  # red, the number, parity, blue


def numbered_film(key_frame_seconds=10, seconds=60, height=720):
    """The film, made once into the benchmarks' media cache: 1280x720 (or 1920x1080), 30 fps, a key
    frame every key_frame_seconds."""
    width = height * 16 // 9
    os.makedirs(vs.CACHE, exist_ok=True)
    gop = key_frame_seconds * FPS
    block = "floor(X/80)"
    bit = f"mod(floor(N/pow(2,{BITS}-{block})),2)"
    # Parity over the number's bits: the popcount of N, bit by bit.
    parity = "mod(" + "+".join(f"mod(floor(N/pow(2,{k})),2)" for k in range(BITS)) + ",2)"
    value = f"if(between({block},1,{BITS}),{bit},{parity})"
    red = f"if(eq({block},0),255,if(eq({block},{BLOCKS - 1}),0,255*{value}))"
    green = f"if(eq({block},0)+eq({block},{BLOCKS - 1}),0,255*{value})"
    blue = f"if(eq({block},{BLOCKS - 1}),255,if(eq({block},0),0,255*{value}))"
    band = (f"color=c=black:s=1280x96:r={FPS}:d={seconds},format=gbrp,"
            f"geq=r='{red}':g='{green}':b='{blue}'")
    return vs.run_ffmpeg([
        "-f", "lavfi", "-i", f"testsrc2=s={width}x{height}:r={FPS}:d={seconds}",
        "-f", "lavfi", "-i", band,
        "-filter_complex", "[0][1]overlay=0:200,format=yuv420p[v]", "-map", "[v]",
        "-c:v", "libx264", "-preset", "veryfast", "-g", str(gop), "-keyint_min", str(gop),
        "-sc_threshold", "0"], os.path.join(vs.CACHE, f"numbered-{height}p30-{seconds}s-gop{gop}.mkv"))


def red(p):
    return p[0] > 170 and p[1] < 90 and p[2] < 90


def blue(p):
    return p[2] > 170 and p[0] < 90 and p[1] < 90


def read_line(line):
    """The frame number on one screen line across the band, or None."""
    start = next((i for i, p in enumerate(line) if red(p)), None)
    if start is None:
        return None
    end = next((i for i in range(len(line) - 1, start, -1) if blue(line[i])), None)
    if end is None:
        return None
    width = (end + 1 - start) / BLOCKS
    if width < 6:
        return None
    bits = []
    for k in range(1, BLOCKS - 1):
        p = line[int(start + (k + 0.5) * width)]
        luma = (p[0] + p[1] + p[2]) / 3
        if 70 < luma < 185:
            return None  # between black and white: a blend, not a frame's own block
        bits.append(1 if luma >= 185 else 0)
    number = int("".join(map(str, bits[:BITS])), 2)
    return number if sum(bits[:BITS]) % 2 == bits[BITS] else None


class Band:
    """Where the band is in a window: a few lines across it, found once the film shows."""

    def __init__(self, xd, x, w, rows):
        self.xd, self.x, self.w, self.rows = xd, x, w, rows

    def read(self):
        for y in self.rows:
            got = self.xd.pixels(self.x, y, self.w, 1)
            number = got and read_line(got[0])
            if number is not None:
                return number
        return None


def find_band(xd, window):
    x0, y0, w, h = window
    rows = []
    for y in range(y0, y0 + h, 3):
        got = xd.pixels(x0, y, w, 1)
        if got and read_line(got[0]) is not None:
            rows.append(y)
    if len(rows) < 3:
        return None
    middle = rows[len(rows) // 2]
    return Band(xd, x0, w, [middle, rows[len(rows) // 4], rows[3 * len(rows) // 4]])


def wait_for_band(xd, player):
    """The band of the player's window once it shows (up to 30 s); None if it never does or the player ends."""
    def band():
        window = player.proc.poll() is None and xd.window_of(player.proc.pid)
        return window and find_band(xd, window)

    return vs.wait_for(band, 30, 0.1)


def classify(before, shown, step):
    """Splits the numbers shown after the key into running, stray and target frames: running frames go
    on from the one before the key (the seek has not begun), target frames lie at or after the jump's
    target less a margin (where the player took its position a little before the key), and every
    other frame is stray: a picture from neither, such as the key frame before the target."""
    margin = FPS * 2 // 3
    running = [n for n in shown if before < n <= before + margin]
    target = [n for n in shown if n >= before + step - margin]
    stray = [n for n in shown if n not in running and n not in target]
    return running, stray, target


class ExactMpv(vs.Mpv):
    def command(self, files, playlist):
        argv, env = super().command(files, playlist)
        return [argv[0], "--hr-seek=yes", "--no-osd-bar", "--osd-level=0", *argv[1:]], env


def measure(xd, player, film, display, seeks):
    player.start(display, [film])
    results = []
    try:
        found = wait_for_band(xd, player)
        if not found:
            print(f"# {player.name}: the band was never seen", flush=True)
            return results
        time.sleep(1.0)
        for _ in range(seeks):
            before = found.read()
            deadline = time.monotonic() + 0.5
            while before is None and time.monotonic() < deadline:
                before = found.read()
            pressed = time.monotonic()
            xd.key("Right")
            shown, last, landed_at = [], before, None
            while time.monotonic() - pressed < 1.8:
                now = found.read()
                if now is not None and now != last:
                    shown.append(now)
                    last = now
                    if landed_at is None and now >= before + STEP * FPS - FPS * 2 // 3:
                        landed_at = time.monotonic()
                time.sleep(0.002)
            running, stray, target = classify(before, shown, STEP * FPS)
            results.append({"before": before, "running": running, "stray": stray,
                            "target": target[:1],
                            "landed_ms": (landed_at - pressed) * 1000 if landed_at else float("nan")})
            time.sleep(0.8)
    finally:
        player.stop()
    return results


def seek_runs(args, film, measure, describe):
    """Runs `measure` for every player in rotation on `film`; the seeks of each player by name, the loads seen."""
    with vs.bench_on_display(args) as bench:
        players = [*vs.seeded_players(args), ExactMpv()]
        figures = {p.name: [] for p in players}
        loads = [os.getloadavg()[0]]
        for run, order in vs.rotations(players, args.runs):
            for player in order:
                for seek in measure(bench.xd, player, film, args.display, args.seeks):
                    figures[player.name].append(seek)
                    print(f"# run {run + 1} {player.name}: {describe(seek)}", flush=True)
                loads.append(os.getloadavg()[0])
                time.sleep(0.5)
        vs.remove_profiles(players)
    return players, figures, loads


def print_table(caption, rows, figures, shown=str):
    """A markdown table: a column per player, a row per figure of `rows` (name: figure of a player's seeks)."""
    print(f"\n| {caption} | " + " | ".join(figures) + " |")
    print("|---" * (len(figures) + 1) + "|")
    for name, figure in rows.items():
        print(f"| {name} | " + " | ".join(shown(figure(s)) for s in figures.values()) + " |")


def main():
    parser = vs.player_arguments(__doc__, runs=3, display=":126")
    parser.add_argument("--seeks", type=int, default=4)
    args = parser.parse_args()
    _, figures, loads = seek_runs(
        args, numbered_film(), measure,
        lambda s: f"from {s['before']}, running {s['running']}, stray {s['stray']}, "
                  f"target {s['target']}, landed {s['landed_ms']:.0f} ms")
    rows = {
        "seeks seen": lambda s: len(s),
        "seeks with a stray frame": lambda s: sum(1 for x in s if x["stray"]),
        "stray frames, all seeks": lambda s: sum(len(x["stray"]) for x in s),
        "stray frames, most in one seek": lambda s: max((len(x["stray"]) for x in s), default=0),
        "key to target, median ms": lambda s: statistics.median(
            [x["landed_ms"] for x in s if x["landed_ms"] == x["landed_ms"]] or [float("nan")]),
    }
    print_table(f"figure ({args.runs} runs x {args.seeks} seeks)", rows, figures, lambda v: f"{v:.0f}")
    print(f"load {loads[-1]:.1f}")


if __name__ == "__main__":
    sys.exit(main())
