#!/usr/bin/env python3
"""Whole-process figures of the player against mpv, measured the same way for both in one run.

Both programs run on a private Xvfb display with Mesa's software OpenGL and null audio, in rotating
order (Q M, M Q, ...). Everything is read from outside the process: windows and pixels from the X
server, CPU time and memory from /proc. The figures:

  idle_window_ms   process start to its top-level window mapped and drawn
  first_frame_ms   process start (file on the command line) to the first video frame on screen
                   (alone, without the playing figures: --only first)
  m3u_first_ms     the same with a 100,000-entry M3U on the command line
  fps              distinct frames shown per second, 1080p30 H.264 (a probe pixel on a colour field
                   that changes every frame is polled every 2 ms)
  cpu_per_frame_ms process CPU time per frame shown during the same interval
  longest_gap_ms   the longest time between two frames shown during the same interval
  seek_ms          a key press (XTest) while paused to the new picture at the probe
  cpu_idle_pct     CPU while idle with the window shown
  cpu_paused_pct   CPU while paused on a 1080p frame
  rss_idle_mib / rss_play_mib
  exit_100k_ms     SIGTERM to process end with a 100,000-entry playlist loaded
  m3u10k_first_ms ... m3u1m_exit_ms   (--only scale) first frame and SIGTERM to the end with an M3U
                   of 10,000, 100,000 and 1,000,000 entries on the command line (--sizes 10000,100000: some)

Usage: bench/vs_mpv.py --program build/bin/qorvane [--runs 5] [--only playing,idle] [--display :127]
       [--mpv-geometry 1730x973] [--also other/build/bin/qorvane] [--clip 2160p]

--clip 2160p plays the same kind of film at 3840x2160 (both windows are fitted to the screen), --clip 720p
at 1280x720.

--also measures another build of the player (an older one, say) in the same rotation, so that a change
is judged side by side with its base and mpv under the same load.
"""
import argparse
import contextlib
import ctypes
import ctypes.util
import functools
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CACHE = os.path.join(tempfile.gettempdir(), "qv-bench-media")
# The sound output both programs use: "null", or "" for each program's own choice of the system's.
SOUND_OUTPUT = "null"
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# ---------------------------------------------------------------------------------------------- X
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Display:
    """The few Xlib calls the figures need: top-level windows by process, pixels, key presses."""

    def __init__(self, name):
        x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.tst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(XWindowAttributes)]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.tst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                               ctypes.c_ulong]
        self.tst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                  ctypes.c_int, ctypes.c_ulong]
        self.x = x
        # Windows come and go while we look at them: an X error must not end the benchmark.
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda d, e: 0)
        x.XSetErrorHandler(ctypes.cast(self._handler, ctypes.c_void_p))
        self.dpy = x.XOpenDisplay(name.encode())
        if not self.dpy:
            raise SystemExit(f"cannot open display {name}")
        self.root = x.XDefaultRootWindow(self.dpy)
        self.pid_atom = x.XInternAtom(self.dpy, b"_NET_WM_PID", 0)

    def _pid_of(self, window):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        if self.x.XGetWindowProperty(self.dpy, window, self.pid_atom, 0, 1, 0, 6, kind, fmt,
                                     count, after, data) != 0 or not data:
            return None
        pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_long))[0] if count.value else None
        self.x.XFree(data)
        return pid

    def _children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, window, root, parent, children, count):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        return found

    def top_levels(self, pid):
        """The mapped top-level windows of a process, as (window id, XWindowAttributes) pairs, with the
        position on the screen. Under a window manager a window sits in the manager's frame."""
        found = []
        for top in self._children(self.root):
            attrs = XWindowAttributes()
            if not self.x.XGetWindowAttributes(self.dpy, top, attrs) or attrs.map_state != 2:
                continue
            if self._pid_of(top) == pid:
                found.append((top, attrs))
                continue
            for inner in self._children(top):
                inside = XWindowAttributes()
                if (self._pid_of(inner) == pid and self.x.XGetWindowAttributes(self.dpy, inner, inside)
                        and inside.map_state == 2):
                    inside.x += attrs.x + attrs.border_width
                    inside.y += attrs.y + attrs.border_width
                    found.append((inner, inside))
        return found

    def largest_top_level(self, pid, least=1):
        """The id and attributes of a process's largest mapped top-level window at least least pixels
        wide and high, or (None, None)."""
        windows = [(w, a) for w, a in self.top_levels(pid) if a.width >= least and a.height >= least]
        return max(windows, key=lambda found: found[1].width * found[1].height, default=(None, None))

    def window_of(self, pid):
        """The largest viewable top-level window of a process as (x, y, w, h), or None."""
        _, attrs = self.largest_top_level(pid, least=64)
        return (attrs.x, attrs.y, attrs.width, attrs.height) if attrs else None

    def pixels(self, x, y, w, h):
        """The screen's pixels in a rectangle as a list of (r, g, b) rows."""
        image = self.x.XGetImage(self.dpy, self.root, x, y, w, h, 0xFFFFFFFF, 2)
        if not image:
            return None
        img = image.contents
        rows = []
        for row in range(img.height):
            line = ctypes.string_at(ctypes.addressof(img.data.contents) + row * img.bytes_per_line,
                                    img.width * 4)
            rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, len(line), 4)])
        self.x.XDestroyImage(image)
        return rows

    def pixel(self, x, y):
        got = self.pixels(x, y, 1, 1)
        return got[0][0] if got else None

    def key(self, name, held=()):
        """Presses a key by its keysym name, with the keys named in held (\"Shift_L\") held down."""
        codes = [self.x.XKeysymToKeycode(self.dpy, self.x.XStringToKeysym(n.encode())) for n in held]
        code = self.x.XKeysymToKeycode(self.dpy, self.x.XStringToKeysym(name.encode()))
        for down in codes:
            self.tst.XTestFakeKeyEvent(self.dpy, down, 1, 0)
        self.tst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.tst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        for up in reversed(codes):
            self.tst.XTestFakeKeyEvent(self.dpy, up, 0, 0)
        self.x.XSync(self.dpy, 0)

    def point(self, x, y):
        self.tst.XTestFakeMotionEvent(self.dpy, 0, x, y, 0)
        self.x.XSync(self.dpy, 0)


