#!/usr/bin/env python3
"""Two running copies of the program sharing the choices of 选项.

    shared_options.py --display :N --binary PREFIX/bin/norvessa --work DIR
                      [--artifacts DIR]

Copy B starts, then copy A, both with the same settings file. A picks
计算方法 > 最小曲率法; then B, started earlier, picks 狗腿基长 > 30米. The
settings file must then hold Method=mcm and DoglegBase=30: B's pick writes
only the key it changes. Both menus are worked with the pointer and the keys,
as a user does; the file is read as the next start reads it. Exit status:
0 passed, 1 a check failed, 77 skipped (no X server).
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse  # noqa: E402
import configparser
import os
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from norvessa_ui import display_found  # noqa: E402
from session import SKIP, Session  # noqa: E402
from x11 import Failure  # noqa: E402

OPTIONS_MENU = 1  # 历史记录, 选项, 垂直投影, 帮助


class SharedOptions(Session):
    def settings(self):
        path = os.path.join(self.home, ".config", "Demo3.conf")
        parser = configparser.ConfigParser()
        parser.optionxform = str
        if os.path.exists(path):
            parser.read(path, encoding="utf-8")
        return dict(parser["Options"]) if parser.has_section("Options") else {}

    def wait_settings(self, want, what):
        deadline = time.monotonic() + 15
        while True:
            got = self.settings()
            if all(got.get(k) == v for k, v in want.items()):
                return got
            if time.monotonic() > deadline:
                raise Failure("%s: the settings hold %s, want %s" % (what, got, want))
            time.sleep(0.1)

    def pick(self, p, keys, what):
        """Opens 选项 of copy `p` with a click and picks an item with the
        keys (Down to the submenu's item, Right into it, Down to the choice,
        Return)."""
        before = self.x.windows(pid=p.pid)
        p.menu(OPTIONS_MENU)
        menu = p.popup("menu 选项 of %s" % what, before)
        self.x.screenshot("options-" + what.replace(" ", "-"))
        self.x.key(*keys)
        p.wait_closed(menu, "menu 选项 of %s" % what)

    def group_two_copies(self):
        """Copy A's 最小曲率法 survives copy B's later 30米."""
        b = self.start()
        copy_b = b
        a = self.start()
        self.program = None
        # Side by side: the test display has no window manager, and both
        # copies place themselves alike.
        bx, by, bw, _ = self.x.geometry(copy_b.main)
        self.x.xdo("windowmove", "--sync", a.main, bx + bw + 20, by)
        try:
            self.pick(a, ["Down", "Right", "Down", "Return"], "copy A")
            self.wait_settings({"Method": "mcm"}, "copy A picked 最小曲率法")
            self.pick(copy_b, ["Down", "Down", "Right", "Down", "Return"], "copy B")
            got = self.wait_settings({"DoglegBase": "30"}, "copy B picked 30米")
            if got.get("Method") != "mcm":
                raise Failure("copy B's 30米 undid copy A's method: the settings hold %s" % got)
            self.log("  settings: %s" % got)
        finally:
            for p in (a, copy_b):
                if p.alive():
                    p.kill()

    def run(self):
        try:
            self.log("== two copies: " + self.group_two_copies.__doc__.strip())
            self.group_two_copies()
            self.log("   ok")
        except Exception as e:  # noqa: BLE001 - reported, then the programs are ended
            self.failures.append(str(e))
            self.log("   FAILED: %s" % e)
            if not isinstance(e, Failure):
                traceback.print_exc()
            try:
                self.x.screenshot("FAILED-options")
            except Exception:  # noqa: BLE001
                pass
        return 1 if self.failures else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--display", required=True)
    ap.add_argument("--display-file", action="store_true", help="--display names a file holding the display")
    ap.add_argument("--binary", required=True)
    ap.add_argument("--compute")
    ap.add_argument("--work", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    args.cups_dir = None  # nothing is printed here
    if not display_found(args):
        return SKIP
    return SharedOptions(args).run()


if __name__ == "__main__":
    sys.exit(main())
