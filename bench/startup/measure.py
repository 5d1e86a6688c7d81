#!/usr/bin/env python3
"""Start-up time and peak memory of norvessa, measured from outside.

    measure.py --display :N --norvessa BIN --minimal BIN [--runs N] [--work DIR]

Start-up: from process start to the first painted main window, for norvessa
and for the smallest Qt Widgets program (bare, and showing one line of
Chinese text in the face "宋体" maps to), alternating, N runs each; the
medians are compared (goal: norvessa within 1.15 times the minimal program
with Chinese text).
"Mapped" is when the window becomes viewable (xdotool search, polled every few
milliseconds); "painted" is when the pixels of the window differ from what the
screen showed there before the start (screen grabs, so a few tens of
milliseconds coarser).

Memory: one session that opens every window once (a 201-station well opened
through the open dialog, the station list, the projection view at 400%, both
report previews, the help window), then the high-water mark of the resident
set (VmHWM in /proc/PID/status) before 退 出. Goal: under 80 MB.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse  # noqa: E402
import os
import socket
import statistics
import struct
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

from norvessa_ui import (  # noqa: E402
    APP_TITLE,
    FORM2_EXIT,
    HELP_SIZE,
    OPEN_TITLE,
    ZOOM_COMBO,
    ZOOM_EXIT,
    Program,
    close_button,
    program_env,
)
from x11 import Display, Failure, centre  # noqa: E402

START_GOAL = 1.15
MEMORY_GOAL_MB = 80


class RootGrabber:
    """Reads screen pixels straight from the X server (a GetImage request on
    the root window over the display's Unix socket), about a millisecond a
    grab, where a screenshot program takes tens of milliseconds."""

    def __init__(self, display):
        number = display.split(":")[1].split(".")[0]
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect("/tmp/.X11-unix/X" + number)
        # Little-endian, protocol 11.0, no authorisation (a private Xvfb).
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise Failure("the X server refused the connection")
        extra = self._read(struct.unpack("<H", head[6:8])[0] * 4)
        vendor_len = struct.unpack("<H", extra[16:18])[0]
        formats = extra[21]
        screens_at = 32 + (vendor_len + 3) // 4 * 4 + 8 * formats
        self.root = struct.unpack("<I", extra[screens_at : screens_at + 4])[0]

    def _read(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise Failure("the X server closed the connection")
            data += chunk
        return data

    def grab(self, x, y, w, h):
        # GetImage (73), ZPixmap, all planes.
        self.sock.sendall(struct.pack("<BBHIhhHHI", 73, 2, 5, self.root, x, y, w, h, 0xFFFFFFFF))
        head = self._read(32)
        if head[0] != 1:
            raise Failure("GetImage failed (X error %d)" % head[1])
        return self._read(struct.unpack("<I", head[4:8])[0] * 4)


def time_to_window(x, grabber, argv, env, title, probe):
    """Seconds from the start of the process to its mapped window and to its
    first painted pixels."""
    before = grabber.grab(*probe)
    t0 = time.monotonic()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped = painted = None
        deadline = t0 + 30
        while mapped is None:
            out = x.xdo("search", "--all", "--onlyvisible", "--pid", proc.pid, "--name", "^%s$" % title, check=False)
            if out.split():
                mapped = time.monotonic() - t0
                break
            if time.monotonic() > deadline or proc.poll() is not None:
                raise Failure("%s showed no window" % argv[0])
            time.sleep(0.002)
        # The probe lies inside the window (both programs place theirs around
        # the screen centre); poll until its pixels change.
        while painted is None:
            if grabber.grab(*probe) != before:
                painted = time.monotonic() - t0
            elif time.monotonic() > deadline:
                raise Failure("%s never painted its window" % argv[0])
        return mapped, painted
    finally:
        proc.kill()
        proc.wait()


def well_file(path, stations=201):
    """A well file of 201 stations (the most a survey may hold) whose
    inclination and azimuth change at every station."""
    lines = ['"BENCH-201","2026-01-01","bench"']
    for i in range(stations):
        md = 100 + 10 * i
        incl = 1 + (i % 40) * 0.75
        azi = (17 + i * 7.3) % 360
        lines.append("%g,%g,%.2f" % (md, incl, azi))
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def vm_hwm_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise Failure("no VmHWM for %d" % pid)


def memory_session(x, binary, home, display):
    well = os.path.join(home, "bench-201.txt")
    well_file(well)
    p = Program(x, binary, program_env(home, display), os.path.join(home, "program.log"))
    try:
        p.button("打开")
        dlg = p.wait_dialog(OPEN_TITLE, "open dialog")
        x.type(well)
        x.key("Return")
        x.wait_gone(dlg)

        p.button("显示数据")
        w = p.wait_dialog("显示数据", "station list")
        x.click(w, *centre(FORM2_EXIT))
        x.wait_gone(w)

        p.button("显示图形")
        w = p.wait_dialog("水平图显示", "projection view")
        x.click(w, ZOOM_COMBO[0] + ZOOM_COMBO[2] - 6, ZOOM_COMBO[1] + ZOOM_COMBO[3] // 2)
        time.sleep(0.3)
        x.key("Down", "Down", "Down", "Return")
        time.sleep(0.5)
        x.click(w, *centre(ZOOM_EXIT))
        x.wait_gone(w)

        for caption in ("数据", "图形"):
            p.button(caption)
            w = p.wait_dialog("预览", "preview")
            time.sleep(0.3)
            items = x.menu_items(w, p.menu_height)
            # 75% 100% 150% 200% 页数选择 打印 存为PDF 退出
            if len(items) != 8:
                raise Failure("preview menu bar: %d items" % len(items))
            x.click(w, items[-1], p.menu_height // 2)
            x.wait_gone(w)

        p.menu(2)  # the menu bar: [历史记录], 垂直投影, 帮助
        w = p.wait_dialog("|" + APP_TITLE, "help window", size=HELP_SIZE)
        x.click(w, *close_button(x.geometry(w)[2]))
        x.wait_gone(w)

        hwm = vm_hwm_kb(p.pid)
        p.button("退出")
        p.wait_exit()
        return hwm
    finally:
        p.kill()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--display", required=True)
    ap.add_argument("--norvessa", required=True)
    ap.add_argument("--minimal", required=True)
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--work")
    args = ap.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="norvessa-bench-")
    x = Display(args.display, os.path.join(work, "artifacts"))
    home = os.path.join(work, "home")
    os.makedirs(home, exist_ok=True)
    env = program_env(home, args.display)
    sw, sh = x.screen_size()
    grabber = RootGrabber(args.display)

    programs = {
        "minimal": ([args.minimal], "minimal"),
        "minimal + one line of CJK text": ([args.minimal, "--text"], "minimal"),
        "norvessa": ([args.norvessa], APP_TITLE),
    }
    results = {name: [] for name in programs}
    # Both windows are placed around the screen centre; a small probe there
    # lies inside either of them.
    probe = (sw // 2 - 40, sh // 2 - 8, 16, 16)
    # Warm the file cache once, then alternate so that drifts hit both alike.
    for name, (argv, title) in programs.items():
        time_to_window(x, grabber, argv, env, title, probe)
    for _ in range(args.runs):
        for name, (argv, title) in programs.items():
            results[name].append(time_to_window(x, grabber, argv, env, title, probe))

    def med(name, k):
        return statistics.median(r[k] for r in results[name]) * 1000

    print("start-up over %d runs each (median, ms)     mapped   painted" % args.runs)
    for name in programs:
        print("  %-40s %7.1f %9.1f" % (name, med(name, 0), med(name, 1)))
    print("  norvessa / minimal (painted): %.2f" % (med("norvessa", 1) / med("minimal", 1)))
    ratio = med("norvessa", 1) / med("minimal + one line of CJK text", 1)
    ok_start = ratio <= START_GOAL
    print("  norvessa / minimal + one line of CJK text (painted): %.2f  (goal <= %.2f: %s)"
          % (ratio, START_GOAL, "met" if ok_start else "MISSED"))

    try:
        hwm = memory_session(x, args.norvessa, home, args.display)
        mb = hwm / 1024
        ok_mem = mb < MEMORY_GOAL_MB
        print("peak memory of a session opening every window: VmHWM %.1f MB  (goal < %d MB: %s)"
              % (mb, MEMORY_GOAL_MB, "met" if ok_mem else "MISSED"))
    except Failure as e:
        print("peak memory: the session could not be driven: %s" % e)
        ok_mem = False
    return 0 if ok_start and ok_mem else 1


if __name__ == "__main__":
    sys.exit(main())
