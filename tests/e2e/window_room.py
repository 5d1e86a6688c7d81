#!/usr/bin/env python3
"""Windows given more room on a real X server, as a user resizes them.

    window_room.py --display :N --binary PREFIX/bin/norvessa --work DIR
                   [--artifacts DIR]

The station list and the projection view resized (the test display has no
window manager, so xdotool sizes them as a window manager would when it
maximises them): the list and the plot grow with the window, and 退出 is found
and clicked where it now stands, against the bottom-right corner. The print
preview resized shows more of its page; at "150%" the mouse wheel, End, Home
and PageDown scroll it (Home back to exactly the first picture, PageDown a
window height, to the end of the one page). Exit status: 0 passed,
1 a check failed, 77 skipped (no X server).
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse  # noqa: E402
import os
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from norvessa_ui import (  # noqa: E402
    EXAMPLE_SURVEY,
    FORM2_EXIT,
    FORM2_SIZE,
    LIGHT_CYAN,
    ZOOM_EXIT,
    ZOOM_SIZE,
    ZOOM_VIEWPORT,
    display_found,
)
from session import SKIP, Session  # noqa: E402
from x11 import Failure, centre  # noqa: E402

WHITE = (255, 255, 255)


class WindowRoom(Session):
    def resize(self, wid, w, h, what):
        self.x.xdo("windowsize", "--sync", wid, w, h)
        deadline = time.monotonic() + 10
        while self.x.geometry(wid)[2:] != (w, h):
            if time.monotonic() > deadline:
                raise Failure("%s stayed %s, want %dx%d" % (what, self.x.geometry(wid)[2:], w, h))
            time.sleep(0.05)
        self.program.wait_idle()

    def grown(self, wid, rect, colour, before_count, what, factor):
        """The pixels of `colour` in `rect` of the window once it grew: at
        least `factor` times the `before_count` of before."""
        after = self.settled_grab(wid, rect, what).count_of(colour)
        self.log("  %s: %d pixels of %s, %d before" % (what, after, colour, before_count))
        if after < before_count * factor:
            raise Failure("%s: %d pixels of %s, want at least %.1f times the %d before"
                          % (what, after, colour, factor, before_count))

    def exit_at_corner(self, p, wid, exit_rect, design, size, what):
        """Clicks 退出 where it stands after the window grew from `design`
        to `size`: as far from the bottom-right corner as before."""
        ex, ey = centre(exit_rect)
        self.x.click(wid, ex + size[0] - design[0], ey + size[1] - design[1])
        p.wait_closed(wid, what)

    def group_room(self):
        """The station list, the projection view and the preview resized."""
        p = self.start()
        self.type_well(p)
        self.type_survey(p, EXAMPLE_SURVEY)

        # The station list: the light-cyan list grows with the window (the
        # whole window is grabbed: the list is the only light cyan in it).
        form2 = p.open_by(lambda: p.button("显示数据"), "显示数据", "station list 显示数据", size=FORM2_SIZE)
        list_before = self.settled_grab(form2, None, "the station list").count_of(LIGHT_CYAN)
        big = (FORM2_SIZE[0] + 180, FORM2_SIZE[1] + 120)
        self.resize(form2, *big, "the station list")
        self.x.screenshot("station-list-resized", form2)
        self.grown(form2, None, LIGHT_CYAN, list_before, "the resized station list", 1.5)
        self.exit_at_corner(p, form2, FORM2_EXIT, FORM2_SIZE, big, "station list")

        # The projection view: at 100% the light-cyan plot fills the larger
        # viewport (its inside is grabbed: the zoom box's caret blinks).
        zoom = p.open_by(lambda: p.button("显示图形"), "水平图显示", "projection view 水平图显示", size=ZOOM_SIZE)
        vx, vy, vw, vh = ZOOM_VIEWPORT
        plot_before = self.settled_grab(zoom, (vx + 3, vy + 3, vw - 6, vh - 6),
                                        "the projection view").count_of(LIGHT_CYAN)
        dx, dy = 210, 190
        big = (ZOOM_SIZE[0] + dx, ZOOM_SIZE[1] + dy)
        self.resize(zoom, *big, "the projection view")
        self.x.screenshot("projection-resized", zoom)
        self.grown(zoom, (vx + 3, vy + 3, vw - 6 + dx, vh - 6 + dy), LIGHT_CYAN, plot_before,
                   "the resized projection view", 1.8)
        self.exit_at_corner(p, zoom, ZOOM_EXIT, ZOOM_SIZE, big, "projection view")

        # The preview: more of the white page in sight; the wheel and the keys
        # scroll it.
        preview = p.open_by(lambda: p.button("数据"), "预览", "preview 预览 of the table")
        _, _, pw, ph = self.x.geometry(preview)
        page_before = self.settled_grab(preview, None, "the preview").count_of(WHITE)
        self.resize(preview, pw + 300, ph + 400, "the preview")
        self.x.screenshot("preview-resized", preview)
        self.grown(preview, None, WHITE, page_before, "the resized preview", 1.4)
        _, _, pw, ph = self.x.geometry(preview)
        area = (0, self.program.menu_height, pw - 20, ph - self.program.menu_height - 25)
        # At "150%" the one page is taller than the window by less than the
        # window's height: one PageDown from the top reaches its end.
        at100 = self.settled_grab(preview, area, "the pages at 100%")
        self.preview_menu(preview, 2)
        top = self.wait_changed(preview, area, at100, "the pages at 150%")
        self.x.click(preview, pw // 2, ph // 2)  # on the page: the window has the keys
        self.x.xdo("click", 5)  # the wheel, one notch down
        wheeled = self.wait_changed(preview, area, top, "the pages after a turn of the wheel")
        self.x.key("End")
        end = self.wait_changed(preview, area, wheeled, "the pages after End")
        self.x.screenshot("preview-end", preview)
        self.x.key("Home")
        back = self.wait_changed(preview, area, end, "the pages after Home")
        if back.pixels != top.pixels:
            raise Failure("Home did not bring the pages back to the top")
        self.x.key("Next")
        paged = self.wait_changed(preview, area, back, "the pages after PageDown")
        if paged.pixels != end.pixels:
            raise Failure("PageDown from the top did not reach the end of the page")
        self.close_preview(p, preview)
        # The typed well was never saved: 退 出 asks, and 是 saves it first.
        self.exit_saving(p, os.path.join(self.home, "room.txt"))

    def run(self):
        try:
            self.log("== room: " + self.group_room.__doc__.strip())
            self.group_room()
            self.log("   ok")
        except Exception as e:  # noqa: BLE001 - reported, then the program is ended
            self.failures.append(str(e))
            self.log("   FAILED: %s" % e)
            if not isinstance(e, Failure):
                traceback.print_exc()
            try:
                self.x.screenshot("FAILED-room")
            except Exception:  # noqa: BLE001
                pass
        finally:
            if self.program and self.program.alive():
                self.program.kill()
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
    return WindowRoom(args).run()


if __name__ == "__main__":
    sys.exit(main())
