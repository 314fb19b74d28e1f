#!/usr/bin/env python3
"""How long the interface thread holds during long work, read from outside the process.

The player plays the 1080p clip of bench/vs_mpv.py (its first start's profile, the list empty) on a
private Xvfb; a probe pings the top-level window (_NET_WM_PING, answered on the interface thread)
every 4 ms while one long piece of work runs:

  handover  a second start hands a 100,000-entry M3U to the running player
  folder    a second start hands "/ADD <a folder of 20,000 files>" to it
  selection a second start hands "/ADD" and the 20,000 files of that folder, each named, to it (as a file
            manager hands a selection over)
  picker    F2 opens the full-screen picker (the open window chosen in the profile) in the folder of
            20,000 files, where the film that plays lies
  dialog    Shift+Insert opens Add folder's folder dialog where it was last used (the profile names the
            folder of 20,000 files), and Return 2 s later takes that folder: the dialog's own listing,
            its close and the folder's add
  report    Ctrl+R opens the playlist report's save dialog (it starts in the documents folder; the
            toolkit's last visited folder is the one of 20,000 files), and Escape 2 s later closes it
  liststart the player starts with the 100,000-entry M3U on its command line (its first entry is the
            clip): pinged from the moment its window is mapped until the first picture shows
  filmstart the player starts with the clip on its command line: pinged from the moment its window is
            mapped until 2 s after the first picture shows

Per work: the longest wait for an answer in the 8 s after it began, or over the start's span (aim: under
100 ms); beside it, over the same span, the interface thread's CPU time and its wait for a core, in ms (a
long wait that is neither was the thread asleep: on a lock, a reply of the display server, or the
server's delay in passing the ping on).

Usage: bench/long_work.py --program build/bin/qorvane [--display :126] [--runs 2] [--only folder,liststart]
       [--also other/build/bin/qorvane]
"""
import os
import re
import resource
import shutil
import statistics
import subprocess
import tempfile
import time

import ui_probe
import vs_mpv as vs  # beside this script: the display, players and media of the benchmarks

WATCH_SECONDS = 8.0
WORKS = {"handover": 100000, "folder": 20000, "selection": 20000, "picker": 20000, "dialog": 20000, "report": 20000,
         "liststart": 100000, "filmstart": 1}  # the entries each work brings
START_WORKS = {"liststart": None, "filmstart": 2.0}  # the seconds watched after the first picture
START_TIMEOUT = 30.0


def lift_stack_limit():
    """A command line may take a quarter of the stack limit: a long selection needs more than the usual 8 MiB
    give (the system's own cap, 6 MiB of arguments, still holds)."""
    _, hard = resource.getrlimit(resource.RLIMIT_STACK)
    resource.setrlimit(resource.RLIMIT_STACK, (hard, hard))


def second_start(player, display, arguments):
    """The program started again with the running one's profile: it hands its line over."""
    env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=player.data,
               XDG_RUNTIME_DIR=os.path.join(player.data, "run"), QT_QPA_PLATFORM="xcb",
               QORVANE_NO_POWER="1", QORVANE_NO_FIRST_START="1", LIBGL_ALWAYS_SOFTWARE="1")
    return subprocess.Popen([player.program, *arguments], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, preexec_fn=lift_stack_limit)


def seed_profile(player, folder):
    """The seed profile opens the full-screen picker for the Open command, and Add folder's dialog in
    the folder of many files."""
    prefs = os.path.join(player.seed, "QV.xml")
    with open(prefs, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r'GlobalOpenWinNew="\d"', 'GlobalOpenWinNew="2"', text)
    text = re.sub(r'OpenFolderDir="[^"]*"', f'OpenFolderDir="{folder}"', text)
    with open(prefs, "w", encoding="utf-8") as f:
        f.write(text)


def toolkit_last_visited(folder):
    """The toolkit's file dialogs share their last visited folder across programs (in XDG_CONFIG_HOME):
    each dialog work begins with it naming the folder of many files, as another dialog would leave it."""
    home = os.environ["XDG_CONFIG_HOME"]
    os.makedirs(home, exist_ok=True)
    with open(os.path.join(home, "QtProject.conf"), "w", encoding="utf-8") as f:
        f.write(f"[FileDialog]\nlastVisited=file://{folder}\n")


def timed_keys(xd, steps):
    """A done() for Pinger.watch that presses each (seconds, key, held keys) once its time has come."""
    start = time.monotonic()
    left = list(steps)

    def press_due():
        while left and time.monotonic() - start >= left[0][0]:
            _, name, held = left.pop(0)
            xd.key(name, held)
        return False
    return press_due


def first_picture_seen(xd, pid, every=0.025):
    """A done() for Pinger.watch that holds once the clip's colour field shows in the player's window;
    it looks every 25 ms (a look reads a line of the screen), so that the pings go on between looks."""
    state = {"next": 0.0}

    def seen():
        now = time.monotonic()
        if now < state["next"]:
            return False
        state["next"] = now + every
        window = xd.window_of(pid)
        return bool(window and vs.find_field(xd, window))
    return seen