# ------------------------------------------------------------------------------------------ media
def run_ffmpeg(args, out):
    if not os.path.exists(out):
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *args, out + ".tmp.mkv"],
                       check=True)
        os.replace(out + ".tmp.mkv", out)
    return out


def field_clip(width, height, preset="veryfast", fps=30, sound=True, seconds=30):
    """H.264 at fps frames a second, with sound or without: a detailed moving picture whose left third
    is a colour field turning its hue by the same step every frame, so that every frame shown changes
    the probe pixel."""
    os.makedirs(CACHE, exist_ok=True)
    turns = 0.77 * 30 / fps  # hue turns a second: 9.2 degrees a frame at any rate
    inputs = ["-f", "lavfi", "-i", f"testsrc2=s={width}x{height}:r={fps}:d={seconds}",
              "-f", "lavfi", "-i",
              f"color=c=red:s={width // 3}x{height}:r={fps}:d={seconds},hue=H=2*PI*t*{turns}:s=1"]
    maps = ["-map", "[v]"]
    if sound:
        inputs += ["-f", "lavfi", "-i", f"sine=d={seconds}"]
        maps += ["-map", "2", "-c:a", "aac"]
    name = f"field-{height}p{fps}" + ("" if sound else "-silent") + ("" if seconds == 30 else f"-{seconds}s")
    return run_ffmpeg([
        *inputs, "-filter_complex", "[0][1]overlay=0:0[v]", *maps,
        "-c:v", "libx264", "-preset", preset, "-pix_fmt", "yuv420p", "-g", str(fps)],
        os.path.join(CACHE, name + ".mkv"))


def clip_720p():
    return field_clip(1280, 720)


def clip_1080p():
    return field_clip(1920, 1080)


def clip_2160p():
    """The same at 3840x2160 (encoded faster: the encoder's slower presets take minutes here)."""
    return field_clip(3840, 2160, preset="ultrafast")


CLIPS = {"720p": clip_720p, "1080p": clip_1080p, "2160p": clip_2160p}


