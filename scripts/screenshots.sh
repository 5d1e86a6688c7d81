#!/usr/bin/env bash
# Makes the screenshots of the user guide (docs/screenshots/*.png): the program
# from a build folder (default ./build) on a private Xvfb, driven with xdotool
# through the example survey, one picture per window.
#
#   scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(realpath "${1:-build}")
out="$root/docs/screenshots"
program="$build/src/app/norvessa"
[ -x "$program" ] || { echo "screenshots: $program is not built" >&2; exit 1; }

state=$(mktemp -d "${TMPDIR:-/tmp}/norvessa-screenshots.XXXXXX")
trap 'bash tests/e2e/xvfb-fixture.sh stop "$state/xvfb" >/dev/null; rm -rf "$state"' EXIT
NORVESSA_XVFB_SCREEN=1280x1024x24 bash tests/e2e/xvfb-fixture.sh start "$state/xvfb" >/dev/null
if [ "$(cat "$state/xvfb/status")" != ready ]; then
    echo "screenshots: $(cat "$state/xvfb/status")" >&2
    exit 1
fi
mkdir -p "$out"

PYTHONDONTWRITEBYTECODE=1 python3 - "$(cat "$state/xvfb/display")" "$program" "$state" "$out" <<'EOF'
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.getcwd(), "tests", "e2e"))
from norvessa_ui import (APP_TITLE, EXAMPLE_SURVEY, FORM2_EXIT, HELP_SIZE, TEXT1, TEXT2, ZOOM_COMBO, ZOOM_EXIT,
                         ZOOM_PRINT,
                         Program, close_button, program_env)
from x11 import Display, centre

display, program, state, out = sys.argv[1:5]
home = os.path.join(state, "home")
os.makedirs(home)
x = Display(display, os.path.join(state, "artifacts"))
p = Program(x, program, program_env(home, display), os.path.join(state, "program.log"))


def shot(name, wid):
    gx, gy, gw, gh = x.geometry(wid)
    x.xdo("mousemove", 5, 5)  # no hover looks or tool tips in the pictures
    time.sleep(0.4)
    path = os.path.join(out, name + ".png")
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (gw, gh, gx, gy), "+repage",
                    "-strip", path], env=x.env, check=True)
    print("screenshots: " + os.path.relpath(path))


def preview_exit(w):
    items = x.menu_items(w, p.menu_height)
    x.click(w, items[-1], p.menu_height // 2)  # 退出, the last item
    x.wait_gone(w)


try:
    p.click(TEXT2)
    x.type("X-1")
    p.click(TEXT1)
    for i, line in enumerate(EXAMPLE_SURVEY):
        if i:
            x.key("Return")
        x.type(line)
    p.button("计算")
    time.sleep(0.3)
    shot("main-window", p.main)

    p.click(TEXT1)
    x.key("ctrl+End", "Return")
    x.type("1200,17,90")
    p.button("计算")
    msg = p.message("input-error message")
    shot("input-error", msg)
    x.key("Return")
    x.wait_gone(msg)
    p.click(TEXT1)
    x.key("ctrl+End", "shift+Home", "Delete", "BackSpace")

    p.button("显示数据")
    w = p.wait_dialog("显示数据", "station list")
    shot("station-list", w)
    x.click(w, *centre(FORM2_EXIT))
    x.wait_gone(w)

    p.button("显示图形")
    w = p.wait_dialog("水平图显示", "projection view")
    x.click(w, ZOOM_COMBO[0] + ZOOM_COMBO[2] - 6, ZOOM_COMBO[1] + ZOOM_COMBO[3] // 2)
    time.sleep(0.3)
    x.key("Down", "Return")  # 200%
    time.sleep(0.4)
    shot("projection-view", w)
    x.click(w, *centre(ZOOM_EXIT))
    x.wait_gone(w)

    for caption, name in (("数据", "preview-table"), ("图形", "preview-plot")):
        p.button(caption)
        w = p.wait_dialog("预览", "preview")
        shot(name, w)
        preview_exit(w)

    # The vertical section on the closure azimuth, and its report (the menu
    # bar: [历史记录], 选项, 垂直投影, 帮助).
    p.menu(2)
    w = p.wait_dialog("垂直投影图显示", "vertical section view")
    time.sleep(0.4)
    shot("section-view", w)
    x.click(w, *centre(ZOOM_PRINT))
    pw = p.wait_dialog("预览", "preview", exclude={w})
    shot("preview-section", pw)
    preview_exit(pw)
    x.click(w, *centre(ZOOM_EXIT))
    x.wait_gone(w)

    p.menu(3)
    w = p.wait_dialog("帮助", "help window", size=HELP_SIZE)
    shot("help-window", w)
    x.click(w, *close_button(x.geometry(w)[2]))
    x.wait_gone(w)
    p.button("退出")
    p.wait_exit()
finally:
    p.kill()
EOF
