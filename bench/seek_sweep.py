#!/usr/bin/env python3
"""Arrow seeks swept over where their target falls between key frames, for the player (precise seeks:
"Seek.KeyFrame" off) and for mpv with exact seeks, measured the same way in one run, from outside both.

The films are the numbered films of seek_flash.py (every frame carries its number in a band, read off
the screen every 2 ms), with key frames 2, 8 and 30 s apart (--films, gap:height pairs). For each film
every task is one seek: Right or Left (5 s), paused or playing, one press or three presses 60 ms apart,
with its final target at each of --offsets offsets spread evenly across the gap from the key frame before
it. The film plays between seeks; the next task is the one whose target comes soonest, and the key is
pressed (or the film paused, then the key pressed) on the frame that puts the target there. A press more
than a step and four seconds of play away is brought near by Right presses (5 s jumps, precise in both
programs) rather than played to: between key frames 30 s apart the film would otherwise play most of a
gap before each seek. Where no press fits, the film goes 20 s on (near its start) or back (near its end).

Each seek's figure is the time from its first press to the first frame at its final target (paused: that
frame; playing: up to a third of a second short of it and on). A frame shown on the way that is neither
from before the press nor at one of the presses' targets is a stray frame.

The programs take turns a batch at a time (a batch: one state and key, every offset and press count),
the first of each batch turned from batch to batch, so that a change of the machine's load falls on both.

Rows: film, state, key and presses, the median over the offsets and runs for each program and their
ratio; then the worst offset's ratio of the row and each run's own ratio (both programs' medians of that
run, measured a batch apart): a row whose runs disagree is within the measure's spread.

With --logs DIR each start of a program writes mpv's own timed log (the player's through QV_MPV_LOG, mpv's
through --log-file) to DIR, named by program, film, run, state and key: the core's time of each seek is
there from its command to "playback restart complete". --mpv-with "OPTIONS" adds mpv with those options
as another program in the same rotation (ratios stay against plain mpv), e.g. the player's decoder queue.

Each seek's line also gives its program's processor time from the press to the landing, by thread name,
and each program's turn how busy the bench's processors and the others were: beside busy programs a
seek's time is its work over the share of the cores it is given. SIGTERM (`timeout -s TERM 590`) ends a
sweep's turn, display and busy loops, and still reports the seeks taken.

Usage: bench/seek_sweep.py [--program build/bin/qorvane] [--runs 1] [--films 2:720,8:1080,30:1080]
       [--offsets 8] [--states paused,playing] [--keys Right,Left] [--presses 1,3] [--busy 8]
       [--messages on|off] [--display :125] [--logs DIR] [--mpv-with "--vd-queue-enable=yes ..."]
Run it under `taskset -c 4-7` to pin both programs (and the busy loops) to four cores.
"""
import os
import re
import signal
import statistics
import sys
import time

import seek_flash as sf
import ui_probe as probe
import vs_mpv as vs

FPS = sf.FPS
STEP = 5 * FPS  # frames an arrow key moves
PRESS_GAP = 0.06  # seconds between the presses of a triple press
EARLY = FPS // 3  # a playing seek's target may be taken up to this many frames before the frame shown
TOLERANCE = 3  # frames past the wanted offset at which a key is still pressed (more for long gaps)
LONGEST = 15.0  # seconds a seek may take before it counts as lost
SETTLE = 0.25  # seconds frames are still read after the target shows
END_MARGIN = 10 * FPS  # frames kept clear of the film's end
LEAD = 2 * FPS  # frames of play at least between arrow jumps towards a task and its press
JUMP_SETTLE_AFTER = 0.3  # seconds of play after arrow jumps have landed
JUMP_FRAMES = 2 * FPS  # frames the film plays through a few jumps and their settling
STALLED = 2.0  # seconds without a new frame after which the film is taken to be paused


class PreciseQorvane(vs.Qorvane):
    """The player with its arrow keys on precise seeks, as mpv's --hr-seek=yes; with `messages` off, without
    its on-screen messages, as mpv's --osd-level=0."""
    messages = True

    def make_seed(self, display):
        super().make_seed(display)
        prefs = os.path.join(self.seed, "QV.xml")
        with open(prefs, encoding="utf-8") as f:
            text = f.read()
        text = set_attribute(text, "Seek", "KeyFrame", "0")
        if not self.messages:
            text = set_attribute(text, "OSD", "Enabled", "0")
        with open(prefs, "w", encoding="utf-8") as f:
            f.write(text)


