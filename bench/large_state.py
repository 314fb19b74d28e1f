#!/usr/bin/env python3
"""The start and the exit with a large state beside an empty profile, measured from outside the process.

Three profiles of the player take turns with mpv beside them (empty, large, first, mpv; then turned by
one). All have the preferences a first start leaves, with the history remembering files
("MediaHistory.Enabled") and room for every per-file record ("Media.MaxCount"); "large" and
"first" also hold
  History.ini / HistoryDet.ini   100,000 played files (one play each)
  ms.xml                         100,000 per-file records (two values each, under the 8 MiB limit)
  MH.txt                         five recent files
Each run starts from a fresh copy of its profile with the 30 s film on the command line. The first
two rounds warm up and are not counted; the per-file records their exits leave (the film's own
record among them, with its duration from the second) are the state of the later runs: in "large" as
when a user plays a film again, in "first" without the film's own record, as when a film is played
for the first time (its exit adds the record). The figures:
  window_ms       process start to its window mapped and drawn
  first_ms        process start to the film's first frame on screen (a field seen changing)
  term_exit_ms    two seconds after the first frame, SIGTERM to the end of the process
  ms_written      1 when the exit wrote ms.xml anew (its inode, time or size changed), else 0
  prefs_written   the same for the preferences, QV.xml
The ratios are each profile's median over the empty one's. mpv keeps where each medium stopped
(--save-position-on-quit, one small file per medium in a folder of the bench's own), as the player
keeps its per-file records.

Usage: bench/large_state.py [--program build/bin/qorvane] [--runs 8] [--records 100000] [--no-mpv]
       [--no-first] [--display :128]
"""
import os
import random
import re
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vs_mpv  # noqa: E402  (the display, the players and the film are shared with it)

RECENT = 5
WRITTEN = {"ms.xml": "ms_written", "QV.xml": "prefs_written"}
WARM_UP = 2


def media_hash(i):
    return f"{random.Random(i).getrandbits(128):032X}"


