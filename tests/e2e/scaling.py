#!/usr/bin/env python3
"""Display scaling: the program at QT_SCALE_FACTOR=2 against the same program
at 1, on the same X server.

    scaling.py --display FILE --display-file --binary PREFIX/bin/norvessa
               --compute PREFIX/bin/norvessa-compute --work DIR

Checks that every window keeps its layout (sizes and the boxes' positions
exactly doubled), that the self-drawn buttons and the preview pages are drawn
at the full device resolution (not a picture doubled pixel by pixel), and that
printed output does not change with the factor (the command-line PDF, and the
data table printed from the preview when a CUPS server is there).
Exit status: 0 passed, 1 failed, 77 all ran but printing could not be checked.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse  # noqa: E402
import os
import subprocess
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from norvessa_ui import (  # noqa: E402
    BUTTONS,
    EXAMPLE_SURVEY,
    FORM2_EXIT,
    FORM2_SIZE,
    LIGHT_CYAN,
    LIGHT_YELLOW,
    MAIN_CLIENT,
    TITLE_BAR_HEIGHT,
    ZOOM_VIEWPORT,
    ZOOM_EXIT,
    ZOOM_SIZE,
    centre,
    display_found,
)
from session import SKIP, Session  # noqa: E402
from x11 import Image  # noqa: E402


def bbox_text(pdf):
    """Words of a PDF with their boxes, as pdftotext -bbox gives them; the
    document's metadata (creation time) is left out."""
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "bbox.html")
        subprocess.run(["pdftotext", "-bbox", pdf, out], check=True, timeout=30)
        text = open(out, encoding="utf-8").read()
    return [line.strip() for line in text.splitlines() if line.strip().startswith(("<page", "<word"))]