def watched(pinger, pid, seconds, **watch):
    """Pinger.watch with the interface thread's CPU and wait for a core over the watch."""
    before = (ui_probe.cpu_ms(pid, pid), ui_probe.runqueue_wait_ms(pid, pid))
    longest, reached = pinger.watch(seconds, **watch)
    try:
        spent = (ui_probe.cpu_ms(pid, pid) - before[0], ui_probe.runqueue_wait_ms(pid, pid) - before[1])
    except OSError:  # the player ended meanwhile
        spent = (float("nan"), float("nan"))
    return longest, reached, {"ui_cpu_ms": spent[0], "ui_core_wait_ms": spent[1]}


def run_start(bench, player, work, arguments):
    """A start with the arguments: the longest wait from the window's mapping to the first picture (and
    the seconds after it the work names)."""
    xd = bench.xd
    player.start(bench.args.display, arguments)
    window = vs.wait_for(lambda: player.proc.poll() is None and xd.largest_top_level(player.proc.pid)[0],
                         60, 0.001)
    if not window:
        player.stop(60)
        return None
    pinger = ui_probe.Pinger(bench.args.display, window)
    try:
        after = START_WORKS[work]
        longest, reached, spent = watched(pinger, player.proc.pid, START_TIMEOUT,
                                          done=first_picture_seen(xd, player.proc.pid), stop=after is None,
                                          after=after)
    finally:
        pinger.close()
    player.stop(120)
    if reached != reached:
        return None
    return {"longest_ms": longest, "picture_ms": reached, **spent}


def run_work(bench, player, work, arguments):
    if work in START_WORKS:
        return run_start(bench, player, work, arguments)
    xd = bench.xd
    film = arguments[0] if work == "picker" else bench.clip
    if work in ("dialog", "report"):
        toolkit_last_visited(arguments[0])
    _, probe = bench.first_frame(player, [film])
    if not probe:
        player.stop(60)
        return None
    time.sleep(1.5)
    window, _ = xd.largest_top_level(player.proc.pid)
    if not window:
        player.stop(60)
        return None
    pinger = ui_probe.Pinger(bench.args.display, window)
    helper = None
    keys = lambda: False
    try:
        if work == "picker":
            xd.key("F2")
        elif work == "dialog":
            keys = timed_keys(xd, [(0, "Insert", ["Shift_L"]), (2.0, "Return", [])])
        elif work == "report":
            keys = timed_keys(xd, [(0, "r", ["Control_L"]), (2.0, "Escape", [])])
        else:
            helper = second_start(player, bench.args.display, arguments)
        longest, _, spent = watched(pinger, player.proc.pid, WATCH_SECONDS, done=keys)
        if helper:
            helper.wait(30)
    finally:
        pinger.close()
    player.stop(120)
    return {"longest_ms": longest, **spent}


def main():
    parser = vs.player_arguments(__doc__, runs=2, display=":126")
    parser.add_argument("--only", default=",".join(WORKS))
    args = parser.parse_args()
    # the players' own toolkit settings, not the user's nor another run's
    os.environ["XDG_CONFIG_HOME"] = os.path.join(tempfile.gettempdir(), f"qv-toolkit-config-{os.getpid()}")
    works = [w for w in args.only.split(",") if w in WORKS]
    with vs.bench_on_display(args) as bench:
        m3u, _ = vs.list_of(bench.clip, WORKS["handover"])
        _, paths = vs.list_of(bench.clip, WORKS["folder"])
        many = os.path.dirname(paths[1])
        lines = {"handover": [m3u], "folder": ["/ADD", many], "selection": ["/ADD", *paths[1:]],
                 "picker": [paths[1]], "dialog": [many],
                 "report": [many], "liststart": [m3u], "filmstart": [bench.clip]}
        players = vs.seeded_players(args)
        for player in players:
            seed_profile(player, many)
        with open("/proc/loadavg") as f:
            print(f"# load before: {f.read().split()[0]}", flush=True)
        rows = {}
        for run, order in vs.rotations(players, args.runs):
            for player in order:
                for work in works:
                    got = run_work(bench, player, work, lines[work])
                    shown = ", ".join(f"{k}={v:.0f}" for k, v in got.items()) if got else "no window or picture"
                    print(f"# run {run + 1} {player.name} {work}: {shown}", flush=True)
                    if got:
                        rows.setdefault((player.name, work), []).append(got)
        with open("/proc/loadavg") as f:
            print(f"# load after: {f.read().split()[0]}", flush=True)
        print("\n| player | work | longest wait ms | interface CPU ms | interface waiting for a core ms |")
        print("|---|---|---|---|---|")
        for (name, work), runs in rows.items():
            medians = [statistics.median(r[key] for r in runs)
                       for key in ("longest_ms", "ui_cpu_ms", "ui_core_wait_ms")]
            print(f"| {name} | {work} | " + " | ".join(f"{m:.0f}" for m in medians) + " |")
        vs.remove_profiles(players)
        shutil.rmtree(os.environ["XDG_CONFIG_HOME"], ignore_errors=True)


if __name__ == "__main__":
    main()
