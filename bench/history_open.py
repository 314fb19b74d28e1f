#!/usr/bin/env python3
"""How long Ctrl+H holds the player's window with 100,000 history records, read from outside the process.

The player starts on a private Xvfb with a profile whose history holds 100,000 records. A probe pings
the main window (_NET_WM_PING, answered on the interface thread) every 4 ms while Ctrl+H opens the
history window, and reads the window titles from the X server. The figures, per run:

  window_ms    Ctrl+H to the history window mapped
  rows_ms      Ctrl+H to its caption counting the records (the rows are in the table)
  longest_ms   the longest ping answer from Ctrl+H until the rows are in: how long the window held

With --playing the history is switched on (10 s of play count) and a small clip plays for 26 s before
Ctrl+H: the window's open first records the seconds watched since the last save in both files.

Usage: bench/history_open.py --program build/bin/qorvane [--display :126] [--runs 3] [--playing]
       [--also other/build/bin/qorvane]
"""
import ctypes
import os
import re
import statistics
import time

import ui_probe
import vs_mpv as vs  # beside this script: the display, players and media of the benchmarks

RECORDS = 100000


def write_history(folder):
    with open(os.path.join(folder, "History.ini"), "wb") as ini, \
            open(os.path.join(folder, "HistoryDet.ini"), "wb") as det:
        for i in range(RECORDS):
            key = f"{0x10000000 + i:x}"
            date = f"{i % 28 + 1:02}.{i % 12 + 1:02}.2026 {i % 24:02}:{i % 60:02}:00"
            ini.write((f"[{key}]\r\nfpatch=/media/library/Artist {i % 997}/Film {i}.mkv\r\n"
                       f"EndPlay={date}\r\nprosm={i % 7200}\r\nDur=5400000\r\nSize={i * 1000}\r\n"
                       f"Count={i % 5 + 1}\r\nRazdel={i % 7 + 1}\r\nPlayPos=1000\r\n\r\n").encode())
            det.write(f"[{key}]\r\nEndPlay1={date}\r\nprosm1=10\r\n\r\n".encode())


def titles(xd, pid):
    """The names of a process's mapped top-level windows."""
    name_atom = xd.x.XInternAtom(xd.dpy, b"_NET_WM_NAME", 0)
    found = []
    for window, _ in xd.top_levels(pid):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        n, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        if xd.x.XGetWindowProperty(xd.dpy, window, name_atom, 0, 1024, 0, 0, kind, fmt, n, after,
                                   data) == 0 and data:
            found.append(ctypes.string_at(data, n.value).decode("utf-8", "replace"))
            xd.x.XFree(data)
    return found


def press_ctrl_h(xd):
    control = xd.x.XKeysymToKeycode(xd.dpy, xd.x.XStringToKeysym(b"Control_L"))
    h = xd.x.XKeysymToKeycode(xd.dpy, xd.x.XStringToKeysym(b"h"))
    for code, down in ((control, 1), (h, 1), (h, 0), (control, 0)):
        xd.tst.XTestFakeKeyEvent(xd.dpy, code, down, 0)
    xd.x.XSync(xd.dpy, 0)


def small_clip():
    """60 s of 320x240 video with sound, cheap to play beside the measurement."""
    os.makedirs(vs.CACHE, exist_ok=True)
    return vs.run_ffmpeg(["-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=60", "-f", "lavfi", "-i",
                          "sine=f=440:d=60", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"],
                         os.path.join(vs.CACHE, "history-small.mkv"))


def record_plays(folder):
    """The history on, a play recorded after 10 s."""
    name = os.path.join(folder, "QV.xml")
    with open(name, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r'(<MediaHistory [^>]*?)Enabled="0"', r'\1Enabled="1"', text)
    text = re.sub(r'(<History [^>]*?)PlayTimeHistory="\d+"', r'\1PlayTimeHistory="10"', text)
    with open(name, "w", encoding="utf-8") as f:
        f.write(text)


class WithHistory(vs.Qorvane):
    """The player on a profile (after the seed's first start) whose history holds the records."""
    playing = False

    def profile(self, playlist):
        data = super().profile(playlist)
        if self.seed:
            write_history(os.path.join(data, "Qorvane"))
            if self.playing:
                record_plays(os.path.join(data, "Qorvane"))
        return data


def run_once(bench, player):
    xd = bench.xd
    player.start(bench.args.display, [small_clip()] if player.playing else [])
    window = vs.wait_for(lambda: player.proc.poll() is None and xd.largest_top_level(player.proc.pid)[0], 20)
    if not window:
        player.stop()
        return None
    # Playing: 10 s to the first record, then more than 13 s more for the open to record.
    time.sleep(26.0 if player.playing else 2.0)
    pinger = ui_probe.Pinger(bench.args.display, window)
    count = f"{RECORDS + 1 if player.playing else RECORDS}"  # the play recorded at the open is a record
    got = {}
    try:
        press_ctrl_h(xd)
        start = time.monotonic()

        def rows_in():
            history = [n for n in titles(xd, player.proc.pid) if n.startswith("Playback history (Record ")]
            if history and "window_ms" not in got:
                got["window_ms"] = (time.monotonic() - start) * 1000
            return any(n.endswith(f" in {count})") for n in history)

        got["longest_ms"], rows_ms = pinger.watch(30, rows_in, stop=True)
        if rows_ms == rows_ms:
            got["rows_ms"] = rows_ms
    finally:
        pinger.close()
        player.stop()
    return got


def main():
    parser = vs.player_arguments(__doc__, runs=3, display=":126")
    parser.add_argument("--playing", action="store_true")
    args = parser.parse_args()
    WithHistory.playing = args.playing
    with vs.bench_on_display(args) as bench:
        players = vs.seeded_players(args, WithHistory)
        rows = {}
        for run, order in vs.rotations(players, args.runs):
            for player in order:
                got = run_once(bench, player)
                print(f"# run {run + 1} {player.name}: {got}", flush=True)
                if got:
                    rows.setdefault(player.name, []).append(got)
        print(f"load {os.getloadavg()[0]:.1f}")
        print("\n| player | window ms | rows ms | longest ping ms |")
        print("|---|---|---|---|")
        for name, runs in rows.items():
            def median(key):
                values = [r[key] for r in runs if key in r]
                return f"{statistics.median(values):.0f}" if values else "-"
            print(f"| {name} | {median('window_ms')} | {median('rows_ms')} | {median('longest_ms')} |")
        vs.remove_profiles(players)


if __name__ == "__main__":
    main()