def list_of(clip, count):
    """A folder of count small files (links to the clip) and an M3U of them; the first entry is the clip."""
    name = f"list{count // 1000}k"
    folder = os.path.join(CACHE, name)
    m3u = os.path.join(CACHE, name + ".m3u")
    if not os.path.exists(m3u):
        os.makedirs(folder, exist_ok=True)
        paths = [clip]
        for i in range(1, count):
            path = os.path.join(folder, f"clip {i:07d}.mkv")
            if not os.path.lexists(path):
                os.symlink(clip, path)
            paths.append(path)
        with open(m3u + ".tmp", "w") as out:
            out.write("#EXTM3U\n" + "".join(p + "\n" for p in paths))
        os.replace(m3u + ".tmp", m3u)
    with open(m3u) as f:
        return m3u, [line.strip() for line in f if line.strip() and not line.startswith("#")]


def list_100k(clip):
    return list_of(clip, 100000)


# ---------------------------------------------------------------------------------------- players
class Player:
    def __init__(self, name):
        self.name = name
        self.proc = None

    def start(self, display, files, playlist=None):
        argv, env = self.command(files, playlist)
        env = dict(os.environ, DISPLAY=display, **env)
        self.started = time.monotonic()
        self.proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        return self.started

    def cpu_seconds(self):
        with open(f"/proc/{self.proc.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def rss_mib(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
        return float("nan")

    def stop(self, timeout=30):
        """SIGTERM; the time until the process has ended, in ms. The end is read from a process file
        descriptor, which becomes readable the moment the process ends (a wait with a time-out polls, with
        sleeps of up to 50 ms between looks)."""
        if not self.proc or self.proc.poll() is not None:
            return float("nan")
        ended = os.pidfd_open(self.proc.pid)
        try:
            start = time.monotonic()
            self.proc.send_signal(signal.SIGTERM)
            in_time = select.select([ended], [], [], timeout)[0]
            end = time.monotonic()
        finally:
            os.close(ended)
        if not in_time:
            self.proc.kill()
            self.proc.wait()
            return float("nan")
        self.proc.wait()
        return (end - start) * 1000


class Qorvane(Player):
    def __init__(self, program):
        super().__init__("qorvane")
        self.program = os.path.abspath(program)
        self.work = tempfile.mkdtemp(prefix="qv-bench-")
        self.seed = None

    def profile(self, playlist):
        """A fresh preference folder (the seed one after a first start) with an optional QV.qvp:
        a list of paths, or a QV.qvp file to copy."""
        data = tempfile.mkdtemp(dir=self.work)
        folder = os.path.join(data, "Qorvane")
        if self.seed:
            shutil.copytree(self.seed, folder)
        else:
            os.makedirs(folder)
            shutil.copy(os.path.join(SOURCE, "resources/builtin/INITPREFS.xml"),
                        os.path.join(folder, "QV.xml"))
            with open(os.path.join(folder, "QV-Renderer.ini"), "w") as f:
                f.write("[System]\nao=null\n" if SOUND_OUTPUT == "null" else "[System]\n")
        if isinstance(playlist, str):
            shutil.copy(playlist, os.path.join(folder, "QV.qvp"))
        elif playlist:
            with open(os.path.join(folder, "QV.qvp"), "wb") as f:
                f.write(b"\xef\xbb\xbf")
                f.write("".join(f"{p}\r\n>N {os.path.basename(p)}\r\n\r\n" for p in playlist)
                        .encode())
        return data

    def make_seed(self, display):
        """One start and exit on a new profile; its folder is the start of every measured run."""
        self.start(display, [])
        time.sleep(4)
        self.stop()
        self.seed = os.path.join(self.data, "Qorvane")
        for name in ("QV.qvp", "QV.log"):
            if os.path.exists(os.path.join(self.seed, name)):
                os.remove(os.path.join(self.seed, name))

    def command(self, files, playlist):
        self.data = self.profile(playlist)
        runtime = os.path.join(self.data, "run")
        os.makedirs(runtime, mode=0o700)
        env = {"XDG_DATA_HOME": self.data, "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "xcb",
               "QORVANE_NO_POWER": "1", "QORVANE_NO_FIRST_START": "1",
               "LIBGL_ALWAYS_SOFTWARE": "1"}
        return [self.program, *files], env


class Mpv(Player):
    def __init__(self, geometry=None):
        super().__init__("mpv")
        self.geometry = geometry

    def command(self, files, playlist):
        # A clip larger than the screen (2160p) is shown in a window that fits the screen, as the
        # player's is: a window beyond the screen's edge has no pixels to read.
        argv = ["mpv", "--no-config", "--vo=gpu", "--gpu-sw=yes", f"--ao={SOUND_OUTPUT}", "--force-window=yes",
                "--idle=yes", "--keep-open=yes", "--autofit-larger=100%x100%"]
        if self.geometry:
            argv.append(f"--geometry={self.geometry}")
        argv += getattr(self, "extra_args", [])
        if playlist:
            argv.append("--pause")
        return [*argv, *files], {"LIBGL_ALWAYS_SOFTWARE": "1"}


# ----------------------------------------------------------------------------------------- probes
def wait_for(condition, timeout, step=0.002):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        got = condition()
        if got:
            return got
        time.sleep(step)
    return None


def saturated(rgb):
    return max(rgb) - min(rgb) > 100


class Probe:
    """Where a player shows the clip's colour field: found on a line across its window."""

    def __init__(self, x, y, base):
        self.x, self.y, self.base = x, y, base


def find_field(xd, window):
    """A point in the clip's colour field inside the window, once a frame is shown; else None."""
    x0, y0, w, h = window
    y = y0 + int(h * 0.4)
    line = xd.pixels(x0, y, w, 1)
    if not line:
        return None
    line = line[0]
    hits = [i for i, p in enumerate(line) if saturated(p)]
    if len(hits) < w * 0.1:
        return None
    # The field is the left third of the picture, where the first run of saturated pixels begins
    # (the bars beside it are saturated too).
    run_end = hits[0]
    while run_end + 1 < w and saturated(line[run_end + 1]):
        run_end += 1
    if run_end - hits[0] < w * 0.05:
        return None
    x = hits[0] + (run_end - hits[0]) // 6
    return Probe(x0 + x, y, line[x])


def changed(a, b, threshold=24):
    return a is not None and b is not None and sum(abs(p - q) for p, q in zip(a, b)) > threshold


def drawn(xd, pid, blank):
    """The process's window is mapped and its centre no longer shows the empty screen."""
    window = xd.window_of(pid)
    if not window:
        return None
    x, y, w, h = window
    cx, cy = x + w // 2 - 4, y + h // 2 - 4
    now = xd.pixels(cx, cy, 8, 8)
    if now and now != [row[cx:cx + 8] for row in blank[cy:cy + 8]]:
        return window
    return None


# ---------------------------------------------------------------------------------------- figures
class Bench:
    def __init__(self, args, xd, blank):
        self.args, self.xd, self.blank = args, xd, blank

    @functools.cached_property
    def clip(self):
        return CLIPS[getattr(self.args, "clip", "1080p")]()

    def start_window(self, player, files=(), playlist=None):
        started = player.start(self.args.display, list(files), playlist)
        window = wait_for(lambda: player.proc.poll() is None and drawn(self.xd, player.proc.pid,
                                                                         self.blank), 20)
        return started, window

    def idle(self, player):
        started, window = self.start_window(player)
        figures = {}
        if window:
            figures["idle_window_ms"] = (time.monotonic() - started) * 1000
            time.sleep(3)
            figures["cpu_idle_pct"] = self.cpu_percent(player, 8)
            figures["rss_idle_mib"] = player.rss_mib()
        player.stop()
        return figures

    def cpu_percent(self, player, seconds):
        before = player.cpu_seconds()
        time.sleep(seconds)
        return (player.cpu_seconds() - before) / seconds * 100

    def first_frame(self, player, files, playlist=None, timeout=30, moving=False):
        """The start and the field of the first frame; with moving, only a field seen changing within
        60 ms counts (a window shown before its film, with a coloured logo, is not a frame)."""
        started = player.start(self.args.display, files, playlist)

        def field():
            window = self.xd.window_of(player.proc.pid)
            probe = window and find_field(self.xd, window)
            if probe and moving:
                time.sleep(0.06)
                return probe if changed(self.xd.pixel(probe.x, probe.y), probe.base) else None
            return probe

        probe = wait_for(field, timeout)
        return started, probe

    def first(self, player):
        started, probe = self.first_frame(player, [self.clip])
        figures = {"first_frame_ms": (time.monotonic() - started) * 1000} if probe else {}
        player.stop()
        return figures

    def playing(self, player):
        started, probe = self.first_frame(player, [self.clip])
        figures = {}
        if probe:
            figures["first_frame_ms"] = (time.monotonic() - started) * 1000
            time.sleep(1.5)
            # A window fitted to the video after its first frame has the field elsewhere: found again.
            probe = self.moving_field(player) or probe
            figures.update(self.count_frames(player, probe, 8))
            figures["rss_play_mib"] = player.rss_mib()
            figures.update(self.paused(player, probe))
        player.stop()
        return figures

    def moving_field(self, player):
        """The field found anew in the window as it is now, once its probe pixel is seen changing
        (not a saturated message or control that happens to lie on the probe line)."""
        def moving():
            window = self.xd.window_of(player.proc.pid)
            probe = window and find_field(self.xd, window)
            if not probe:
                return None
            before = self.xd.pixel(probe.x, probe.y)
            time.sleep(0.15)
            return probe if changed(self.xd.pixel(probe.x, probe.y), before) else None
        return wait_for(moving, 3, 0.05)

    def count_frames(self, player, probe, seconds):
        """Frames a second, CPU per frame and the longest time between two frames shown (from the
        count's start to the first change, and from the last change to its end, count as gaps too)."""
        frames, last = 0, self.xd.pixel(probe.x, probe.y)
        cpu = player.cpu_seconds()
        start = time.monotonic()
        changed_at, longest_gap = start, 0.0
        while time.monotonic() - start < seconds:
            now = self.xd.pixel(probe.x, probe.y)
            if changed(now, last):
                seen = time.monotonic()
                frames += 1
                last = now
                longest_gap = max(longest_gap, seen - changed_at)
                changed_at = seen
            time.sleep(0.002)
        cpu = player.cpu_seconds() - cpu
        end = time.monotonic()
        longest_gap = max(longest_gap, end - changed_at)
        return {"fps": frames / (end - start),
                "cpu_per_frame_ms": cpu * 1000 / frames if frames else float("nan"),
                "longest_gap_ms": longest_gap * 1000}

    def paused(self, player, probe):
        self.xd.point(probe.x, probe.y)
        self.xd.key("space")
        # Paused when the probe stays the same for half a second.
        still = {"since": time.monotonic(), "last": None}

        def settled():
            now = self.xd.pixel(probe.x, probe.y)
            if changed(now, still["last"], 0):
                still["since"], still["last"] = time.monotonic(), now
            elif still["last"] is None:
                still["last"] = now
            return time.monotonic() - still["since"] > 0.5

        figures = {}
        if not wait_for(settled, 5, 0.01):
            return figures
        time.sleep(2)
        figures["cpu_paused_pct"] = self.cpu_percent(player, 8)
        seeks = []
        for _ in range(3):
            before = self.xd.pixel(probe.x, probe.y)
            pressed = time.monotonic()
            self.xd.key("Right")
            if wait_for(lambda: changed(self.xd.pixel(probe.x, probe.y), before), 3, 0.001):
                seeks.append((time.monotonic() - pressed) * 1000)
            time.sleep(0.7)
        if seeks:
            figures["seek_ms"] = statistics.median(seeks)
        return figures

    def m3u(self, player):
        m3u, _ = list_100k(self.clip)
        started, probe = self.first_frame(player, [m3u])
        figures = {}
        if probe:
            figures["m3u_first_ms"] = (time.monotonic() - started) * 1000
        player.stop()
        return figures

    def scale(self, player):
        """Start to the first frame and SIGTERM to the end with an M3U of 10,000, 100,000 and
        1,000,000 entries on the command line, for both programs alike."""
        figures = {}
        for count in self.args.sizes:
            m3u, _ = list_of(self.clip, count)
            started, probe = self.first_frame(player, [m3u], timeout=180, moving=True)
            label = scale_label(count)
            if probe:
                figures[f"m3u{label}_first_ms"] = (time.monotonic() - started) * 1000
                time.sleep(2)
                figures[f"m3u{label}_exit_ms"] = player.stop(120)
            else:
                player.stop(120)
            time.sleep(0.5)
        return figures

    def exit_100k(self, player):
        m3u, paths = list_100k(self.clip)
        files = [m3u] if isinstance(player, Mpv) else []
        playlist = paths if isinstance(player, Mpv) else self.saved_100k(player, paths)
        started, window = self.start_window(player, files, playlist)
        figures = {}
        if window:
            time.sleep(4)
            figures["exit_100k_ms"] = player.stop(60)
        else:
            player.stop()
        return figures


    def saved_100k(self, player, paths):
        """The 100,000-entry QV.qvp as the player itself saved it at an earlier exit."""
        saved = os.path.join(player.work, "saved100k.qvp")
        if not os.path.exists(saved):
            _, window = self.start_window(player, [], paths)
            time.sleep(4)
            player.stop(60)
            shutil.copy(os.path.join(player.data, "Qorvane", "QV.qvp"), saved)
        return saved


SCALE_SIZES = (10000, 100000, 1000000)


def scale_label(count):
    return f"{count // 1000000}m" if count >= 1000000 else f"{count // 1000}k"


SCENARIOS = {
    "idle": ("idle_window_ms", "cpu_idle_pct", "rss_idle_mib"),
    "playing": ("first_frame_ms", "fps", "cpu_per_frame_ms", "longest_gap_ms", "rss_play_mib", "cpu_paused_pct",
                "seek_ms"),
    "m3u": ("m3u_first_ms",),
    "first": ("first_frame_ms",),
    "exit_100k": ("exit_100k_ms",),
    "scale": tuple(f"m3u{scale_label(n)}_{what}_ms" for n in SCALE_SIZES for what in ("first", "exit")),
}


def start_display(name, screen="1920x1080"):
    server = subprocess.Popen(["Xvfb", name, "-screen", "0", f"{screen}x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    return server


@contextlib.contextmanager
def busy_loops(count):
    """count processes that spin on a core each for as long as the block runs (a machine that every
    core's work has to share)."""
    loops = start_busy_loops(count)
    try:
        yield
    finally:
        stop_busy_loops(loops)


@contextlib.contextmanager
def bench_on_display(args):
    """A private Xvfb of 1920x1080 (--screen) on args.display for as long as the block runs, and a Bench
    on it that knows the empty screen; with --busy N, N busy loops beside it meanwhile."""
    screen = getattr(args, "screen", "1920x1080")
    width, height = (int(n) for n in screen.split("x"))
    server = start_display(args.display, screen)
    manager = None
    if getattr(args, "window_manager", None):
        manager = subprocess.Popen([args.window_manager], env=dict(os.environ, DISPLAY=args.display),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
    try:
        with busy_loops(getattr(args, "busy", 0)):
            if getattr(args, "busy", 0):
                print(f"# {args.busy} busy loops, load {os.getloadavg()[0]:.1f}", flush=True)
            xd = Display(args.display)
            yield Bench(args, xd, xd.pixels(0, 0, width, height))
    finally:
        if manager:
            manager.terminate()
            manager.wait()
        server.terminate()
        server.wait()


def player_arguments(doc, runs, display):
    """The options every benchmark takes: the player, the display, the runs, other builds beside it."""
    parser = argparse.ArgumentParser(description=doc.split("\n")[0])
    parser.add_argument("--program", default=os.path.join(SOURCE, "build/bin/qorvane"))
    parser.add_argument("--display", default=display)
    parser.add_argument("--runs", type=int, default=runs)
    parser.add_argument("--also", action="append", default=[],
                        help="another build of the player, measured in the same rotation")
    parser.add_argument("--screen", default="1920x1080", help="the display's size, WxH")
    parser.add_argument("--window-manager", default=None,
                        help="a window manager to run on the display (openbox), as a desktop has one")
    parser.add_argument("--busy", type=int, default=0,
                        help="busy loops that spin beside the measures (16 on 8 cores: two per core)")
    return parser


def seeded_players(args, kind=Qorvane):
    """The player of --program and those of --also, named apart, each after its first start."""
    players = [kind(program) for program in [args.program, *args.also]]
    for number, player in enumerate(players[1:], start=2):
        player.name = f"qorvane{number}"
        print(f"# {player.name}: {player.program}", flush=True)
    for player in players:
        player.make_seed(args.display)
    return players


def remove_profiles(players):
    for player in players:
        if isinstance(player, Qorvane):
            shutil.rmtree(player.work, ignore_errors=True)


def start_busy_loops(count=None):
    """count busy loops (`while :; do :; done`; two per core unless told), for a measure beside a busy
    machine; stop_busy_loops ends them."""
    count = 2 * os.cpu_count() if count is None else count
    return [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(count)]


def stop_busy_loops(loops):
    for loop in loops:
        loop.kill()
        loop.wait()


def end_measure(server, loops):
    """The busy loops of a measure ended, then its display."""
    stop_busy_loops(loops)
    server.terminate()
    server.wait()


def rotations(players, runs):
    """Each run's order of the players, turned by one each run so that none is always first."""
    for run in range(runs):
        shift = run % len(players)
        yield run, players[shift:] + players[:shift]


def main():
    parser = player_arguments(__doc__, runs=5, display=":127")
    parser.add_argument("--only", default=",".join(s for s in SCENARIOS if s not in ("first", "scale")))
    # The player draws its video in a panel smaller than the screen, mpv in a window the size of the
    # clip: software OpenGL's cost grows with the pixels drawn, so per-frame figures compare fairly
    # only with mpv's window set to the player's video size (WxH, e.g. 1730x973 on 1920x1080).
    parser.add_argument("--mpv-geometry", default=None)
    # The list sizes of --only scale (mpv spends its whole 180 s wait on 1,000,000 every round).
    # The film every figure plays (the lists' entries link to it too).
    parser.add_argument("--clip", choices=tuple(CLIPS), default="1080p")
    parser.add_argument("--sizes", default=",".join(map(str, SCALE_SIZES)),
                        type=lambda text: [int(n) for n in text.split(",")])
    args = parser.parse_args()
    with bench_on_display(args) as bench:
        qorvanes = seeded_players(args)
        players = [*qorvanes, Mpv(args.mpv_geometry)]
        results = {p.name: {} for p in players}
        scenarios = [s for s in args.only.split(",") if s in SCENARIOS]
        for scenario in scenarios:
            run = getattr(bench, scenario)
            # The first round warms both up and is not counted.
            for i, order in rotations(players, args.runs + 1):
                for player in order:
                    got = run(player)
                    time.sleep(0.5)
                    if i == 0:
                        continue
                    for key, value in got.items():
                        results[player.name].setdefault(key, []).append(value)
                    print(f"# {scenario} run {i} {player.name}: "
                          + ", ".join(f"{k}={v:.1f}" for k, v in got.items()), flush=True)
        print(f"load {os.getloadavg()[0]:.1f}")
        report(results, [k for s in scenarios for k in SCENARIOS[s]], args.runs)
        remove_profiles(qorvanes)


def report(results, keys, runs):
    def median(name, key):
        values = [v for v in results[name].get(key, []) if v == v]
        return statistics.median(values) if values else float("nan")

    players = [name for name in results if name != "mpv"]
    print(f"\n| figure ({runs} runs, medians) | " + " | ".join(players) + " | mpv | "
          + " | ".join(f"ratio {name}" for name in players) + " |")
    print("|---" * (2 * len(players) + 2) + "|")
    for key in keys:
        m = median("mpv", key)
        values = [median(name, key) for name in players]
        ratios = [f"{v / m:.2f}" if m > 0 else "n/a" for v in values]
        print(f"| {key} | " + " | ".join(f"{v:.1f}" for v in values) + f" | {m:.1f} | "
              + " | ".join(ratios) + " |")


if __name__ == "__main__":
    sys.exit(main())
