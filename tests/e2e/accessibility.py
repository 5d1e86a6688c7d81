#!/usr/bin/env python3
"""The desktop program as a screen reader sees it, over AT-SPI.

    accessibility.py --display :N --binary PREFIX/bin/norvessa --work DIR
                     [--compute PREFIX/bin/norvessa-compute] [--artifacts DIR]

A private session bus with the AT-SPI bus launcher, accessibility switched on
the way a screen reader does it (org.a11y.Status IsEnabled), then the installed
program on a real X server. Its accessible tree is read over the accessibility
bus with gdbus: the nine command buttons are push buttons named by their
captions with a Press action, the boxes and readouts carry their labels'
names, the Press action runs the command (the computation fills the readouts,
显示数据 opens the station list, whose 退出 closes it, and 退 出 ends the
program; the title-bar buttons are push buttons too). Exit status: 0 passed, 1 a check failed, 77 skipped (no X server,
no D-Bus daemon, AT-SPI bus launcher or gdbus).
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse  # noqa: E402
import os
import re
import signal
import subprocess
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from norvessa_ui import (  # noqa: E402
    EXAMPLE_SURVEY,
    TEXT1,
    Program,
    display_found,
    fresh_folders,
    program_env,
    which,
)
from x11 import Display, Failure  # noqa: E402

SKIP = 77
BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
COMMANDS = ["新 建", "打 开", "保 存", "计 算", "显示数据", "显示图形", "数 据", "图 形", "退 出"]
BOXES = ["井号", "时间", "操作员", "最大位移", "最大位移井深", "最大狗腿/25", "最大狗腿井深"]
REF = re.compile(r"\('([^']*)', (?:objectpath )?'([^']*)'\)")


def children_of(pid):
    kids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            kids.append(int(entry))
    return kids


class AtSpi:
    """Calls on the accessibility bus through gdbus."""

    def __init__(self, address):
        self.address = address

    def call(self, dest, path, method, *args):
        out = subprocess.run(["gdbus", "call", "--address", self.address, "--dest", dest, "--object-path", path,
                              "--method", method, "--", *args], capture_output=True, text=True, stdin=subprocess.DEVNULL,
                             timeout=10)
        if out.returncode != 0:
            raise Failure("%s on %s%s: %s" % (method, dest, path, out.stderr.strip()))
        return out.stdout.strip()

    def children(self, node):
        return REF.findall(self.call(*node, "org.a11y.atspi.Accessible.GetChildren"))

    def role(self, node):
        return re.sub(r"^\('(.*)',\)$", r"\1", self.call(*node, "org.a11y.atspi.Accessible.GetRoleName"))

    def name(self, node):
        out = self.call(*node, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name")
        return re.sub(r"^\(<'(.*)'>,\)$", r"\1", out)

    def actions(self, node):
        try:
            return re.findall(r"\('([^']*)', '[^']*', '[^']*'\)", self.call(*node, "org.a11y.atspi.Action.GetActions"))
        except Failure:
            return []

    def text(self, node):
        out = self.call(*node, "org.a11y.atspi.Text.GetText", "0", "-1")
        return re.sub(r"^\('(.*)',\)$", r"\1", out)

    def press(self, node):
        index = self.actions(node).index("Press")
        out = self.call(*node, "org.a11y.atspi.Action.DoAction", str(index))
        if "true" not in out:
            raise Failure("the Press action was refused: %s" % out)

    def tree(self, node, depth=0, limit=8):
        """(node, role, name, actions) of the node and everything below it."""
        found = [(node, self.role(node), self.name(node), self.actions(node))]
        if depth < limit:
            for kid in self.children(node):
                found += self.tree(kid, depth + 1, limit)
        return found


class Check:
    def __init__(self, args):
        self.args = args
        self.work, self.home, self.artifacts = fresh_folders(args)
        self.x = Display(args.display, self.artifacts, log=print)
        self.failures = []
        self.procs = []

    def expect(self, what, ok, detail=""):
        print(("ok    " if ok else "FAIL  ") + what + ("" if ok else ": " + detail))
        if not ok:
            self.failures.append(what)

    def start_buses(self):
        out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             capture_output=True, text=True, timeout=10)
        if out.returncode != 0:
            raise Failure("dbus-daemon did not start: %s" % out.stderr.strip())
        address, pid = out.stdout.split("\n")[:2]
        self.daemon_pid = int(pid)
        self.session_env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address.strip())
        # The launcher puts the accessibility bus's socket in the runtime
        # folder: a private one, so that runs beside this one keep theirs.
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.session_env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime)
        launcher = next(p for p in BUS_LAUNCHERS if os.access(p, os.X_OK))
        self.procs.append(subprocess.Popen([launcher, "--launch-immediately"], env=self.session_env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + 10
        while True:
            out = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                  "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                                 env=self.session_env, capture_output=True, text=True, stdin=subprocess.DEVNULL)
            if out.returncode == 0:
                break
            if time.monotonic() > deadline:
                raise Failure("the AT-SPI bus did not come up: %s" % out.stderr.strip())
            time.sleep(0.1)
        self.atspi = AtSpi(re.sub(r"^\('(.*)',\)$", r"\1", out.stdout.strip()))
        # What a screen reader does when it starts.
        subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                        "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled",
                        "<true>"], env=self.session_env, check=True, capture_output=True, stdin=subprocess.DEVNULL)

    def application(self):
        deadline = time.monotonic() + 15
        while True:
            for node in self.atspi.children(("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")):
                if self.atspi.name(node) == "norvessa":
                    return node
            if time.monotonic() > deadline:
                raise Failure("the program never appeared on the accessibility bus")
            time.sleep(0.2)

    def find(self, tree, role, name):
        hits = [entry for entry in tree if entry[1] == role and entry[2] == name]
        if not hits:
            raise Failure("no %s named %r in the accessible tree" % (role, name))
        return hits[0]

    def run(self):
        try:
            self.start_buses()
            env = program_env(self.home, self.args.display,
                              {"DBUS_SESSION_BUS_ADDRESS": self.session_env["DBUS_SESSION_BUS_ADDRESS"]})
            p = Program(self.x, self.args.binary, env, os.path.join(self.artifacts, "program.log"))
            try:
                self.session(p)
            finally:
                p.kill()
        except Failure as e:
            self.failures.append(str(e))
            print("FAIL  " + str(e))
        except Exception:
            traceback.print_exc()
            self.failures.append("crash")
        finally:
            for proc in self.procs:
                # The launcher's own children (the accessibility bus and its
                # registry) go with it.
                for pid in children_of(proc.pid):
                    try:
                        os.kill(pid, signal.SIGTERM)
                    except ProcessLookupError:
                        pass
                proc.kill()
                proc.wait()
            if getattr(self, "daemon_pid", None):
                try:
                    os.kill(self.daemon_pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        return 1 if self.failures else 0

    def session(self, p):
        a = self.atspi
        app = self.application()
        tree = a.tree(app)
        buttons = {name: actions for _, role, name, actions in tree if role == "push button"}
        for caption in COMMANDS:
            self.expect("push button %s with a Press action" % caption, "Press" in buttons.get(caption, []),
                        "push buttons seen: %s" % sorted(buttons))
        texts = [name for _, role, name, _ in tree if role == "text"]
        for name in BOXES:
            self.expect("text box named %s" % name, name in texts, "text boxes seen: %s" % texts)
        self.expect("no box takes the frame's name", "重要数据" not in texts, str(texts))

        # Type the example survey, then compute through the Press action.
        p.click(TEXT1)
        for i, line in enumerate(EXAMPLE_SURVEY):
            if i:
                self.x.key("Return")
            self.x.type(line)
        a.press(self.find(tree, "push button", "计 算")[0])
        if self.args.compute:
            out = subprocess.run([self.args.compute, "--summary"], input="\r\n".join(EXAMPLE_SURVEY) + "\r\n",
                                 capture_output=True, text=True, check=True).stdout
            summary = dict(line.split(": ", 1) for line in out.splitlines() if ": " in line)
            want = {"最大位移": summary["max_displacement"], "最大位移井深": summary["max_displacement_md"],
                    "最大狗腿/25": summary["max_dogleg_25m"], "最大狗腿井深": summary["max_dogleg_md"]}
            deadline = time.monotonic() + 5
            while True:
                got = {name: a.text(self.find(tree, "text", name)[0]) for name in want}
                if got == want or time.monotonic() > deadline:
                    break
                time.sleep(0.1)
            self.expect("readouts after pressing 计 算", got == want, "got %s, want %s" % (got, want))

        # 显示数据 opens the station list; its buttons are push buttons too and
        # its 退出 closes it.
        a.press(self.find(tree, "push button", "显示数据")[0])
        form2 = p.wait_dialog("显示数据", "station list")
        deadline = time.monotonic() + 10
        while True:
            windows = [kid for kid in a.children(app) if a.name(kid) == "显示数据"]
            if windows or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        self.expect("the station list on the accessibility bus", bool(windows))
        if windows:
            sub = a.tree(windows[0])
            names = {name for _, role, name, actions in sub if role == "push button" and "Press" in actions}
            want = {"打印", "退出", "最小化", "最大化", "关闭"}  # with the title bar's
            self.expect("station list buttons %s" % " ".join(sorted(want)), names == want, str(sorted(names)))
            a.press(self.find(sub, "push button", "退出")[0])
        self.x.wait_gone(form2, what="station list")

        # The survey typed above was never saved: 退 出 asks first, and 否
        # ends the program without saving.
        a.press(self.find(tree, "push button", "退 出")[0])
        question = None
        deadline = time.monotonic() + 10
        while question is None and time.monotonic() < deadline:
            for kid in a.children(app):
                sub = a.tree(kid)
                if any(name == "是否保存对井号 未命名 的修改？" for _, _, name, _ in sub):
                    question = sub
                    break
            else:
                time.sleep(0.2)
        self.expect("退 出 asks whether to save the typed survey", question is not None)
        if question is not None:
            names = {name for _, role, name, actions in question if role == "push button" and "Press" in actions}
            self.expect("the question's buttons 是 否 取消", {"是", "否", "取消"} <= names, str(sorted(names)))
            a.press(self.find(question, "push button", "否")[0])
        p.wait_exit()
        self.expect("退 出 and 否 through AT-SPI end the program", not p.alive())


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--display", required=True)
    ap.add_argument("--display-file", action="store_true", help="--display names a file holding the display")
    ap.add_argument("--binary", required=True)
    ap.add_argument("--compute")
    ap.add_argument("--work", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    if not display_found(args):
        return SKIP
    missing = [tool for tool in ("dbus-daemon", "gdbus") if not which(tool)]
    if not any(os.access(p, os.X_OK) for p in BUS_LAUNCHERS):
        missing.append("at-spi-bus-launcher")
    if missing:
        print("SKIPPED: %s not installed (packages dbus-daemon, libglib2.0-bin, at-spi2-core)" % ", ".join(missing))
        return SKIP
    return Check(args).run()


if __name__ == "__main__":
    sys.exit(main())
