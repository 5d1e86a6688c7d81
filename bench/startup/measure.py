#!/usr/bin/env python3
"""Start-up time and peak memory of norvessa, measured from outside.

    measure.py --display :N --norvessa BIN --minimal BIN --fair BIN [--runs N] [--series S] [--work DIR]

Start-up: from process start to the first complete frame of the main window,
for norvessa, for the smallest Qt Widgets program (bare, and showing one line
of Chinese text in the face "宋体" maps to) and for the fair reference (the
main window's strings in the same faces and sizes with stock widgets,
bench/startup/fair_reference.cpp), interleaved: S series of N runs of each
program. The first complete frame is seen by the X server: the
DAMAGE extension reports every rectangle drawn, and the frame is complete
when the drawing since the window was mapped covers the whole window
(bench/startup/damage.py; it blocks on the server's socket, so no polling
competes with the programs). Each series gives the ratio of the medians; the
median ratio and its range over the series are printed (goal: norvessa within
1.05 times the fair reference; the ratio to the minimal program with Chinese
text is printed too).

Memory: one session that opens every window once (a 201-station well opened
through the open dialog, the station list, the projection view at 400%, both
report previews, the help window), then the high-water mark of the resident
set (VmHWM in /proc/PID/status) before 退 出, beside the VmHWM of the minimal
program with Chinese text once its window is drawn. Goal: at most 1.5 times
that. With --stations N[,N...] the same session on a well of N stations,
beside the 201-station one: at most 1.3 times.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse  # noqa: E402
import os
import shutil
import statistics
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

from norvessa_ui import (  # noqa: E402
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

sys.path.insert(0, HERE)
from damage import DamageWatcher, XError  # noqa: E402

START_GOAL = 1.05
MEMORY_GOAL = 1.5
LARGE_MEMORY_GOAL = 1.3


def well_file(path, stations=201):
    """A well file of `stations` stations whose inclination and azimuth
    change at every station."""
    lines = ['"BENCH-201","2026-01-01","bench"']
    for i in range(stations):
        md = 100 + 10 * i
        incl = 1 + (i % 40) * 0.75
        azi = (17 + i * 7.3) % 360
        lines.append("%d,%g,%.2f" % (md, incl, azi))
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def vm_hwm_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise Failure("no VmHWM for %d" % pid)


def keep_smaps(pid, suffix=""):
    """With NORVESSA_BENCH_SMAPS=FILE, the mappings' memory at the peak
    reading (FILE for norvessa, FILE.minimal for the minimal program)."""
    path = os.environ.get("NORVESSA_BENCH_SMAPS")
    if path:
        shutil.copy("/proc/%d/smaps" % pid, path + suffix)


def memory_step(pid, what):
    """With --steps: the resident set after each step, and whether libcups
    is mapped."""
    status = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            status[key] = value.split()[0] if value.split() else ""
    with open("/proc/%d/maps" % pid) as f:
        cups = any("libcups.so" in line for line in f)
    print("  %-34s VmRSS %6.1f MB  VmHWM %6.1f MB%s"
          % (what, int(status["VmRSS"]) / 1024, int(status["VmHWM"]) / 1024, "  libcups loaded" if cups else ""))


def memory_session(x, binary, home, display, steps=False, stations=201):
    well = os.path.join(home, "bench-%d.txt" % stations)
    well_file(well, stations)
    p = Program(x, binary, program_env(home, display), os.path.join(home, "program.log"))
    step = (lambda what: memory_step(p.pid, what)) if steps else (lambda what: None)
    try:
        p.wait_idle()
        step("main window")
        p.button("打开")
        dlg = p.wait_dialog(OPEN_TITLE, "open dialog")
        x.type(well)
        x.key("Return")
        x.wait_gone(dlg)
        step("well opened")

        p.button("显示数据")
        w = p.wait_dialog("显示数据", "station list")
        step("station list open")
        x.click(w, *centre(FORM2_EXIT))
        x.wait_gone(w)

        p.button("显示图形")
        w = p.wait_dialog("水平图显示", "projection view")
        x.click(w, ZOOM_COMBO[0] + ZOOM_COMBO[2] - 6, ZOOM_COMBO[1] + ZOOM_COMBO[3] // 2)
        time.sleep(0.3)
        x.key("Down", "Down", "Down", "Return")
        time.sleep(0.5)
        step("projection view at 400%")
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
            step("preview of %s open" % caption)
            x.click(w, items[-1], p.menu_height // 2)
            x.wait_gone(w)

        p.menu(3)  # the menu bar: [历史记录], 选项, 垂直投影, 帮助
        w = p.wait_dialog("帮助", "help window", size=HELP_SIZE)
        step("help window open")
        x.click(w, *close_button(x.geometry(w)[2]))
        x.wait_gone(w)

        hwm = vm_hwm_kb(p.pid)
        keep_smaps(p.pid)
        p.button("退出")
        p.wait_exit()
        return hwm
    finally:
        p.kill()


def start_up(watcher, programs, env, args):
    """The interleaved series of first frames and their ratios; True when
    the goal is met, None when the X server could not tell."""
    try:
        # Warm the file cache once, then interleave so that drifts hit all alike.
        for argv in programs.values():
            watcher.first_frame(argv, env)
        series = []
        for _ in range(args.series):
            runs = {name: [] for name in programs}
            for _ in range(args.runs):
                for name, argv in programs.items():
                    runs[name].append(watcher.first_frame(argv, env))
            series.append(runs)
    except XError as e:
        print("start-up: %s" % e)
        return None

    def med(runs, name, k):
        return statistics.median(r[k] for r in runs[name]) * 1000

    print("start-up, %d series of %d runs each (medians, ms)   mapped   complete frame" % (args.series, args.runs))
    for name in programs:
        mapped = statistics.median(med(r, name, 0) for r in series)
        complete = statistics.median(med(r, name, 1) for r in series)
        print("  %-46s %7.1f %9.1f" % (name, mapped, complete))

    def ratios(reference):
        return sorted(med(r, "norvessa", 1) / med(r, reference, 1) for r in series)

    bare = ratios("minimal")
    print("  norvessa / minimal: %.2f (%.2f-%.2f)" % (statistics.median(bare), bare[0], bare[-1]))
    cjk = ratios("minimal + one line of CJK text")
    print("  norvessa / minimal + one line of CJK text: %.2f (%.2f-%.2f)"
          % (statistics.median(cjk), cjk[0], cjk[-1]))
    fair = ratios("fair reference (same strings, stock widgets)")
    ratio = statistics.median(fair)
    ok_start = ratio <= START_GOAL
    print("  norvessa / fair reference: %.2f (%.2f-%.2f)  (goal <= %.2f: %s)"
          % (ratio, fair[0], fair[-1], START_GOAL, "met" if ok_start else "MISSED"))
    fair_cjk = sorted(med(r, "fair reference (same strings, stock widgets)", 1)
                      / med(r, "minimal + one line of CJK text", 1) for r in series)
    print("  fair reference / minimal + one line of CJK text: %.2f (%.2f-%.2f)"
          % (statistics.median(fair_cjk), fair_cjk[0], fair_cjk[-1]))

    return ok_start


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--display", required=True)
    ap.add_argument("--norvessa", required=True)
    ap.add_argument("--minimal", required=True)
    ap.add_argument("--fair", required=True)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--series", type=int, default=5)
    ap.add_argument("--work")
    ap.add_argument("--steps", action="store_true", help="print the memory after each step of the session")
    ap.add_argument("--memory-only", action="store_true", help="measure the memory only")
    ap.add_argument("--stations", type=lambda v: [int(n) for n in v.split(",")], default=[],
                    help="also run the memory session on wells of these sizes (e.g. 100000),"
                    " each beside the 201-station session")
    args = ap.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="norvessa-bench-")
    x = Display(args.display, os.path.join(work, "artifacts"))
    home = os.path.join(work, "home")
    os.makedirs(home, exist_ok=True)
    env = program_env(home, args.display)
    watcher = DamageWatcher(args.display)

    programs = {
        "minimal": [args.minimal],
        "minimal + one line of CJK text": [args.minimal, "--text"],
        "fair reference (same strings, stock widgets)": [args.fair],
        "norvessa": [args.norvessa],
    }
    ok_start = True
    if not args.memory_only:
        ok_start = start_up(watcher, programs, env, args)
        if ok_start is None:
            return 2

    try:
        minimal_hwm = []

        def minimal_drawn(proc):
            minimal_hwm.append(vm_hwm_kb(proc.pid))
            keep_smaps(proc.pid, ".minimal")

        watcher.first_frame(programs["minimal + one line of CJK text"], env, on_frame=minimal_drawn)
        hwm = memory_session(x, args.norvessa, home, args.display, args.steps)
        ratio = hwm / minimal_hwm[0]
        ok_mem = ratio <= MEMORY_GOAL
        print("peak memory of a session opening every window: VmHWM %.1f MB, %.2f times the minimal"
              " program with CJK text (%.1f MB)  (goal <= %.2f: %s)"
              % (hwm / 1024, ratio, minimal_hwm[0] / 1024, MEMORY_GOAL, "met" if ok_mem else "MISSED"))
        for stations in args.stations:
            large = memory_session(x, args.norvessa, home, args.display, args.steps, stations)
            growth = large / hwm
            ok_large = growth <= LARGE_MEMORY_GOAL
            ok_mem = ok_mem and ok_large
            print("  the same session with %d stations: VmHWM %.1f MB, %.2f times the 201-station"
                  " session  (goal <= %.2f: %s)"
                  % (stations, large / 1024, growth, LARGE_MEMORY_GOAL, "met" if ok_large else "MISSED"))
    except Failure as e:
        print("peak memory: the session could not be driven: %s" % e)
        ok_mem = False
    return 0 if ok_start and ok_mem else 1


if __name__ == "__main__":
    sys.exit(main())