def ms_xml(count):
    """Records of two values each: the program refuses a state file past 8 MiB, and 100,000 records
    fit under it only so."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', '<MEDIASETTINGS app="Qorvane" rev="1">']
    for i in range(count):
        dur = 600000 + i % 5400000
        lines.append(f'<MEDIA id="{media_hash(i)}" dur="{dur}" PlayPos="{(i * 7919) % dur}"/>')
    lines.append("</MEDIASETTINGS>")
    return "\ufeff" + "\r\n".join(lines) + "\r\n"


def history_ini(count):
    ini, det = ["\ufeff"], []
    for i in range(count):
        day = 1 + i % 28
        date = f"{day:02d}.{1 + i % 12:02d}.20{20 + i % 6} {i % 24:02d}:{i % 60:02d}:{(i * 7) % 60:02d}"
        dur = 600000 + i % 5400000
        watched = (i * 31) % (dur // 1000)
        key = media_hash(i)
        ini.append(f"[{key}]\r\nfpatch=/home/user/Videos/library {i // 1000:03d}/film {i:06d}.mkv\r\n"
                   f"EndPlay={date}\r\nSize={700000000 + i}\r\nDur={dur}\r\nCount=1\r\nRazdel=2\r\n"
                   f"prosm={watched}\r\nPlayPos={watched * 1000}\r\n\r\n")
        det.append(f"[{key}]\r\nEndPlay1={date}\r\nprosm1={watched}\r\nPlayPos1={watched * 1000}\r\n\r\n")
    return "".join(ini), "".join(det)


def state_files(count):
    """The large state's files, written once into the bench's cache: name -> path."""
    folder = os.path.join(vs_mpv.CACHE, f"state{vs_mpv.scale_label(count)}")
    names = ("ms.xml", "History.ini", "HistoryDet.ini", "MH.txt")
    if not all(os.path.exists(os.path.join(folder, n)) for n in names):
        os.makedirs(folder, exist_ok=True)
        ini, det = history_ini(count)
        texts = {"ms.xml": ms_xml(count), "History.ini": ini, "HistoryDet.ini": det,
                 "MH.txt": "".join(f"/home/user/Videos/recent {i}.mkv\n" for i in range(RECENT))}
        for name, text in texts.items():
            with open(os.path.join(folder, name + ".tmp"), "w", encoding="utf-8", newline="") as f:
                f.write(text)
            os.replace(os.path.join(folder, name + ".tmp"), os.path.join(folder, name))
    return {n: os.path.join(folder, n) for n in names}


def with_attribute(xml, element, attribute, value):
    """The preference text with one attribute of the first element of that name set."""
    def one(match):
        tag = match.group(0)
        if re.search(rf'\s{attribute}="[^"]*"', tag):
            return re.sub(rf'(\s{attribute}=")[^"]*(")', rf"\g<1>{value}\g<2>", tag)
        return tag[:-2] + f' {attribute}="{value}"/>' if tag.endswith("/>") else tag[:-1] + \
            f' {attribute}="{value}">'
    return re.sub(rf"<{element}\b[^>]*>", one, xml, count=1)


def without_records(path, kept_ids, into):
    """The per-file records of path without those whose id is not in kept_ids, written to into; how many
    were taken out."""
    with open(path, encoding="utf-8-sig", newline="") as f:
        lines = f.read().split("\r\n")
    kept = [line for line in lines
            if not (m := re.match(r'\s*<MEDIA id="([0-9A-Fa-f]+)"', line)) or m.group(1).upper() in kept_ids]
    with open(into, "w", encoding="utf-8-sig", newline="") as f:
        f.write("\r\n".join(kept))
    return len(lines) - len(kept)


class StateProfile(vs_mpv.Qorvane):
    """The player on the seed profile with the history remembering files and the given state files
    added to each run's copy (none for the empty profile). With first_play, the per-file records the
    warm-up leaves lose every record the bench did not write (the film's own)."""

    def __init__(self, program, name, files, keep, first_play=None):
        super().__init__(program)
        self.name = name
        self.files, self.keep = dict(files), keep
        self.first_play = first_play

    def profile(self, playlist):
        data = super().profile(playlist)
        folder = os.path.join(data, "Qorvane")
        for name, path in self.files.items():
            shutil.copy(path, os.path.join(folder, name))
        prefs = os.path.join(folder, "QV.xml")
        with open(prefs, encoding="utf-8-sig", newline="") as f:
            xml = f.read()
        xml = with_attribute(xml, "MediaHistory", "Enabled", "1")
        xml = with_attribute(xml, "Media", "MaxCount", str(self.keep))
        # Preferences adopted from an earlier run name that run's list: this profile's own, as a user's do.
        if "LatestActivePlaylist=" in xml:
            xml = with_attribute(xml, "Playlist", "LatestActivePlaylist", os.path.join(folder, "QV.qvp"))
        with open(prefs, "w", encoding="utf-8-sig", newline="") as f:
            f.write(xml)
        # The files were written just now by the bench, not by the player: on the disk before it starts, as a
        # user's state is, so that the player's first flush to disk does not write them out too.
        os.sync()
        return data

    def adopt_exit_state(self):
        """The per-file records and the preferences as the last exit left them (the film's own record
        among them, the preferences in the player's own layout) become the state of the next runs: a
        film played again, as a user does."""
        for name in ("ms.xml", "QV.xml"):
            left = os.path.join(self.data, "Qorvane", name)
            if os.path.exists(left):
                kept = os.path.join(self.work, name)
                if name == "ms.xml" and self.first_play:
                    taken = without_records(left, self.first_play, kept)
                    print(f"# {self.name}: {taken} record(s) not the bench's taken out", flush=True)
                else:
                    shutil.copy(left, kept)
                self.files[name] = kept


def resuming_mpv(folder):
    """mpv keeping where each medium stopped, one small file per medium, written at its exit."""
    mpv = vs_mpv.Mpv()
    mpv.extra_args = ["--save-position-on-quit", f"--watch-later-directory={folder}"]
    return mpv


def state_identity(player, name):
    if not isinstance(player, vs_mpv.Qorvane):
        return None
    path = os.path.join(player.data, "Qorvane", name)
    try:
        info = os.stat(path)
    except FileNotFoundError:
        return None
    return info.st_ino, info.st_mtime_ns, info.st_size


def one_run(bench, player):
    """Start with the film, first the window, then the first frame; the exit by SIGTERM."""
    started = player.start(bench.args.display, [bench.clip])
    before = {name: state_identity(player, name) for name in WRITTEN}
    figures = {}

    def look():
        if "window_ms" not in figures and vs_mpv.drawn(bench.xd, player.proc.pid, bench.blank):
            figures["window_ms"] = (time.monotonic() - started) * 1000
        window = bench.xd.window_of(player.proc.pid)
        probe = window and vs_mpv.find_field(bench.xd, window)
        if not probe:
            return None
        time.sleep(0.06)
        return probe if vs_mpv.changed(bench.xd.pixel(probe.x, probe.y), probe.base) else None

    probe = vs_mpv.wait_for(lambda: player.proc.poll() is None and look(), 60)
    if not probe:
        player.stop(60)
        return {}
    figures["first_ms"] = (time.monotonic() - started) * 1000
    figures.setdefault("window_ms", figures["first_ms"])
    time.sleep(2)
    figures["term_exit_ms"] = player.stop(60)
    for name, identity in before.items():
        if identity is not None:
            figures[WRITTEN[name]] = float(state_identity(player, name) != identity)
    return figures


def report(results, keys, runs):
    def median(name, key):
        values = [v for v in results.get(name, {}).get(key, []) if v == v]
        return statistics.median(values) if values else float("nan")

    names = [n for n in ("empty", "large", "first", "mpv") if n in results]
    against = [n for n in ("large", "first", "mpv") if n in results]
    print(f"\n| figure ({runs} runs, medians) | " + " | ".join(names) + " | " +
          " | ".join(f"{n} / empty" for n in against) + " |")
    print("|---" * (len(names) + len(against) + 1) + "|")
    for key in keys:
        values = [median(n, key) for n in names]
        empty = median("empty", key)
        ratios = [f"{median(n, key) / empty:.2f}" if empty > 0 else "n/a" for n in against]
        print(f"| {key} | " + " | ".join(f"{v:.1f}" for v in values) + " | " + " | ".join(ratios) + " |")


def main():
    parser = vs_mpv.player_arguments(__doc__, runs=8, display=":128")
    parser.add_argument("--records", type=int, default=100000)
    parser.add_argument("--no-mpv", action="store_true")
    parser.add_argument("--no-first", action="store_true", help="no first-play profile")
    args = parser.parse_args()
    args.clip = "1080p"
    files = state_files(args.records)
    resume_folder = tempfile.mkdtemp(prefix="qv-bench-resume-")
    with vs_mpv.bench_on_display(args) as bench:
        seeded = vs_mpv.Qorvane(args.program)
        seeded.make_seed(args.display)
        keep = 2 * args.records
        empty = StateProfile(args.program, "empty", {}, keep)
        large = StateProfile(args.program, "large", files, keep)
        first = None if args.no_first else StateProfile(
            args.program, "first", files, keep, {media_hash(i) for i in range(args.records)})
        states = [empty, large] + ([first] if first else [])
        for profile in states:
            profile.seed = seeded.seed
        players = states + ([] if args.no_mpv else [resuming_mpv(resume_folder)])
        results = {p.name: {} for p in players}
        keys = ["window_ms", "first_ms", "term_exit_ms", *WRITTEN.values()]
        loads = [os.getloadavg()[0]]
        for i, order in vs_mpv.rotations(players, args.runs + WARM_UP):
            for player in order:
                got = one_run(bench, player)
                time.sleep(0.5)
                if i < WARM_UP:
                    if isinstance(player, StateProfile):
                        player.adopt_exit_state()
                    continue
                for key, value in got.items():
                    results[player.name].setdefault(key, []).append(value)
                print(f"# run {i - WARM_UP + 1} {player.name}: " + ", ".join(f"{k}={v:.1f}" for k, v in got.items()),
                      flush=True)
            loads.append(os.getloadavg()[0])
        print(f"load {min(loads):.1f}-{max(loads):.1f} (1-minute average, each round)")
        report(results, keys, args.runs)
        vs_mpv.remove_profiles([seeded, *states])
    shutil.rmtree(resume_folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