class SweepMpv(sf.ExactMpv):
    """mpv with exact seeks, with options of its own beside them (`extra`) and its timed log where asked."""

    def __init__(self, name="mpv", extra=()):
        super().__init__()
        self.name = name
        self.extra = list(extra)
        self.log_file = None

    def command(self, files, playlist):
        self.extra_args = self.extra + ([f"--log-file={self.log_file}"] if self.log_file else [])
        return super().command(files, playlist)


def start_logged(player, display, film, log_file):
    """Starts `player` on `film`, with mpv's timed log written to `log_file` when one is given."""
    if isinstance(player, SweepMpv):
        player.log_file = log_file
        player.start(display, [film])
        return
    saved = os.environ.pop("QV_MPV_LOG", None)
    if log_file:
        os.environ["QV_MPV_LOG"] = log_file
    try:
        player.start(display, [film])
    finally:
        os.environ.pop("QV_MPV_LOG", None)
        if saved is not None:
            os.environ["QV_MPV_LOG"] = saved


def set_attribute(text, element, name, value):
    text, count = re.subn(rf'(<{element}\b[^>]*\b{name}=")[^"]*(")', rf"\g<1>{value}\2", text)
    if not count:
        raise SystemExit(f"the seed's preferences name no {element}.{name}")
    return text


def all_tasks(gop, offsets, states, keys, presses):
    return [{"offset": round(k * gop / offsets), "state": state, "key": key, "presses": count}
            for k in range(offsets) for state in states for key in keys for count in presses]


def travel(task):
    return STEP * task["presses"] * (1 if task["key"] == "Right" else -1)