class Scaling(Session):
    def layout(self, factor):
        """Runs the program at one scale factor and measures it; returns a
        dict of sizes, boxes and pictures in device pixels."""
        extra = {"QT_SCALE_FACTOR": str(factor)} if factor != 1 else {}
        p = self.start(extra, scale=factor)
        m = {}
        x, y, w, h = self.x.geometry(p.main)
        m["main"] = (w, h)
        m["menu"] = p.menu_height
        img = self.settled_grab(p.main, None, "the main window at factor %d" % factor)
        self.x.screenshot("main-x%d" % factor, p.main)
        m["text1"] = img.bbox_of(LIGHT_CYAN)
        m["yellow"] = img.bbox_of(LIGHT_YELLOW)
        bx, by, bw, bh = BUTTONS["计算"]
        m["button"] = img.crop(bx * factor, by * factor + p.menu_height, bw * factor, bh * factor)

        # The windows opened from the main window, at this factor. Positions
        # in them are logical pixels: scale them for the pointer.
        s = factor
        self.type_in(p)
        form2 = p.open_by(lambda: p.click(BUTTONS["显示数据"]), "显示数据",
                          "station list at factor %d" % factor)
        m["form2"] = self.x.geometry(form2)[2:]
        self.x.screenshot("station-list-x%d" % factor, form2)
        # The title bar: its caption (drawn text) beside the bitmap pieces.
        m["titlebar"] = self.settled_grab(form2, (0, 0, m["form2"][0] * 2 // 3, TITLE_BAR_HEIGHT * s),
                                          "the station list's title bar at factor %d" % factor)
        ex, ey = centre(FORM2_EXIT)
        self.x.click(form2, ex * s, ey * s)
        p.wait_closed(form2, "station list")

        zoom = p.open_by(lambda: p.click(BUTTONS["显示图形"]), "水平图显示",
                         "projection view at factor %d" % factor)
        m["zoom"] = self.x.geometry(zoom)[2:]
        self.x.screenshot("projection-x%d" % factor, zoom)
        vx, vy, vw, vh = ZOOM_VIEWPORT
        m["plot"] = self.settled_grab(zoom, ((vx + 4) * s, (vy + 4) * s, (vw - 8) * s, (vh - 8) * s),
                                      "the projection view's plot at factor %d" % factor)
        ex, ey = centre(ZOOM_EXIT)
        self.x.click(zoom, ex * s, ey * s)
        p.wait_closed(zoom, "projection view")

        preview = p.open_by(lambda: p.click(BUTTONS["数据"]), "预览", "preview at factor %d" % factor)
        pw, ph = self.x.geometry(preview)[2:]
        m["preview"] = (pw, ph)
        self.x.screenshot("preview-x%d" % factor, preview)
        # A piece of the first page: its title and the table heading.
        page = self.settled_grab(preview, (pw // 4, ph // 5, pw // 2, ph // 4),
                                 "the preview page at factor %d" % factor)
        m["page"] = page
        m["pdf"] = self.print_preview(preview, "table-x%d" % factor)
        self.close_preview(p, preview)

        # The typed well was never saved: 退 出 asks, and 是 saves it.
        self.exit_saving(p, os.path.join(self.home, "scaling-x%d.txt" % factor))
        return m

    def type_in(self, p):
        self.type_well(p)
        self.type_survey(p, EXAMPLE_SURVEY)

    def check(self, one, two):
        def near(a, b, tol=3):
            return a is not None and b is not None and all(abs(u - v) <= tol for u, v in zip(a, b))

        problems = []
        w1, h1 = one["main"]
        if (w1, h1 - one["menu"]) != MAIN_CLIENT:
            problems.append("main window client area %dx%d at factor 1, want %dx%d"
                            % (w1, h1 - one["menu"], *MAIN_CLIENT))
        for key, want in (("form2", FORM2_SIZE), ("zoom", ZOOM_SIZE)):
            if not near(one[key], want, 1):
                problems.append("%s is %s at factor 1, want %s" % (key, one[key], want))
        for key in ("main", "form2", "zoom", "preview"):
            want = tuple(2 * v for v in one[key])
            if not near(two[key], want, 4):
                problems.append("%s is %s at factor 2, want twice %s" % (key, two[key], one[key]))
        for key in ("text1", "yellow"):
            a, b = one[key], two[key]
            if a is None or b is None:
                problems.append("%s box not found (factor 1: %s, factor 2: %s)" % (key, a, b))
                continue
            # The boxes sit below the menu bar, which scales on its own.
            ax, ay, aw, ah = a
            ay -= one["menu"]
            bx, by, bw, bh = b
            by -= two["menu"]
            if not near((bx, by, bw, bh), (2 * ax, 2 * ay, 2 * aw, 2 * ah), 4):
                problems.append("%s box at factor 2 is %s, want twice %s" % (key, (bx, by, bw, bh), (ax, ay, aw, ah)))
        # A doubled picture has no mixed block at all. The plot is mostly
        # plain background, lines and a dozen labels: well under 2 % of its
        # blocks are mixed even when drawn at full resolution.
        for key, what, least in (("button", "the 计 算 button", 0.02),
                                 ("titlebar", "the station list's title bar", 0.02),
                                 ("plot", "the projection view's plot", 0.003),
                                 ("page", "the preview page", 0.02)):
            mixed = two[key].non_uniform_2x2_fraction()
            self.log("  %s at factor 2: %.1f%% of 2x2 pixel blocks not uniform" % (what, 100 * mixed))
            if mixed < least:
                problems.append("%s at factor 2 is a doubled low-resolution picture (%.2f%% mixed 2x2 blocks)"
                                % (what, 100 * mixed))
        if one["pdf"] and two["pdf"]:
            if bbox_text(one["pdf"]) != bbox_text(two["pdf"]):
                problems.append("the table printed at factor 2 differs from the one printed at factor 1")
        return problems

    def cli_reports(self):
        problems = []
        survey = os.path.join(self.work, "survey.txt")
        with open(survey, "w", newline="") as f:
            f.write("\r\n".join(EXAMPLE_SURVEY) + "\r\n")
        for report in ("table", "plot"):
            outs = []
            for factor in (1, 2):
                pdf = os.path.join(self.artifacts, "cli-%s-x%d.pdf" % (report, factor))
                env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
                env.pop("QT_SCALE_FACTOR", None)
                if factor != 1:
                    env["QT_SCALE_FACTOR"] = str(factor)
                r = subprocess.run([self.args.compute, "--report", report, "--pdf", pdf, survey],
                                   env=env, capture_output=True, text=True, timeout=60)
                if r.returncode != 0:
                    problems.append("norvessa-compute --report %s at factor %d: status %d %s"
                                    % (report, factor, r.returncode, r.stderr.strip()))
                    break
                outs.append(bbox_text(pdf))
            if len(outs) == 2 and outs[0] != outs[1]:
                problems.append("norvessa-compute --report %s differs at QT_SCALE_FACTOR=2" % report)
        return problems

    def run(self):
        problems = []
        try:
            one = self.layout(1)
            two = self.layout(2)
            self.log("  factor 1: %s" % {k: v for k, v in one.items() if not isinstance(v, Image)})
            self.log("  factor 2: %s" % {k: v for k, v in two.items() if not isinstance(v, Image)})
            problems += self.check(one, two)
        except Exception as e:  # noqa: BLE001 - reported as a failed check
            problems.append("%s: %s" % (type(e).__name__, e))
            try:
                self.x.screenshot("FAILED")
            except Exception:  # noqa: BLE001
                pass
        finally:
            if self.program and self.program.alive():
                self.program.kill()
        problems += self.cli_reports()
        for prob in problems:
            self.log("FAILED " + prob)
        for s in self.skipped:
            self.log("SKIPPED " + s)
        if problems:
            return 1
        return SKIP if self.skipped else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--display", required=True)
    ap.add_argument("--display-file", action="store_true")
    ap.add_argument("--binary", required=True)
    ap.add_argument("--compute", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--artifacts")
    ap.add_argument("--cups-dir", default=os.environ.get("NORVESSA_CUPS_DIR"))
    args = ap.parse_args()
    if not display_found(args):
        return SKIP
    return Scaling(args).run()


if __name__ == "__main__":
    sys.exit(main())
