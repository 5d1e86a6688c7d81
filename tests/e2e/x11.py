"""Driving the real program on an X server as a person would: xdotool for the
pointer and the keyboard, ImageMagick's import for screenshots. Standard
library only.

Window positions come from the layouts in twips (15 twips a pixel) and are
taken relative to the window's client origin as xdotool reports it. There is
no window manager, so a window's X geometry is its client area.
"""

import os
import re
import shutil
import subprocess
import time

TWIPS_PER_PIXEL = 15


def px(twips):
    """Twips to pixels, rounding halves away from zero (as the program does)."""
    return int((twips + TWIPS_PER_PIXEL // 2) // TWIPS_PER_PIXEL) if twips >= 0 else -px(-twips)


def twips_rect(left, top, width, height):
    return (px(left), px(top), px(width), px(height))


def centre(rect):
    x, y, w, h = rect
    return (x + w // 2, y + h // 2)


class Failure(Exception):
    pass


class Image:
    """An RGB screenshot region read from a binary PPM."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    @classmethod
    def from_ppm(cls, data):
        # P6 <w> <h> <max> then raw RGB; comments are not written by import.
        fields = []
        pos = 0
        while len(fields) < 4:
            m = re.compile(rb"\s*(#[^\n]*\n\s*)*(\S+)").match(data, pos)
            if not m:
                raise Failure("not a PPM image")
            fields.append(m.group(2))
            pos = m.end()
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("unexpected PPM header %r" % fields)
        width, height = int(fields[1]), int(fields[2])
        pixels = data[pos + 1 : pos + 1 + width * height * 3]
        if len(pixels) != width * height * 3:
            raise Failure("short PPM data")
        return cls(width, height, pixels)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i : i + 3])

    def row(self, y):
        i = y * self.width * 3
        return [tuple(self.pixels[j : j + 3]) for j in range(i, i + self.width * 3, 3)]

    def crop(self, x, y, w, h):
        out = bytearray()
        for yy in range(y, y + h):
            i = (yy * self.width + x) * 3
            out += self.pixels[i : i + w * 3]
        return Image(w, h, bytes(out))

    def bbox_of(self, colour, tolerance=0):
        """Bounding box (x, y, w, h) of the pixels of one colour, or None."""
        xs, ys = [], []
        for y in range(self.height):
            base = y * self.width * 3
            for x in range(self.width):
                p = self.pixels[base + 3 * x : base + 3 * x + 3]
                if all(abs(p[k] - colour[k]) <= tolerance for k in range(3)):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def count_of(self, colour):
        target = bytes(colour)
        return sum(1 for i in range(0, len(self.pixels), 3) if self.pixels[i : i + 3] == target)

    def non_uniform_2x2_fraction(self):
        """Share of aligned 2 x 2 blocks whose four pixels are not all equal.
        A picture drawn at half resolution and doubled has none."""
        blocks = mixed = 0
        for y in range(0, self.height - 1, 2):
            for x in range(0, self.width - 1, 2):
                a = self.pixel(x, y)
                blocks += 1
                if a != self.pixel(x + 1, y) or a != self.pixel(x, y + 1) or a != self.pixel(x + 1, y + 1):
                    mixed += 1
        return mixed / blocks if blocks else 0.0


class Display:
    def __init__(self, display, artifacts, log=print):
        self.env = dict(os.environ, DISPLAY=display)
        self.artifacts = artifacts
        self.log = log
        self.shot_no = 0
        # What Program.open_by had to click twice in this session.
        self.repeated_clicks = []
        os.makedirs(artifacts, exist_ok=True)
        for tool in ("xdotool", "import"):
            if not shutil.which(tool):
                raise Failure(tool + " is not installed")

    # -- low level -------------------------------------------------------
    def xdo(self, *args, check=True):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True, timeout=30)
        if check and r.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(map(str, args)), r.stderr.strip()))
        return r.stdout

    def screen_size(self):
        w, h = self.xdo("getdisplaygeometry").split()
        return int(w), int(h)

    # -- windows ---------------------------------------------------------
    def windows(self, pid=None, name=None):
        """Visible (mapped) windows, optionally of one process and/or whose
        name matches a regular expression."""
        args = ["search", "--all", "--onlyvisible"]
        if pid is not None:
            args += ["--pid", pid]
        args += ["--name", name if name is not None else ""]
        out = self.xdo(*args, check=False)
        return [int(w) for w in out.split()]

    def name(self, wid):
        return self.xdo("getwindowname", wid, check=False).rstrip("\n")

    # Windows that come and go with the pointer and are no dialogs.
    TRANSIENT_TYPES = ("TOOLTIP", "POPUP_MENU", "DROPDOWN_MENU", "COMBO", "NOTIFICATION")

    def window_type(self, wid):
        """The window's _NET_WM_WINDOW_TYPE without its prefix (NORMAL,
        DIALOG, TOOLTIP...), or "" when it has none."""
        r = subprocess.run(["xprop", "-id", str(wid), "_NET_WM_WINDOW_TYPE"], env=self.env, capture_output=True,
                           text=True, timeout=30)
        m = re.search(r"_NET_WM_WINDOW_TYPE_(\w+)", r.stdout)
        return m.group(1) if m else ""

    def geometry(self, wid):
        out = self.xdo("getwindowgeometry", "--shell", wid)
        g = dict(line.split("=", 1) for line in out.split())
        return (int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"]))

    def wait_window(self, pid, name=None, exclude=(), timeout=10.0, what=None, size=None, transient=False):
        """Waits for a mapped window of the process that is not in exclude,
        whose name matches the regular expression name (exactly, anchored)
        and, when size is given, whose size is within 3 pixels of it.
        Tool tips and pop-up menus count only with transient=True."""
        pattern = re.compile("^(?:%s)$" % name) if name is not None else None
        deadline = time.monotonic() + timeout
        while True:
            for wid in self.windows(pid=pid):
                if wid in exclude:
                    continue
                if pattern and not pattern.match(self.name(wid)):
                    continue
                if not transient and self.window_type(wid) in self.TRANSIENT_TYPES:
                    continue
                if size is not None:
                    _, _, w, h = self.geometry(wid)
                    if abs(w - size[0]) > 3 or abs(h - size[1]) > 3:
                        continue
                return wid
            if time.monotonic() > deadline:
                seen = ["%d %r %s %s" % (w, self.name(w), self.window_type(w), self.geometry(w))
                        for w in self.windows(pid=pid)]
                raise Failure("no window %s appeared within %.0f s; visible: %s; %s"
                              % (what or name, timeout, seen, self.under_pointer()))
            time.sleep(0.05)

    def wait_gone(self, wid, timeout=10.0, what="window"):
        deadline = time.monotonic() + timeout
        while wid in self.windows():
            if time.monotonic() > deadline:
                raise Failure("%s %d did not close within %.0f s" % (what, wid, timeout))
            time.sleep(0.05)

    def under_pointer(self):
        """The pointer's position and the id of the window under it, for
        messages about clicks."""
        g = self.mouse_location()
        return "pointer at %s,%s over window %s" % (g["X"], g["Y"], g.get("WINDOW", "?"))

    def no_window(self, pid, name, exclude=()):
        """Asserts that no window matching name is there once the process has
        handled everything it was sent (see wait_idle): a window it opens in
        answer is mapped by then."""
        wait_idle(pid)
        try:
            wid = self.wait_window(pid, name, exclude=exclude, timeout=0)
        except Failure:
            return
        raise Failure("unexpected window %r (%d) appeared" % (self.name(wid), wid))

    # -- input -------------------------------------------------------------
    def mouse_location(self):
        """xdotool's X, Y, SCREEN and WINDOW (the window under the pointer)."""
        out = self.xdo("getmouselocation", "--shell")
        return dict(line.split("=", 1) for line in out.split())

    def pointer(self):
        g = self.mouse_location()
        return int(g["X"]), int(g["Y"])

    def move_to(self, x, y):
        # --sync waits for the pointer to move, so it would hang when the
        # pointer is there already.
        if self.pointer() != (x, y):
            self.xdo("mousemove", "--sync", x, y)

    def click(self, wid, x, y, button=1):
        """Clicks at (x, y) of the window's client area."""
        wx, wy, _, _ = self.geometry(wid)
        self.move_to(wx + x, wy + y)
        self.xdo("click", button)

    def drag(self, wid, x, y, dx, dy):
        wx, wy, _, _ = self.geometry(wid)
        self.move_to(wx + x, wy + y)
        self.xdo("mousedown", 1)
        steps = 8
        for i in range(1, steps + 1):
            self.move_to(wx + x + dx * i // steps, wy + y + dy * i // steps)
            time.sleep(0.02)
        self.xdo("mouseup", 1)

    def key(self, *keys):
        self.xdo("key", "--clearmodifiers", "--delay", 30, *keys)

    def type(self, text):
        self.xdo("type", "--clearmodifiers", "--delay", 12, text)

    # -- pictures ----------------------------------------------------------
    def grab(self, x, y, w, h):
        r = subprocess.run(
            ["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8", "ppm:-"],
            env=self.env,
            capture_output=True,
            timeout=30,
        )
        if r.returncode != 0:
            raise Failure("import failed: %s" % r.stderr.decode(errors="replace"))
        return Image.from_ppm(r.stdout)

    def grab_window(self, wid, rect=None):
        wx, wy, ww, wh = self.geometry(wid)
        if rect is None:
            rect = (0, 0, ww, wh)
        x, y, w, h = rect
        return self.grab(wx + x, wy + y, w, h)

    def screenshot(self, label, wid=None):
        """Keeps a PNG of the screen (or of one window) as a test artefact."""
        self.shot_no += 1
        path = os.path.join(self.artifacts, "%02d-%s.png" % (self.shot_no, label))
        if wid is None:
            args = ["import", "-window", "root", path]
        else:
            x, y, w, h = self.geometry(wid)
            args = ["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", path]
        subprocess.run(args, env=self.env, check=True, timeout=30)
        self.log("  screenshot " + os.path.basename(path))
        return path

    def menu_items(self, wid, menu_height):
        """Horizontal centres of the items of a window's menu bar, found as
        runs of dark text pixels in the bar, separated by gaps wider than the
        gaps inside one caption."""
        _, _, ww, _ = self.geometry(wid)
        img = self.grab_window(wid, (0, 0, ww, menu_height))
        dark_columns = []
        for x in range(img.width):
            dark = False
            for y in range(img.height):
                r, g, b = img.pixel(x, y)
                if r * 299 + g * 587 + b * 114 < 110000:
                    dark = True
                    break
            dark_columns.append(dark)
        items = []
        start = None
        gap = 0
        for x, dark in enumerate(dark_columns + [False] * 8):
            if dark:
                if start is None:
                    start = x
                gap = 0
                end = x
            elif start is not None:
                gap += 1
                if gap >= 7:
                    items.append((start + end) // 2)
                    start = None
        return items


def process_activity(pid):
    """(context switches of all the process's threads so far, whether every
    thread is asleep). A thread that wakes for any reason (an X event, a
    timer) adds a switch when it sleeps again."""
    switches = 0
    asleep = True
    task_dir = "/proc/%d/task" % pid
    for tid in os.listdir(task_dir):
        try:
            with open(os.path.join(task_dir, tid, "status")) as f:
                for line in f:
                    key, _, value = line.partition(":")
                    if key == "State":
                        asleep = asleep and value.split()[0] == "S"
                    elif key in ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"):
                        switches += int(value)
        except FileNotFoundError:  # a thread that just ended: not idle yet
            asleep = False
    return switches, asleep


def wait_idle(pid, quiet=0.25, timeout=15.0, what="the program"):
    """Waits until every thread of the process has slept, without waking,
    for `quiet` seconds: it has then handled every event the X server had
    sent it (the input of the last action included) and is waiting for
    more. A caret blinking every 0.5 s leaves such a gap between blinks."""
    deadline = time.monotonic() + timeout
    last = None
    since = 0.0
    while True:
        now = time.monotonic()
        try:
            switches, asleep = process_activity(pid)
        except FileNotFoundError:
            raise Failure("%s (process %d) has ended" % (what, pid))
        if asleep and switches == last:
            if now - since >= quiet:
                return
        else:
            last = switches if asleep else None
            since = now
        if now > deadline:
            raise Failure("%s did not come to rest within %.0f s" % (what, timeout))
        time.sleep(0.02)

