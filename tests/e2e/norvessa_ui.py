"""The program's windows as a user sees them: where each control sits (from
the window layouts in twips), how to start the program in a fresh home folder,
and how to read what it printed or saved."""

import os
import re
import shutil
import subprocess
import time

from x11 import Failure, centre, twips_rect, wait_idle

# Main window: a client area of 5070 x 6360 twips below the menu bar.
MAIN_CLIENT = (338, 424)
TEXT2 = twips_rect(720, 120, 1935, 270)  # well number
TEXT3 = twips_rect(720, 480, 1935, 270)  # date
TEXT4 = twips_rect(3360, 480, 975, 270)  # operator
TEXT1 = twips_rect(1440, 840, 3495, 3255)  # survey box
TEXT5 = twips_rect(360 + 1320, 4440 + 360, 855, 270)  # readouts inside Frame1
BUTTONS = {
    "新建": 960,
    "打开": 1320,
    "保存": 1680,
    "计算": 2040,
    "显示数据": 2400,
    "显示图形": 2760,
    "数据": 3120,
    "图形": 3480,
    "退出": 3840,
}
BUTTONS = {k: twips_rect(240, top, 945, 300) for k, top in BUTTONS.items()}

# Station list Form2, 8685 x 6555 twips.
FORM2_SIZE = (579, 437)
FORM2_PRINT = twips_rect(6480, 6120, 825, 315)
FORM2_EXIT = twips_rect(7440, 6120, 855, 315)

# Projection view frmZoom, 7350 x 6720 twips.
ZOOM_SIZE = (490, 448)
ZOOM_VIEWPORT = twips_rect(120, 360, 6000, 6000)
ZOOM_COMBO = twips_rect(6480, 840, 855, 300)
ZOOM_VSCROLL = twips_rect(6120, 360, 255, 5985)
ZOOM_HSCROLL = twips_rect(120, 6360, 5970, 255)
ZOOM_PRINT = twips_rect(6480, 5520, 825, 420)
ZOOM_EXIT = twips_rect(6480, 6120, 855, 375)

# Vertical section view frmSection: the projection view's layout, with the
# projection azimuth box below the zoom.
SECTION_AZIMUTH = twips_rect(6480, 1500, 855, 300)

# Help window Form3, 4845 x 4350 twips, with its title bar of 24 pixels.
HELP_SIZE = (323, 290)
TITLE_BAR_HEIGHT = 24


def close_button(window_width):
    """Centre of the title bar's close button: 15 x 16 pixels at
    (width - 20, 4)."""
    return (window_width - 20 + 7, 4 + 8)


# Colours of the main window's boxes (RGB).
LIGHT_CYAN = (192, 255, 255)  # Text1 background
LIGHT_YELLOW = (255, 255, 192)  # Text3, Text5..Text8 background

SAVE_TITLE = re.escape("保存文件的路径及文件名...")
OPEN_TITLE = "打开文件"
APP_TITLE = "Norvessa"

EXAMPLE_SURVEY = ["300,1.5,345.56", "400,4.5,245.56", "800,10.67,123", "1300,16.5,89"]


def display_found(args):
    """With --display-file, reads the display from the file the X fixture
    wrote. False, with the reason printed, when there is no X server."""
    if not args.display_file:
        return True
    if not os.path.exists(args.display):
        print("SKIPPED: no X server (%s missing)" % args.display)
        return False
    args.display = open(args.display).read().strip()
    return True


def fresh_folders(args):
    """The run's work folder, and in it an empty home folder and an empty
    artefacts folder (args.artifacts when given): (work, home, artifacts)."""
    work = os.path.abspath(args.work)
    home = os.path.join(work, "home")
    artifacts = os.path.abspath(args.artifacts or os.path.join(work, "artifacts"))
    for d in (home, artifacts):
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)
    return work, home, artifacts


def program_env(home, display, extra=None):
    """A user's session: own home and settings folder, the test display, no
    desktop integration (so the file dialogs are Qt's own)."""
    env = {
        k: v
        for k, v in os.environ.items()
        if not k.startswith(("QT_", "XDG_", "DESKTOP_", "GNOME_", "KDE_")) and k not in ("WAYLAND_DISPLAY",)
    }
    os.makedirs(os.path.join(home, "runtime"), mode=0o700, exist_ok=True)
    env.update(
        HOME=home,
        XDG_CONFIG_HOME=os.path.join(home, ".config"),
        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
        XDG_CACHE_HOME=os.path.join(home, ".cache"),
        XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
        DISPLAY=display,
        LC_ALL="C.UTF-8",
        QT_QPA_PLATFORM="xcb",
    )
    env.update(extra or {})
    return env


