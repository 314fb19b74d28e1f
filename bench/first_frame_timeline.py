#!/usr/bin/env python3
"""Where the player's start to its first frame goes: the player's own log, stamped in ms, beside the
moment the first frame is on the screen, read from the X server as bench/vs_mpv.py reads it.

The player runs on a new profile with its log switched on (an empty QV.log), null audio and Mesa's
software OpenGL, on a display that is already running (an Xvfb of 1920x1080). Each log line that
marks a start-up step is printed as ms after the process start; so is the first frame on screen.

Usage: bench/first_frame_timeline.py --program build/bin/qorvane [--display :127] [--runs 3]
With QV_ALL_STEPS=1 in the environment every line of the log is printed, not only the marked steps.
"""
import argparse
import datetime
import os
import shutil
import subprocess
import tempfile
import time

import vs_mpv as vs  # beside this script: the display, players and media of the benchmarks

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
STEPS = ("Session Start", "IsCopyExists", "+TCore.ShowGUI", "Application has been shown",
         "+CQVPlayerVideo.LoadMedia", "+CQVPLayerVideo.InitSetupParams", "LoadMedia: Open file",
         "ApplySoundLevels", "-TPlayList.PlayEntry")


def profile():
    data = tempfile.mkdtemp(prefix="qv-timeline-")
    folder = os.path.join(data, "Qorvane")
    os.makedirs(folder)
    os.makedirs(os.path.join(data, "run"), mode=0o700)
    shutil.copy(os.path.join(SOURCE, "resources/builtin/INITPREFS.xml"), os.path.join(folder, "QV.xml"))
    with open(os.path.join(folder, "QV-Renderer.ini"), "w") as f:
        f.write("[System]\nao=null\n")
    open(os.path.join(folder, "QV.log"), "w").close()  # an existing log file switches logging on
    return data


def seconds_in_hour(stamp):
    minutes, seconds = stamp.split(":")
    return int(minutes) * 60 + float(seconds)


def one_run(vs, xd, args, clip):
    data = profile()
    env = dict(os.environ, DISPLAY=args.display, XDG_DATA_HOME=data,
               XDG_RUNTIME_DIR=os.path.join(data, "run"), QT_QPA_PLATFORM="xcb",
               QORVANE_NO_POWER="1", QORVANE_NO_FIRST_START="1", LIBGL_ALWAYS_SOFTWARE="1")
    started = time.time()
    proc = subprocess.Popen([os.path.abspath(args.program), clip], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = vs.wait_for(lambda: xd.window_of(proc.pid), 20)
    shown = window and vs.wait_for(lambda: vs.find_field(xd, window), 20)
    on_screen = time.time()
    time.sleep(1)
    proc.terminate()
    proc.wait()
    start = datetime.datetime.fromtimestamp(started)
    start_s = start.minute * 60 + start.second + start.microsecond / 1e6
    with open(os.path.join(data, "Qorvane", "QV.log"), encoding="utf-16") as f:
        for line in f:
            if "[" in line and (os.environ.get("QV_ALL_STEPS") or any(step in line for step in STEPS)):
                stamp, text = line.split("[", 1)[1].split("]", 1)
                print(f"{(seconds_in_hour(stamp) - start_s) * 1000:6.0f} ms  {text.strip()}")
    print(f"{(on_screen - started) * 1000:6.0f} ms  first frame on screen" if shown
          else "       no frame seen")
    shutil.rmtree(data, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", default=os.path.join(SOURCE, "build/bin/qorvane"))
    parser.add_argument("--display", default=":127")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    xd = vs.Display(args.display)
    clip = vs.clip_1080p()
    for run in range(args.runs):
        print(f"# run {run + 1}", flush=True)
        one_run(vs, xd, args, clip)


if __name__ == "__main__":
    main()