def tolerance(gop):
    """Frames past the wanted offset at which a key is still pressed: a loaded machine drops frames, and a
    miss costs a whole gap of play."""
    return max(TOLERANCE, gop // 64)


def wait_frames(frame, task, gop, total):
    """Frames of play until the task's key is pressed from `frame`, or None where its target would fall
    outside the film."""
    wait = (task["offset"] - (frame + travel(task))) % gop
    return wait if in_film(frame + wait, task, total) else None


def in_film(press, task, total):
    """Whether a press of the task's key on frame `press` keeps both it and its target clear of the film's
    ends."""
    target = press + travel(task)
    return FPS <= target <= total - END_MARGIN and press <= total - END_MARGIN


def next_task(frame, tasks, gop, total):
    waits = [(w, i) for i, t in enumerate(tasks) if (w := wait_frames(frame, t, gop, total)) is not None]
    return tasks[min(waits)[1]] if waits else None


def read_frame(band, timeout=0.5):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        frame = band.read()
        if frame is not None:
            return frame
        time.sleep(0.002)
    return None


def still_frame(band, still=0.25, timeout=3.0):
    """The frame shown once it has stayed for `still` seconds (the film paused), or None."""
    end = time.monotonic() + timeout
    last, since = None, time.monotonic()
    while time.monotonic() < end:
        frame = band.read()
        if frame is not None and frame != last:
            last, since = frame, time.monotonic()
        elif frame is not None and time.monotonic() - since >= still:
            return frame
        time.sleep(0.005)
    return None


def thread_ms(pid):
    """Each thread's processor time in ms by the thread's name (threads of one name summed); the process's
    total under the name "all"."""
    spent = {}
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return spent
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as f:
                name = re.sub(r"\d+$", "", f.read().strip()) or "?"
            ms = probe.cpu_ms(pid, task)
        except OSError:
            continue
        spent[name] = spent.get(name, 0) + ms
    spent["all"] = sum(spent.values())
    return spent


def spent_between(before, after):
    """The processor time each thread name took between two thread_ms() readings, in ms."""
    spent = {name: ms - before.get(name, 0) for name, ms in after.items()}
    return {name: ms for name, ms in spent.items() if ms > 0}


def seek(xd, band, before, task, paused, pid):
    """Presses the task's key(s) from frame `before`; the frames shown, the landing time and the program's
    processor time from the press to the landing, by thread (work done, where the rest of the time is
    waiting)."""
    step = travel(task) // task["presses"]
    targets = [before + step * (k + 1) for k in range(task["presses"])]
    final = targets[-1]
    near = 1 if paused else EARLY

    def at_final(n):
        return final - near <= n <= final + FPS

    cpu_before = thread_ms(pid)
    pressed = time.monotonic()
    shown, last, landed, cpu_landed = [], before, None, {}
    next_press, presses = pressed, 0
    while time.monotonic() - pressed < LONGEST:
        if presses < task["presses"] and time.monotonic() >= next_press:
            xd.key(task["key"])
            presses += 1
            next_press = pressed + presses * PRESS_GAP
        now = band.read()
        if now is not None and now != last:
            shown.append(now)
            last = now
            if landed is None and presses == task["presses"] and at_final(now):
                landed = time.monotonic()
                cpu_landed = thread_ms(pid)
        if landed and time.monotonic() - landed > SETTLE:
            break
        time.sleep(0.002)
    allowed = [(t - near, t + 2 * FPS) for t in targets]
    running = (before, before) if paused else (before, before + 2 * FPS)
    stray = [n for n in shown if not (running[0] <= n <= running[1])
             and not any(lo <= n <= hi for lo, hi in allowed)]
    return {"film": None, "state": task["state"], "key": task["key"], "presses": task["presses"],
            "offset": final % GOP[0], "before": before, "stray": stray,
            "ms": (landed - pressed) * 1000 if landed else float("nan"),
            "threads": spent_between(cpu_before, cpu_landed) if cpu_landed else {}}


GOP = [60]


def playing_again(xd, band):
    """The film made to play after a paused seek: space, then frames seen moving."""
    first = read_frame(band)
    xd.key("space")
    end = time.monotonic() + 3
    while time.monotonic() < end:
        now = band.read()
        if now is not None and first is not None and now != first:
            return True
        time.sleep(0.005)
    return False


def jumps_ahead(frame, task, gop, total):
    """Right presses that bring the task's press nearer than a step and a lead away, where the film would
    otherwise play most of a long gap to reach it; none where the target would then leave the film."""
    wait = wait_frames(frame, task, gop, total)
    jumps = max(0, (wait - JUMP_FRAMES - LEAD) // STEP)
    while jumps and wait_frames(frame + jumps * STEP + JUMP_FRAMES, task, gop, total) is None:
        jumps -= 1
    return jumps


def jump(xd, band, frame, key, presses, total):
    """Arrow presses a tenth of a second apart from `frame`, then a wait for the last to land: a frame at
    its target or a little past it (the film plays on). A fixed wait was too short beside busy programs,
    where such jumps take two seconds: the next step then read a frame from before them and jumped again."""
    target = min(max(frame + STEP * presses * (1 if key == "Right" else -1), 0), total - 1)
    for _ in range(presses):
        xd.key(key)
        time.sleep(0.1)
    end = time.monotonic() + LONGEST
    while time.monotonic() < end:
        now = band.read()
        if now is not None and target - FPS <= now <= target + JUMP_FRAMES:
            break
        time.sleep(0.005)
    time.sleep(JUMP_SETTLE_AFTER)


def run_tasks(xd, player, band, tasks, gop, total, taken):
    """Every task's seek, each handed to `taken` as it lands (a sweep cut short still shows its seeks)."""
    results = []
    todo = list(tasks)
    deadline = time.monotonic() + 60 + len(tasks) * (gop / FPS + 6)
    while todo and time.monotonic() < deadline and player.proc.poll() is None:
        frame = read_frame(band)
        if frame is None:
            continue
        task = next_task(frame, todo, gop, total)
        if task is None:
            # Near the start with only backward seeks left, on 20 s; near the end with forward ones, back.
            jump(xd, band, frame, "Right" if frame < total // 2 else "Left", 4, total)
            continue
        jumps = jumps_ahead(frame, task, gop, total)
        if jumps:
            jump(xd, band, frame, "Right", jumps, total)
            continue
        # Wait for the frame that puts the target at the task's offset.
        pressed_on = None
        last, moved = None, time.monotonic()
        while time.monotonic() < deadline:
            now = band.read()
            if now is None or now != last:
                last, moved = now, time.monotonic()
            elif time.monotonic() - moved > STALLED:
                playing_again(xd, band)  # a pause not undone: the film would never reach the press
                break
            # A few frames late still presses: a missed frame would cost a whole gap of play.
            if now is not None and (now + travel(task) - task["offset"]) % gop < tolerance(gop) \
                    and in_film(now, task, total):
                pressed_on = now
                break
            if now is not None and wait_frames(now, task, gop, total) is None:
                break
            time.sleep(0.002)
        if pressed_on is None:
            continue
        paused = task["state"] == "paused"
        if paused:
            xd.key("space")
            pressed_on = still_frame(band)
            if pressed_on is None:
                continue
            time.sleep(0.3)
        result = seek(xd, band, pressed_on, task, paused, player.proc.pid)
        results.append(result)
        taken(result)
        todo.remove(task)
        if paused:
            playing_again(xd, band)
        time.sleep(0.2)
    return results


def cpu_times():
    """Each processor's busy and total ticks from /proc/stat."""
    times = {}
    with open("/proc/stat") as f:
        for line in f:
            name, *fields = line.split()
            if name.startswith("cpu") and name != "cpu":
                ticks = [int(n) for n in fields]
                idle = ticks[3] + ticks[4]
                times[int(name[3:])] = (sum(ticks) - idle, sum(ticks))
    return times


def busy_share(before, after, cpus):
    """The share of the time `cpus` were busy between two cpu_times() readings."""
    busy = sum(after[c][0] - before[c][0] for c in cpus)
    total = sum(after[c][1] - before[c][1] for c in cpus)
    return busy / total if total else float("nan")


def turn_load(before, after):
    """How busy the bench's own processors and the others were through one program's turn: work beside
    the bench on the same machine moves its figures."""
    mine = sorted(os.sched_getaffinity(0))
    others = [c for c in after if c not in mine]
    return f"processors {mine[0]}-{mine[-1]} busy {busy_share(before, after, mine):.0%}" + (
        f", the others {busy_share(before, after, others):.0%}" if others else "")


def batches(args):
    """The state and key of each batch: the programs take turns a batch at a time, so that both meet the
    same load within a run, and each batch still holds every offset (the next task is never far off)."""
    return [(state, key) for state in args.states for key in args.keys]


def turned(players, shift):
    """The players in turn order, turned by `shift`: each batch another program goes first."""
    shift %= len(players)
    return players[shift:] + players[:shift]


def measure(xd, player, film, display, tasks, gop, total, taken, log_file=None):
    start_logged(player, display, film, log_file)
    try:
        found = sf.wait_for_band(xd, player)
        if not found:
            print(f"# {player.name}: the band was never seen", flush=True)
            return []
        time.sleep(0.5)
        return run_tasks(xd, player, found, tasks, gop, total, taken)
    finally:
        player.stop()


def median(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float("nan")


def row_figures(mine, theirs, gop):
    """The medians of two programs' seeks of one row, their ratio and the worst offset's ratio."""
    ma, mb = median([s["ms"] for s in mine]), median([s["ms"] for s in theirs])
    by_offset = []
    for offset in sorted({s["offset"] for s in mine}):
        oa = median([s["ms"] for s in mine if s["offset"] == offset])
        ob = median([s["ms"] for s in theirs if abs(s["offset"] - offset) <= tolerance(gop)])
        if oa == oa and ob == ob and ob > 0:
            by_offset.append((oa / ob, offset))
    worst = max(by_offset, default=(float("nan"), 0))
    ratio = ma / mb if mb == mb and mb > 0 else float("nan")
    return ma, ratio, worst


def run_ratios(mine, theirs):
    """The ratio of the two programs' medians within each run: both met the same load, a batch apart."""
    ratios = []
    for run in sorted({s["run"] for s in mine}):
        ma = median([s["ms"] for s in mine if s["run"] == run])
        mb = median([s["ms"] for s in theirs if s["run"] == run])
        if ma == ma and mb == mb and mb > 0:
            ratios.append(ma / mb)
    return ratios


def report(figures, players, films, args):
    mpv = players[-1].name
    mine = [p.name for p in players[:-1]]
    print("\n| film | state | key | presses | " + " | ".join(f"{name} ms" for name in mine) + " | mpv ms | "
          + " | ".join(f"ratio {name} (worst offset; each run's)" for name in mine) + " | seeks / stray / lost |")
    print("|---" * (5 + 2 * len(mine)) + "|")
    ratios = {name: [] for name in mine}
    for film in films:
        for state in args.states:
            for key in args.keys:
                for count in args.presses:
                    def pick(name):
                        return [s for s in figures[name] if s["film"] == film and s["state"] == state
                                and s["key"] == key and s["presses"] == count]
                    theirs = pick(mpv)
                    cells, ratio_cells = [], []
                    for name in mine:
                        ms, ratio, worst = row_figures(pick(name), theirs, int(film.split()[0]) * FPS)
                        ratios[name].append(ratio)
                        cells.append(f"{ms:.0f}")
                        each = ", ".join(f"{r:.2f}" for r in run_ratios(pick(name), theirs))
                        ratio_cells.append(f"{ratio:.2f} ({worst[0]:.2f} at {worst[1] / FPS:.2f} s; runs {each})")
                    counts = ", ".join(
                        f"{len(s)} / {sum(1 for x in s if x['stray'])} / {sum(1 for x in s if x['ms'] != x['ms'])}"
                        for s in [*(pick(name) for name in mine), theirs])
                    print(f"| {film} | {state} | {key} | {count} | " + " | ".join(cells)
                          + f" | {median([s['ms'] for s in theirs]):.0f} | " + " | ".join(ratio_cells)
                          + f" | {counts} |")
    for name, found in ratios.items():
        found = [r for r in found if r == r]
        if found:
            print(f"{name}: rows at or under mpv {sum(1 for r in found if r <= 1.0)} of {len(found)}, "
                  f"largest ratio {max(found):.2f}")


class SweepStopped(Exception):
    pass


def stop_sweep(signum, frame):
    """A sweep told to stop (`timeout 600` keeps a chunk within the bench lock's share) ends its program's
    turn, its display and its busy loops, and still reports the seeks taken."""
    raise SweepStopped()


def main():
    parser = vs.player_arguments(__doc__, runs=1, display=":125")
    parser.add_argument("--films", default="2:720,8:720,30:720,2:1080,8:1080,30:1080",
                        help="key-frame gap in seconds : picture height, comma-separated")
    parser.add_argument("--offsets", type=int, default=8)
    parser.add_argument("--states", default="paused,playing", type=lambda t: t.split(","))
    parser.add_argument("--keys", default="Right,Left", type=lambda t: t.split(","))
    parser.add_argument("--presses", default="1,3", type=lambda t: [int(n) for n in t.split(",")])
    parser.add_argument("--messages", default="on", choices=["on", "off"],
                        help="the player's on-screen messages (mpv runs with --osd-level=0 either way)")
    parser.add_argument("--logs", default=None, help="a folder for each start's timed log of mpv's core")
    parser.add_argument("--mpv-with", action="append", default=[],
                        help="mpv with these options (space-separated) as another program in the rotation")
    args = parser.parse_args()
    PreciseQorvane.messages = args.messages == "on"
    films = []
    for item in args.films.split(","):
        gap, height = (int(n) for n in item.split(":"))
        seconds = max(60, 5 * gap // 2)
        films.append((f"{gap} s, {height}p", gap * FPS, seconds * FPS,
                      sf.numbered_film(gap, seconds=seconds, height=height)))
    load_before = os.getloadavg()[0]
    with vs.bench_on_display(args) as bench:
        variants = [SweepMpv(f"mpv{number}", options.split()) for number, options in enumerate(args.mpv_with, 2)]
        for variant in variants:
            print(f"# {variant.name}: mpv {' '.join(variant.extra)}", flush=True)
        players = [*vs.seeded_players(args, PreciseQorvane), *variants, SweepMpv()]
        if args.logs:
            os.makedirs(args.logs, exist_ok=True)
        figures = {p.name: [] for p in players}
        loads = [os.getloadavg()[0]]
        signal.signal(signal.SIGTERM, stop_sweep)
        try:
            for name, gop, total, path in films:
                GOP[0] = gop
                for run in range(args.runs):
                    for batch, (state, key) in enumerate(batches(args)):
                        tasks = all_tasks(gop, args.offsets, [state], [key], args.presses)
                        for player in turned(players, run + batch):
                            def taken(s, name=name, run=run, player=player):
                                s["film"], s["run"] = name, run
                                figures[player.name].append(s)
                                print(f"# {name} run {run + 1} {player.name}: {s['state']} {s['key']} "
                                      f"x{s['presses']} from {s['before']}, offset {s['offset']}, {s['ms']:.0f} ms, "
                                      f"stray {s['stray']}, processor {s['threads'].get('all', float('nan')):.0f} ms "
                                      + "(" + ", ".join(f"{thread} {ms:.0f}" for thread, ms in sorted(
                                          s["threads"].items(), key=lambda item: -item[1]) if thread != "all")
                                      + ")", flush=True)
                            log_file = args.logs and os.path.join(
                                os.path.abspath(args.logs),
                                f"{player.name}-{gop // FPS}s{name.split()[-1]}-run{run + 1}-{state}-{key}.log")
                            ticks = cpu_times()
                            measure(bench.xd, player, path, args.display, tasks, gop, total, taken, log_file)
                            print(f"# {name} run {run + 1} {player.name}: {state} {key} turn, "
                                  f"{turn_load(ticks, cpu_times())}, load {os.getloadavg()[0]:.1f}", flush=True)
                            loads.append(os.getloadavg()[0])
                            time.sleep(0.5)
        except SweepStopped:
            print("# stopped: the seeks taken so far", flush=True)
        vs.remove_profiles(players)
    report(figures, players, [f[0] for f in films], args)
    print(f"load before {load_before:.1f}, during {min(loads):.1f}-{max(loads):.1f}")


if __name__ == "__main__":
    sys.exit(main())