class Program:
    """One run of the desktop program."""

    def __init__(self, x, binary, env, log_path, scale=1):
        self.x = x
        self.scale = scale
        self.log_file = open(log_path, "ab")
        self.started = time.monotonic()
        self.proc = subprocess.Popen([binary], env=env, stdout=self.log_file, stderr=subprocess.STDOUT)
        self.pid = self.proc.pid
        try:
            self.main = x.wait_window(self.pid, re.escape(APP_TITLE) + " - .+", timeout=20,
                                      what="main window Norvessa - 未命名")
        except Failure:
            self.kill()
            raise
        # The geometry settles once the window is placed; wait for a stable one.
        last = None
        for _ in range(40):
            g = x.geometry(self.main)
            if g == last and g[3] >= MAIN_CLIENT[1] * scale:
                break
            last = g
            time.sleep(0.05)
        _, _, w, h = x.geometry(self.main)
        self.menu_height = max(0, h - MAIN_CLIENT[1] * scale)

    # Positions in the main window's client area (below its menu bar), in
    # device pixels.
    def at(self, rect):
        cx, cy = centre(rect)
        return (cx * self.scale, cy * self.scale + self.menu_height)

    def click(self, rect, wid=None):
        x, y = self.at(rect)
        self.x.click(self.main if wid is None else wid, x, y)

    def button(self, caption):
        self.click(BUTTONS[caption])

    def menu(self, index):
        items = self.x.menu_items(self.main, self.menu_height)
        if len(items) < index + 1:
            raise Failure("main window menu bar: found %d items, want at least %d" % (len(items), index + 1))
        self.x.click(self.main, items[index], self.menu_height // 2)

    def others(self):
        return {w for w in self.x.windows(pid=self.pid)} - {self.main}

    def wait_dialog(self, name, what, timeout=10.0, size=None, exclude=()):
        """A window of the program other than the main window, by its X title:
        the caption (a build that names the application adds " — Norvessa")."""
        pattern = "(?:%s)(?: \u2014 %s)?" % (name, re.escape(APP_TITLE))
        return self.x.wait_window(self.pid, pattern, exclude={self.main, *exclude}, timeout=timeout, what=what,
                                  size=size)

    def open_by(self, click, name, what, **kw):
        """Does click() (a click on a control that opens a window) and returns
        the window, as wait_dialog(name, what, **kw) finds it.

        On the window-manager-less test display, a click made just after a
        file dialog closed has now and then gone unanswered (the program at
        rest, no window of it opened), and it could not be made to happen on
        purpose. So when the program has come to rest and nothing opened, the
        click is made once more and logged. A second unanswered click in one
        session fails it: a control that really drops clicks is caught that
        way."""
        click()
        try:
            return self.wait_dialog(name, what, **kw)
        except Failure as unanswered:
            if not self.alive():
                raise
            self.wait_idle()
            try:
                return self.wait_dialog(name, what, **dict(kw, timeout=0))
            except Failure:
                pass
            if self.x.repeated_clicks:
                raise Failure("%s (a click went unanswered before, for %s)" % (unanswered,
                                                                                  self.x.repeated_clicks[0]))
            self.x.repeated_clicks.append(what)
            self.x.log("  the click for %s went unanswered (%s); clicking again" % (what, self.x.under_pointer()))
            click()
            return self.wait_dialog(name, what, **kw)

    def wait_closed(self, wid, what):
        """Waits for one of the program's windows to close and for the
        program to finish what closing it started (reading the chosen file,
        redrawing the window below), as a person sees the result before the
        next click."""
        self.x.wait_gone(wid, what=what)
        self.wait_idle()

    def popup(self, what, before):
        """Waits for a drop-down list or menu that was not open before (any
        new window but a tool tip: Qt marks a combo box's list as NORMAL)."""
        deadline = time.monotonic() + 5
        while True:
            for wid in set(self.x.windows(pid=self.pid)) - set(before):
                if self.x.window_type(wid) != "TOOLTIP":
                    return wid
            if time.monotonic() > deadline:
                new = ["%d %s %s" % (w, self.x.window_type(w), self.x.geometry(w))
                       for w in set(self.x.windows(pid=self.pid)) - set(before)]
                raise Failure("no %s opened (new windows: %s)" % (what, new))
            time.sleep(0.05)

    def wait_idle(self):
        """Returns once the program has handled all the input it was sent
        and waits for more (x11.wait_idle)."""
        wait_idle(self.pid)

    def no_dialog(self, name, exclude=()):
        """Asserts that no such window is there once the program has handled
        the last action: a window it opened in answer is mapped by then."""
        self.wait_idle()
        try:
            wid = self.wait_dialog(name, "", timeout=0, exclude=exclude)
        except Failure:
            return
        raise Failure("unexpected window %r (%d) appeared" % (self.x.name(wid), wid))

    def message(self, what):
        """Waits for a message box (the program's title) and returns its id."""
        return self.wait_dialog(re.escape(APP_TITLE), what)

    def wait_exit(self, timeout=10.0):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Failure("the program did not end within %.0f s" % timeout)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def alive(self):
        return self.proc.poll() is None


def pdf_text(path, layout=True):
    args = ["pdftotext", "-enc", "UTF-8"]
    if layout:
        args.append("-layout")
    r = subprocess.run(args + [path, "-"], capture_output=True, text=True, timeout=30)
    if r.returncode != 0:
        raise Failure("pdftotext %s failed: %s" % (path, r.stderr))
    return r.stdout


def compact(text):
    return re.sub(r"\s+", "", text)


NUMBER = r"-?\d+(?:\.\d+)?"


def table_rows(text):
    """Station rows of the data table report: lines of twelve numbers, the
    first one the running number."""
    rows = []
    for line in text.splitlines():
        fields = line.split()
        if len(fields) == 12 and all(re.fullmatch(NUMBER, f) for f in fields):
            rows.append(fields)
    return rows


def pdf_complete(path):
    """Whether a PDF has been written to its end: its last bytes hold the
    trailer's %%EOF."""
    try:
        with open(path, "rb") as f:
            f.seek(max(0, os.path.getsize(path) - 64))
            return b"%%EOF" in f.read()
    except OSError:
        return False


def wait_new_pdf(folder, before, accept=lambda path: True, timeout=120.0):
    """Waits for a PDF that was not in the folder before and that accept()
    takes (other tests may print to the same queue at the same time)."""
    deadline = time.monotonic() + timeout
    seen = set(before)
    while True:
        for name in sorted(pdfs_in(folder) - seen):
            path = os.path.join(folder, name)
            # cups-pdf writes the file in place: wait for its end, the
            # trailer's %%EOF.
            while not pdf_complete(path):
                if time.monotonic() > deadline:
                    raise Failure("the printed PDF %s was never finished" % path)
                time.sleep(0.1)
            seen.add(name)
            if accept(path):
                return path
        if time.monotonic() > deadline:
            raise Failure("no printed PDF appeared in %s within %.0f s" % (folder, timeout))
        time.sleep(0.2)


def printed_job(cups_dir, pdf):
    """The document of a print job as CUPS received it from the program
    (DIR/spool/dNNNNN-001, kept by the server after the job), for the job
    whose printer output is pdf (cups-pdf names it ...-job_N.pdf).

    cups-pdf renders through PostScript, which turns the embedded fonts into
    Type 3 glyphs without their Unicode meaning, so its file shows the page
    but has no readable text; the program's own document has."""
    m = re.search(r"-job_(\d+)\.pdf$", pdf)
    if not m:
        raise Failure("cannot tell the job of %s" % pdf)
    path = os.path.join(cups_dir, "spool", "d%05d-001" % int(m.group(1)))
    if not os.path.exists(path):
        raise Failure("the spooled document %s of %s is gone" % (path, pdf))
    return path


def pdf_pages(path):
    r = subprocess.run(["pdfinfo", path], capture_output=True, text=True, timeout=30)
    info = dict(line.split(":", 1) for line in r.stdout.splitlines() if ":" in line)
    return int(info.get("Pages", "0").strip()), info.get("Page size", "").strip()


def pdfs_in(folder):
    return set(f for f in os.listdir(folder) if f.endswith(".pdf")) if os.path.isdir(folder) else set()


def which(tool):
    return shutil.which(tool) is not None
