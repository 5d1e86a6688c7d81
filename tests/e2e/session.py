#!/usr/bin/env python3
"""A user's sessions with the desktop program on a real X server.

    session.py --display :N --binary PREFIX/bin/norvessa --work DIR
               --compute PREFIX/bin/norvessa-compute [--cups-dir DIR]

Everything goes through the pointer and the keyboard at the controls'
positions; results are read from the files the program saves and the PDF it
prints, never from inside the program. Screenshots of every step are kept in
DIR/artifacts. Exit status: 0 all passed, 1 a check failed, 77 everything ran
but printing could not be checked (no CUPS server here).
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse  # noqa: E402
import datetime
import os
import re
import shutil
import subprocess
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from norvessa_ui import (  # noqa: E402
    APP_TITLE,
    EXAMPLE_SURVEY,
    FORM2_EXIT,
    FORM2_PRINT,
    FORM2_SIZE,
    HELP_SIZE,
    LIGHT_CYAN,
    MAIN_CLIENT,
    OPEN_TITLE,
    SAVE_TITLE,
    SECTION_AZIMUTH,
    TEXT1,
    TEXT2,
    ZOOM_COMBO,
    ZOOM_EXIT,
    ZOOM_HSCROLL,
    ZOOM_PRINT,
    ZOOM_SIZE,
    ZOOM_VIEWPORT,
    ZOOM_VSCROLL,
    Program,
    close_button,
    compact,
    display_found,
    fresh_folders,
    pdf_pages,
    pdf_text,
    pdfs_in,
    printed_job,
    program_env,
    table_rows,
    wait_new_pdf,
)
from x11 import Display, Failure, centre  # noqa: E402

WELL_NO = "NV-7"


def today():
    """Today as the program writes it: year/month/day without leading zeros."""
    d = datetime.date.today()
    return "%d/%d/%d" % (d.year, d.month, d.day)
# The four key figures of the example survey: largest displacement and its
# depth, largest dogleg per 25 m and its depth.
KEY_FIGURES = {"max_displacement": "123.99", "max_displacement_md": "1300.00",
               "max_dogleg_25m": "1.51", "max_dogleg_md": "400.00"}
SKIP = 77


class Session:
    def __init__(self, args):
        self.args = args
        self.t0 = time.monotonic()
        self.work, self.home, self.artifacts = fresh_folders(args)
        self.x = Display(args.display, self.artifacts, log=self.log)
        self.failures = []
        self.skipped = []
        self.program = None
        self.cups_out = None
        if args.cups_dir:
            status_file = os.path.join(args.cups_dir, "status")
            status = open(status_file).read().strip() if os.path.exists(status_file) else "skip: no status"
            if status == "ready":
                self.cups_out = os.path.join(args.cups_dir, "out")
            else:
                self.skipped.append("printing (cups fixture: %s)" % status)
        else:
            self.skipped.append("printing (no cups fixture given)")

    def log(self, text):
        print("[%5.1f] %s" % (time.monotonic() - self.t0, text), flush=True)

    # -- helpers -------------------------------------------------------------
    def start(self, extra_env=None, scale=1):
        env = program_env(self.home, self.args.display, extra_env)
        self.program = Program(self.x, self.args.binary, env, os.path.join(self.work, "program.log"), scale)
        return self.program

    def type_survey(self, p, lines):
        p.click(TEXT1)
        for i, line in enumerate(lines):
            if i:
                self.x.key("Return")
            self.x.type(line)

    def type_well(self, p):
        p.click(TEXT2)
        self.x.type(WELL_NO)

    def answer_message(self, p, what):
        wid = p.message(what)
        self.x.screenshot("message", wid)
        self.x.key("Return")
        p.wait_closed(wid, "message box")

    def exit_saving(self, p, path):
        """退 出 with typed boxes that were never saved: the program asks
        "是否保存对井号 <井号> 的修改？"; 是 (its default, Return) runs 保 存
        through its save dialog, and the program ends once the file is
        written."""
        p.button("退出")
        ask = p.message("question 是否保存对井号 %s 的修改？" % WELL_NO)
        self.x.screenshot("save-question", ask)
        self.x.key("Return")
        p.wait_closed(ask, "save question")
        dlg = p.wait_dialog(SAVE_TITLE, "save dialog after 是")
        self.x.type(path)
        self.x.key("Return")
        # The program ends with the dialog: nothing to wait for but its end.
        rc = p.wait_exit()
        if rc != 0:
            raise Failure("退 出 after saving ended the program with status %d" % rc)
        if not os.path.exists(path):
            raise Failure("是 to the save question wrote no file %s" % path)

    def save_as(self, p, path):
        """保 存 through the save dialog; returns once the file is written."""
        before = os.path.exists(path) and os.path.getmtime(path)
        dlg = p.open_by(lambda: p.button("保存"), SAVE_TITLE, "save dialog 保存文件的路径及文件名...")
        self.x.screenshot("save-dialog", dlg)
        self.x.type(path)
        self.x.key("Return")
        p.wait_closed(dlg, "save dialog")
        target = path if path.endswith(".txt") else path + ".txt"
        # The file is renamed into place whole: once there, it is complete.
        deadline = time.monotonic() + 60
        while not os.path.exists(target) or os.path.getmtime(target) == before:
            if time.monotonic() > deadline:
                raise Failure("保 存 wrote no file %s" % target)
            time.sleep(0.05)
        return target

    def save_refusals(self, p, existing):
        """保 存 over an existing file asks, and Return (No, the default) keeps
        it; a typed name with a double quote is refused in the dialog and no
        other file of its folder is touched."""
        kept = open(existing, "rb").read()
        mtime = os.path.getmtime(existing)
        dlg = p.open_by(lambda: p.button("保存"), SAVE_TITLE, "save dialog for an existing file")
        self.x.type(existing)
        self.x.key("Return")
        p.wait_closed(dlg, "save dialog")
        question = p.message("question before replacing %s" % existing)
        self.x.screenshot("replace-question", question)
        self.x.key("Return")
        p.wait_closed(question, "replace question")
        p.no_dialog(re.escape(APP_TITLE))
        if open(existing, "rb").read() != kept or os.path.getmtime(existing) != mtime:
            raise Failure("answering No to the question replaced %s" % existing)

        # The dialog starts in the folder of the well file last saved.
        start = os.path.dirname(existing)
        victim = os.path.join(start, "victim.txt")
        with open(victim, "wb") as f:
            f.write(b"victim\r\n")
        before = sorted(os.listdir(start))
        dlg = p.open_by(lambda: p.button("保存"), SAVE_TITLE, "save dialog for a name with a double quote")
        self.x.type('new"victim.txt')
        self.x.key("Return")
        message = p.message('message 文件名中不能含有双引号(")')
        self.x.screenshot("quote-refused", message)
        self.x.key("Return")
        p.wait_closed(message, "message on the double quote")
        # The dialog stays open for another name; the user gives up.
        if dlg not in self.x.windows():
            raise Failure("the save dialog closed after refusing the name")
        self.x.key("Escape")
        p.wait_closed(dlg, "save dialog")
        if open(victim, "rb").read() != b"victim\r\n" or sorted(os.listdir(start)) != before:
            raise Failure('typing new"victim.txt changed %s: %r' % (start, sorted(os.listdir(start))))
        os.remove(victim)

    def open_file(self, p, path):
        dlg = p.open_by(lambda: p.button("打开"), OPEN_TITLE, "open dialog 打开文件")
        self.x.screenshot("open-dialog", dlg)
        self.x.type(path)
        self.x.key("Return")
        p.wait_closed(dlg, "open dialog")

    def expect_file(self, path, header_well, stations):
        data = open(path, "rb").read()
        lines = data.split(b"\r\n")
        if lines[-1] != b"" or len(lines) != len(stations) + 2:
            raise Failure("%s: want a header and %d CR LF records, got %r" % (path, len(stations), data))
        header = lines[0].decode("gb18030")
        m = re.fullmatch(r'"([^"]*)","([^"]*)","([^"]*)"', header)
        if not m or m.group(1) != header_well:
            raise Failure("%s: header %r, want the well number %r first" % (path, header, header_well))
        if m.group(2) != today():
            raise Failure("%s: header %r, want the date box's %r" % (path, header, today()))
        got = [line.decode("ascii") for line in lines[1:-1]]
        if got != stations:
            raise Failure("%s: stations %r, want %r" % (path, got, stations))

    def print_preview(self, preview, what, pages=1):
        """打印 from the preview's menu bar, and 打 印 in the print dialog it
        opens, as it opens. Checks that the job came out of
        the PDF printer as A4 pages and returns the document the program sent
        (for its text), or None when printing cannot be checked here."""
        items = self.x.menu_items(preview, self.preview_menu_height(preview))
        if len(items) != 8:
            raise Failure("preview menu bar: found %d items, want 8 (75%% 100%% 150%% 200%% 页数选择 打印 存为PDF 退出)"
                          % len(items))
        if not self.cups_out:
            self.log("  printing %s skipped: no CUPS server" % what)
            return None
        before = pdfs_in(self.cups_out)
        self.x.click(preview, items[5], self.preview_menu_height(preview) // 2)
        # The print dialog: the default printer chosen, one copy, every page;
        # Enter prints.
        dialog = self.program.wait_dialog("打印", "print dialog 打印", exclude={preview})
        self.x.screenshot("print-dialog-%s" % what, dialog)
        self.x.key("Return")
        self.program.wait_closed(dialog, "print dialog")
        # Other tests may print to the same queue meanwhile: take this well's job.
        printed = wait_new_pdf(self.cups_out, before,
                               lambda f: WELL_NO in pdf_text(printed_job(self.args.cups_dir, f), layout=False))
        count, size = pdf_pages(printed)
        if count != pages or "A4" not in size:
            raise Failure("the printer wrote %d page(s) of %r for the %s, want %d A4" % (count, size, what, pages))
        job = printed_job(self.args.cups_dir, printed)
        for src, name in ((printed, "printed-%s.pdf" % what), (job, "printed-%s-job.pdf" % what)):
            shutil.copy(src, os.path.join(self.artifacts, name))
        self.log("  printed %s: %s (%d A4 page)" % (what, os.path.basename(printed), count))
        return os.path.join(self.artifacts, "printed-%s-job.pdf" % what)

    def preview_menu_height(self, preview):
        # The preview's menu bar has the style and height of the main
        # window's; its items are found in that band.
        return self.program.menu_height

    def preview_menu(self, preview, index):
        h = self.preview_menu_height(preview)
        items = self.x.menu_items(preview, h)
        if len(items) != 8:
            raise Failure("preview menu bar: found %d items, want 8" % len(items))
        self.x.click(preview, items[index], h // 2)

    def close_preview(self, p, preview):
        self.preview_menu(preview, 7)  # 退出
        p.wait_closed(preview, "preview 预览")

    # -- groups ----------------------------------------------------------------
    def group_input(self):
        """Typing, computing, a bad line, saving and opening."""
        p = self.start()
        self.log("  main window %d at %s, menu bar %d px" % (p.main, self.x.geometry(p.main), p.menu_height))
        self.x.screenshot("start", p.main)
        sw, sh = self.x.screen_size()
        x, y, w, h = self.x.geometry(p.main)
        if (w, h - p.menu_height) != MAIN_CLIENT:
            raise Failure("main window client area %dx%d, want %dx%d" % (w, h - p.menu_height, *MAIN_CLIENT))
        # Placed left of centre by the fixed 9150 twips: (screen - 9150) / 2.
        want_x = round((sw * 15 - 9150) / 2 / 15)
        if abs(x - want_x) > 1 or abs(y - (sh - h) // 2) > 2:
            raise Failure("main window at %d,%d; want %d,%d" % (x, y, want_x, (sh - h) // 2))

        self.type_well(p)
        # The survey box takes only digits, "." and "," from the keyboard: the
        # letter, the blank and the minus typed into the first depth must not
        # arrive (if they did, the depth would read 3 and the saved file show it).
        self.type_survey(p, ["3a0 0-,1.5,345.56"] + EXAMPLE_SURVEY[1:])
        p.button("计算")
        p.no_dialog(re.escape(APP_TITLE))
        self.x.screenshot("computed", p.main)

        # A bad fifth line (depth not increasing): the message, and nothing
        # opens, nothing is saved.
        p.click(TEXT1)
        self.x.key("ctrl+End", "Return")
        self.x.type("1200,17,90")
        p.button("计算")
        self.answer_message(p, "input-error message 输入错误：第5行有错 after 计 算")
        p.button("显示数据")
        self.answer_message(p, "input-error message after 显示数据")
        p.no_dialog("显示数据")
        p.button("保存")
        self.answer_message(p, "input-error message after 保 存")
        p.no_dialog(SAVE_TITLE)
        if os.listdir(self.home) and any(f.endswith(".txt") for f in os.listdir(self.home)):
            raise Failure("a file was saved although the survey has a bad line")
        # Remove the bad line again: select it, delete it and its line break.
        p.click(TEXT1)
        self.x.key("ctrl+End", "shift+Home", "Delete", "BackSpace")
        p.button("计算")
        p.no_dialog(re.escape(APP_TITLE))

        well1 = self.save_as(p, os.path.join(self.home, "well1.txt"))
        self.expect_file(well1, WELL_NO, EXAMPLE_SURVEY)
        self.log("  saved %s" % well1)

        # 新 建 empties the boxes; 打 开 reads the file back into them. Saving
        # under a name without .txt appends it and gives the same file.
        p.button("新建")
        self.open_file(p, well1)
        self.x.screenshot("opened", p.main)
        again = self.save_as(p, os.path.join(self.home, "wellB"))
        if os.path.basename(again) != "wellB.txt":
            raise Failure("saving as wellB wrote %s" % again)
        if open(again, "rb").read() != open(well1, "rb").read():
            raise Failure("the reopened well saved differently:\n%r\n%r" % (open(well1, "rb").read(),
                                                                             open(again, "rb").read()))
        self.save_refusals(p, well1)
        p.button("退出")
        rc = p.wait_exit()
        if rc != 0:
            raise Failure("退 出 ended the program with status %d" % rc)
        settings = os.path.join(self.home, ".config", "Demo3.conf")
        if not os.path.exists(settings):
            raise Failure("no settings store %s after opening a file" % settings)
        text = open(settings, encoding="utf-8", errors="replace").read()
        if "[RFile3]" not in text or well1 not in text:
            raise Failure("settings store %s does not list %s under [RFile3]:\n%s" % (settings, well1, text))

    def group_windows(self):
        """The station list, the projection view, the vertical section, the reports with printing,
        the help window and the title bar."""
        p = self.start()
        self.type_well(p)
        self.type_survey(p, EXAMPLE_SURVEY)

        # Station list and the table preview opened from it.
        form2 = p.open_by(lambda: p.button("显示数据"), "显示数据", "station list 显示数据",
                          size=FORM2_SIZE)
        self.x.screenshot("station-list", form2)
        preview = p.open_by(lambda: self.x.click(form2, *centre(FORM2_PRINT)), "预览",
                            "preview 预览 from the station list")
        self.x.screenshot("station-list-preview", preview)
        self.close_preview(p, preview)
        self.x.click(form2, *centre(FORM2_EXIT))
        p.wait_closed(form2, "station list")

        # Projection view: 100%, then 400% and scrolling.
        zoom = p.open_by(lambda: p.button("显示图形"), "水平图显示", "projection view 水平图显示",
                         size=ZOOM_SIZE)
        vx, vy, vw, vh = ZOOM_VIEWPORT
        inner = (vx + 3, vy + 3, vw - 6, vh - 6)
        at100 = self.settled_grab(zoom, inner, "the plot at 100%")
        self.x.screenshot("projection-100", zoom)
        cx, cy = ZOOM_COMBO[0] + ZOOM_COMBO[2] - 6, ZOOM_COMBO[1] + ZOOM_COMBO[3] // 2
        before = self.x.windows(pid=p.pid)
        self.x.click(zoom, cx, cy)
        p.popup("drop-down list of 放大比例", before)
        self.x.key("Down", "Down", "Down", "Return")
        at400 = self.wait_changed(zoom, inner, at100, "the plot at 400%")
        if at400.count_of(LIGHT_CYAN) <= at100.count_of(LIGHT_CYAN):
            raise Failure("at 400%% the plot does not fill more of the viewport than at 100%%")
        self.x.screenshot("projection-400", zoom)
        sx, sy, sw_, sh_ = ZOOM_VSCROLL
        for _ in range(3):
            self.x.click(zoom, sx + sw_ // 2, sy + sh_ - 6)  # down arrow
        scrolled_v = self.wait_changed(zoom, inner, at400, "the plot after scrolling down")
        hx, hy, hw, hh = ZOOM_HSCROLL
        for _ in range(3):
            self.x.click(zoom, hx + hw - 6, hy + hh // 2)  # right arrow
        self.wait_changed(zoom, inner, scrolled_v, "the plot after scrolling right")
        self.x.screenshot("projection-400-scrolled", zoom)

        # The plot report from the view, printed.
        preview = p.open_by(lambda: self.x.click(zoom, *centre(ZOOM_PRINT)), "预览", "preview 预览 of the plot")
        self.x.screenshot("plot-preview", preview)
        pdf = self.print_preview(preview, "plot")
        if pdf:
            self.check_plot_pdf(pdf)
        self.close_preview(p, preview)
        self.x.click(zoom, *centre(ZOOM_EXIT))
        p.wait_closed(zoom, "projection view")

        # The vertical section from the menu bar ([历史记录], 选项, 垂直投影,
        # 帮助): another azimuth redraws, a wrong one is refused; its report
        # printed.
        section = p.open_by(lambda: p.menu(2), "垂直投影图显示", "vertical section view 垂直投影图显示",
                            size=ZOOM_SIZE)
        at_closure = self.settled_grab(section, inner, "the section on the closure azimuth")
        self.x.screenshot("section-closure", section)
        self.x.click(section, *centre(SECTION_AZIMUTH))
        self.x.key("ctrl+a")
        self.x.type("90")
        self.x.key("Return")
        self.wait_changed(section, inner, at_closure, "the section on azimuth 90")
        self.x.screenshot("section-90", section)
        self.x.key("ctrl+a")
        self.x.type("abc")
        self.x.key("Return")
        refusal = p.wait_dialog(re.escape(APP_TITLE), "message 投影方位必须是 0 到 360 之间的数",
                                exclude={section})
        self.x.screenshot("section-refused", refusal)
        self.x.key("Return")
        p.wait_closed(refusal, "projection azimuth message")
        preview = p.open_by(lambda: self.x.click(section, *centre(ZOOM_PRINT)), "预览",
                            "preview 预览 of the vertical section", exclude={section})
        self.x.screenshot("section-preview", preview)
        pdf = self.print_preview(preview, "section")
        if pdf:
            self.check_section_pdf(pdf)
        self.close_preview(p, preview)
        self.x.click(section, *centre(ZOOM_EXIT))
        p.wait_closed(section, "vertical section view")

        # The data report: page choice (1 accepted, 3 refused with one page),
        # then printed.
        preview = p.open_by(lambda: p.button("数据"), "预览", "preview 预览 of the data table")
        self.x.screenshot("table-preview", preview)
        self.preview_menu(preview, 4)
        ask = p.wait_dialog(re.escape(APP_TITLE), "page choice input dialog")
        self.x.screenshot("page-choice", ask)
        self.x.key("ctrl+a")
        self.x.type("1")
        self.x.key("Return")
        p.wait_closed(ask, "page choice dialog")
        p.no_dialog(re.escape(APP_TITLE), exclude={preview})
        self.preview_menu(preview, 4)
        ask = p.wait_dialog(re.escape(APP_TITLE), "page choice input dialog")
        self.x.key("ctrl+a")
        self.x.type("3")
        self.x.key("Return")
        p.wait_closed(ask, "page choice dialog")
        refusal = p.wait_dialog(re.escape(APP_TITLE), "page-number message 请输入大于 0 并且不大于 1 之整数",
                                exclude={preview, ask})
        self.x.screenshot("page-choice-refused", refusal)
        self.x.key("Return")
        p.wait_closed(refusal, "page-number message")
        pdf = self.print_preview(preview, "table")
        if pdf:
            self.check_table_pdf(pdf)
        self.close_preview(p, preview)

        # Help window: move it by its title bar, close it with its close button.
        # The menu bar: [历史记录], 选项, 垂直投影, 帮助.
        helpw = p.open_by(lambda: p.menu(3), "帮助", "help window 帮助",
                          size=HELP_SIZE)
        self.x.screenshot("help", helpw)
        x0, y0, w, _ = self.x.geometry(helpw)
        self.x.drag(helpw, w // 2, 10, 60, 40)
        deadline = time.monotonic() + 3
        while self.x.geometry(helpw)[:2] == (x0, y0) and time.monotonic() < deadline:
            time.sleep(0.05)
        x1, y1, _, _ = self.x.geometry(helpw)
        if abs(x1 - x0 - 60) > 2 or abs(y1 - y0 - 40) > 2:
            raise Failure("dragging the help window's title bar by 60,40 moved it from %d,%d to %d,%d"
                          % (x0, y0, x1, y1))
        self.x.screenshot("help-moved")
        self.x.click(helpw, *close_button(w))
        p.wait_closed(helpw, "help window")

        # The well typed at the start was never saved.
        self.exit_saving(p, os.path.join(self.home, "windows.txt"))

    def group_history(self):
        """A new run reopens the well from the history menu."""
        well1 = os.path.join(self.home, "well1.txt")
        if not os.path.exists(well1):
            raise Failure("needs the well saved by the input session")
        p = self.start()
        before = self.x.windows(pid=p.pid)
        p.menu(0)
        menu = p.popup("history menu [历史记录]", before)
        self.x.screenshot("history-menu")
        self.x.key("1")  # entry &1 <path>
        p.wait_closed(menu, "history menu")
        self.x.screenshot("history-reopened", p.main)
        again = self.save_as(p, os.path.join(self.home, "well2.txt"))
        if open(again, "rb").read() != open(well1, "rb").read():
            raise Failure("the well reopened from the history saved differently:\n%r\n%r"
                          % (open(well1, "rb").read(), open(again, "rb").read()))
        p.button("退出")
        rc = p.wait_exit()
        if rc != 0:
            raise Failure("退 出 ended the program with status %d" % rc)

    # -- checks of printed pages ---------------------------------------------
    def settled_grab(self, wid, rect, what, timeout=10.0):
        """The picture once the program is idle and two grabs in a row agree,
        so never a repaint half done."""
        deadline = time.monotonic() + timeout
        self.program.wait_idle()
        last = self.x.grab_window(wid, rect)
        while True:
            self.program.wait_idle()
            now = self.x.grab_window(wid, rect)
            if now.pixels == last.pixels:
                return now
            if time.monotonic() > deadline:
                raise Failure("%s: the picture did not settle within %.0f s" % (what, timeout))
            last = now

    def wait_changed(self, wid, rect, before, what, timeout=10.0):
        """The settled picture once it differs from before."""
        deadline = time.monotonic() + timeout
        while True:
            now = self.settled_grab(wid, rect, what)
            if now.pixels != before.pixels:
                return now
            if time.monotonic() > deadline:
                raise Failure("%s: the picture did not change" % what)

    def reference_rows(self):
        """The twelve columns of every station from the installed
        command-line tool; a tool that fails is a failure of the session."""
        r = subprocess.run([self.args.compute], input="\r\n".join(EXAMPLE_SURVEY) + "\r\n",
                           capture_output=True, text=True, timeout=30)
        if r.returncode != 0:
            raise Failure("norvessa-compute failed on the example survey: status %d %s"
                          % (r.returncode, r.stderr.strip()))
        rows = [line.split(",") for line in r.stdout.splitlines()[1:]]
        if len(rows) != len(EXAMPLE_SURVEY):
            raise Failure("norvessa-compute gave %d rows for the %d stations:\n%s"
                          % (len(rows), len(EXAMPLE_SURVEY), r.stdout))
        return rows

    def check_table_pdf(self, pdf):
        text = pdf_text(pdf)
        flat = compact(text)
        if compact(WELL_NO + "  井 身 轨 迹 数 据 表(第1页)") not in flat:
            raise Failure("printed table lacks its title; text:\n" + text)
        for words in ("计算方法: 曲率半径法", "打印日期: " + today(), "时间: " + today()):
            if compact(words) not in flat:
                raise Failure("printed table lacks %r; text:\n%s" % (words, text))
        rows = table_rows(text)
        if [r[0] for r in rows] != ["1", "2", "3", "4"]:
            raise Failure("printed table rows %r, want stations 1 to 4; text:\n%s" % (rows, text))
        md = [r[1] for r in rows]
        if md != ["300.00", "400.00", "800.00", "1300.00"]:
            raise Failure("printed depths %r" % md)
        disp = [float(r[7]) for r in rows]
        dogleg = [float(r[11]) for r in rows]
        best_disp = max(range(4), key=lambda i: disp[i])
        best_dog = max(range(4), key=lambda i: dogleg[i])
        got = {"max_displacement": rows[best_disp][7], "max_displacement_md": rows[best_disp][1],
               "max_dogleg_25m": rows[best_dog][11], "max_dogleg_md": rows[best_dog][1]}
        if got != KEY_FIGURES:
            raise Failure("key figures from the printed table %r, want %r" % (got, KEY_FIGURES))
        ref = self.reference_rows()
        if ref != rows:
            raise Failure("printed rows differ from norvessa-compute:\n%r\n%r" % (rows, ref))

    def check_plot_pdf(self, pdf):
        text = pdf_text(pdf)
        flat = compact(text)
        for words in (WELL_NO + "水平投影图", "最大狗腿角: 1.51度/25m", "最大水平位移: 123.99米", "完钻斜深: 1300.00米",
                      "完钻垂深:", "N", "E", "时间: " + today()):
            if compact(words) not in flat:
                raise Failure("printed plot lacks %r; text:\n%s" % (words, text))

    def check_section_pdf(self, pdf):
        text = pdf_text(pdf)
        flat = compact(text)
        for words in (WELL_NO + "垂直投影图", "投影方位: 90.00度", "最大井斜: 16.50度", "完钻垂深: 1281.93米",
                      "完钻斜深: 1300.00米", "闭合距: 123.99米", "闭合方位: 123.95度", "垂深", "视平移"):
            if compact(words) not in flat:
                raise Failure("printed section lacks %r; text:\n%s" % (words, text))

    # -- running -----------------------------------------------------------------
    def run(self):
        groups = [("input", self.group_input), ("windows", self.group_windows), ("history", self.group_history)]
        started = time.monotonic()
        for name, group in groups:
            self.log("== %s: %s" % (name, group.__doc__.strip().splitlines()[0]))
            t0 = time.monotonic()
            try:
                group()
                self.log("   ok (%.1f s)" % (time.monotonic() - t0))
            except Exception as e:  # noqa: BLE001 - every failure is reported, then the next group runs
                self.failures.append("%s: %s" % (name, e))
                self.log("   FAILED: %s" % e)
                if not isinstance(e, Failure):
                    traceback.print_exc()
                try:
                    self.x.screenshot("FAILED-" + name)
                except Exception:  # noqa: BLE001
                    pass
            finally:
                if self.program and self.program.alive():
                    self.program.kill()
        self.log("== %.1f s in all" % (time.monotonic() - started))
        log_path = os.path.join(self.work, "program.log")
        if os.path.exists(log_path) and os.path.getsize(log_path):
            self.log("-- program output:\n" + open(log_path, errors="replace").read()[-4000:])
        for what in self.x.repeated_clicks:
            self.log("NOTE the click for %s had to be made twice" % what)
        for f in self.failures:
            self.log("FAILED " + f)
        for s in self.skipped:
            self.log("SKIPPED " + s)
        if self.failures:
            return 1
        return SKIP if self.skipped else 0


def run_without_printer(session_class, description):
    """The main() of a desktop run that prints nothing: the common arguments,
    then `session_class(args).run()`, or SKIP without an X server."""
    ap = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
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
    return session_class(args).run()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--display", required=True)
    ap.add_argument("--display-file", action="store_true", help="--display names a file holding the display")
    ap.add_argument("--binary", required=True)
    ap.add_argument("--compute", required=True, help="the command-line tool whose rows the printed table must show")
    ap.add_argument("--work", required=True)
    ap.add_argument("--artifacts", help="folder for the screenshots and printed files (default WORK/artifacts)")
    ap.add_argument("--cups-dir", default=os.environ.get("NORVESSA_CUPS_DIR"),
                    help="the cups fixture's folder (default $NORVESSA_CUPS_DIR); CUPS_SERVER reaches the program")
    args = ap.parse_args()
    if not display_found(args):
        return SKIP
    return Session(args).run()


if __name__ == "__main__":
    sys.exit(main())
