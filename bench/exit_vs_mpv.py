#!/usr/bin/env python3
"""The exit with a long list, the player beside mpv, measured from outside the process.

Each run starts a program on a private Xvfb display with an M3U on its command line: the 30 s film
first, then entries whose files are missing (10,000, 100,000 or 1,000,000 in all). Once the film's
first frame is on screen and two seconds have gone, the program is told to end, by SIGTERM or by its
quit key (Escape in the player's window, q in mpv's), and the time from then until the process has
ended is the figure. The players take turns (Q M, M Q, ...) so that a drift of the machine's speed
falls on both; the first round is not counted.

Usage: bench/exit_vs_mpv.py [--program build/bin/qorvane] [--runs 5] [--sizes 100000,1000000]
       [--ways term,key,handover] [--handover-wait 3] [--display :127]
       bench/exit_vs_mpv.py --once qorvane|mpv --sizes 1000000 --ways term
           one run of one program (its figures printed as name=value), for an outside timer that
           alternates two commands itself.
"""
import os
import select
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vs_mpv  # noqa: E402  (the display, the players and the film are shared with it)

QUIT_KEYS = {"qorvane": "Escape", "mpv": "q"}


def list_of_missing(clip, count):
    """The film, then count - 1 paths of files that are not there."""
    name = f"missing{vs_mpv.scale_label(count)}.m3u"
    m3u = os.path.join(vs_mpv.CACHE, name)
    if not os.path.exists(m3u):
        with open(m3u + ".tmp", "w") as out:
            out.write("#EXTM3U\n" + clip + "\n")
            out.writelines(f"/nonexistent/library/film {i:07d}.mkv\n" for i in range(1, count))
        os.replace(m3u + ".tmp", m3u)
    return m3u


def quit_by_key(bench, player, timeout):
    """The player's quit key in its window; the time until the process has ended, in ms."""
    env = dict(os.environ, DISPLAY=bench.args.display)
    # The program's visible top-level window (it may hold others, hidden), given the keyboard.
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(player.proc.pid)],
                           env=env, timeout=10, capture_output=True, text=True).stdout.split()
    if not found:
        return player.stop(timeout)
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], env=env, timeout=10,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ended = os.pidfd_open(player.proc.pid)
    try:
        start = time.monotonic()
        subprocess.run(["xdotool", "key", QUIT_KEYS[player.name.rstrip("0123456789")]], env=env,
                       timeout=10)
        in_time = select.select([ended], [], [], timeout)[0]
        end = time.monotonic()
    finally:
        os.close(ended)
    if not in_time:
        player.proc.kill()
        player.proc.wait()
        return float("nan")
    player.proc.wait()
    return (end - start) * 1000


def hand_over(bench, player, m3u):
    """The list handed to the running player: a second start of the player, or mpv's loadlist."""
    if player.name.startswith("qorvane"):
        env = dict(os.environ, DISPLAY=bench.args.display, XDG_DATA_HOME=player.data,
                   XDG_RUNTIME_DIR=os.path.join(player.data, "run"), QT_QPA_PLATFORM="xcb",
                   QORVANE_NO_POWER="1", QORVANE_NO_FIRST_START="1", LIBGL_ALWAYS_SOFTWARE="1")
        subprocess.run([player.program, m3u], env=env, timeout=60, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        return
    import json
    import socket
    with socket.socket(socket.AF_UNIX) as ipc:
        ipc.connect(player.ipc)
        ipc.sendall((json.dumps({"command": ["loadlist", m3u, "append"]}) + "\n").encode())
        ipc.recv(4096)


def one_handover(bench, player, count):
    """SIGTERM --handover-wait seconds after the list was handed to the player playing the film."""
    m3u = list_of_missing(bench.clip, count)
    if not player.name.startswith("qorvane"):
        player.ipc = os.path.join(vs_mpv.CACHE, "mpv-bench.sock")
        player.extra_args = [f"--input-ipc-server={player.ipc}"]
    started, probe = bench.first_frame(player, [bench.clip], timeout=180, moving=True)
    label = f"m3u{vs_mpv.scale_label(count)}"
    if not probe:
        player.stop(120)
        return {}
    time.sleep(1)
    hand_over(bench, player, m3u)
    time.sleep(bench.args.handover_wait)
    figures = {f"{label}_handover_exit_ms": player.stop(120)}
    time.sleep(0.5)
    return figures


def one_exit(bench, player, count, way):
    if way == "handover":
        return one_handover(bench, player, count)
    m3u = list_of_missing(bench.clip, count)
    started, probe = bench.first_frame(player, [m3u], timeout=180, moving=True)
    label = f"m3u{vs_mpv.scale_label(count)}"
    if not probe:
        player.stop(120)
        return {}
    figures = {f"{label}_first_ms": (time.monotonic() - started) * 1000}
    time.sleep(2)
    figures[f"{label}_{way}_exit_ms"] = (quit_by_key(bench, player, 120) if way == "key"
                                         else player.stop(120))
    time.sleep(0.5)
    return figures


def main():
    parser = vs_mpv.player_arguments(__doc__, runs=5, display=":127")
    parser.add_argument("--sizes", default="100000,1000000",
                        type=lambda text: [int(n) for n in text.split(",")])
    parser.add_argument("--ways", default="term,key", type=lambda text: text.split(","))
    parser.add_argument("--once", choices=("qorvane", "mpv"))
    parser.add_argument("--handover-wait", type=float, default=3.0)
    args = parser.parse_args()
    args.clip = "1080p"
    with vs_mpv.bench_on_display(args) as bench:
        qorvanes = vs_mpv.seeded_players(args)
        players = [*qorvanes, vs_mpv.Mpv()]
        if args.once:
            player = next(p for p in players if p.name == args.once)
            figures = {}
            for count in args.sizes:
                for way in args.ways:
                    figures.update(one_exit(bench, player, count, way))
            print(" ".join(f"{k}={v:.1f}" for k, v in figures.items()), flush=True)
            vs_mpv.remove_profiles(qorvanes)
            return 0
        results = {p.name: {} for p in players}
        keys = []
        for count in args.sizes:
            for way in args.ways:
                for i, order in vs_mpv.rotations(players, args.runs + 1):
                    for player in order:
                        got = one_exit(bench, player, count, way)
                        if i == 0:
                            continue
                        for key, value in got.items():
                            results[player.name].setdefault(key, []).append(value)
                            if key not in keys:
                                keys.append(key)
                        print(f"# run {i} {player.name}: "
                              + ", ".join(f"{k}={v:.1f}" for k, v in got.items()), flush=True)
        print(f"load {os.getloadavg()[0]:.1f}")
        vs_mpv.report(results, keys, args.runs)
        vs_mpv.remove_profiles(qorvanes)
    return 0


if __name__ == "__main__":
    sys.exit(main())
