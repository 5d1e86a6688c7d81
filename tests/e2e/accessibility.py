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
program; the title-bar buttons are push buttons too). The station list's
context menu, followed from the focus event of its first item as a screen
reader follows it, has its items "复制全部" and "导出 CSV…" at every opening.
Exit status: 0 passed, 1 a check failed, 77 skipped (no X server, no D-Bus
daemon, AT-SPI bus launcher or gdbus).
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse  # noqa: E402
import os
import re
import select
import signal
import socket
import struct
import subprocess
import time
import traceback
from urllib.parse import unquote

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
BOXES = ["井号", "时间", "操作员", "最大位移", "最大位移井深", "最大狗腿(°/25m)", "最大狗腿井深"]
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


class EventListener:
    """A screen reader's registration for AT-SPI events, on a connection of
    its own that lives as long as this object (gdbus's would end with its one
    call). A minimal D-Bus client: EXTERNAL authentication, Hello, then one
    RegisterEvent call per event; replies are not read."""

    def __init__(self, address, events):
        transport, _, params = address.split(";")[0].partition(":")
        keys = dict(part.split("=", 1) for part in params.split(",") if "=" in part)
        if transport != "unix" or not ("path" in keys or "abstract" in keys):
            raise Failure("accessibility bus address not understood: %s" % address)
        target = keys["path"] if "path" in keys else "\0" + keys["abstract"]
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(10)
        self.sock.connect(unquote(target))
        self.sock.sendall(b"\0AUTH EXTERNAL " + str(os.getuid()).encode().hex().encode() + b"\r\n")
        if not self.sock.recv(4096).startswith(b"OK"):
            raise Failure("the accessibility bus refused the listener's authentication")
        self.sock.sendall(b"BEGIN\r\n")
        self.serial = 0
        self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello")
        for event in events:
            self.call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                      "RegisterEvent", "sass", [("s", event), ("as", []), ("s", "")])

    def call(self, dest, path, interface, member, signature="", args=()):
        body = Marshal()
        for kind, value in args:
            body.put(kind, value)
        self.serial += 1
        # The fixed part, then the header fields a(yv), aligned from the
        # message's first byte; the body starts on a multiple of 8.
        head = Marshal()
        head.data += b"l\x01\x00\x01" + struct.pack("<III", len(body.data), self.serial, 0)
        start = len(head.data)
        fields = [(1, "o", path), (2, "s", interface), (3, "s", member), (6, "s", dest)]
        if signature:
            fields.append((8, "g", signature))
        for code, kind, value in fields:
            head.align(8)
            head.data += bytes([code])
            head.put("g", kind)
            head.put(kind, value)
        head.data[12:16] = struct.pack("<I", len(head.data) - start)
        head.align(8)
        self.sock.sendall(bytes(head.data + body.data))

    def close(self):
        self.sock.close()


class Marshal:
    """D-Bus little-endian marshalling of the few types a registration needs."""

    def __init__(self):
        self.data = bytearray()

    def align(self, n):
        self.data += b"\0" * (-len(self.data) % n)

    def put(self, kind, value):
        if kind in ("s", "o"):
            raw = value.encode()
            self.align(4)
            self.data += struct.pack("<I", len(raw)) + raw + b"\0"
        elif kind == "g":
            raw = value.encode()
            self.data += bytes([len(raw)]) + raw + b"\0"
        elif kind == "as":
            self.align(4)
            at = len(self.data)
            self.data += b"\0\0\0\0"
            begin = len(self.data)
            for item in value:
                self.put("s", item)
            self.data[at:at + 4] = struct.pack("<I", len(self.data) - begin)
        else:
            raise ValueError(kind)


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
            if getattr(self, "listener", None):
                self.listener.close()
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

    def follow_focus(self, app):
        """Asks for the events a screen reader follows, as it does when it
        starts, and stays registered for the rest of the run: the registry
        drops a listener whose connection has gone, and the program asks the
        registry for its listeners when one registers. Returns once the
        program `app` has asked."""
        events = ("focus:", "object:")
        asked = subprocess.Popen(["stdbuf", "-oL", "dbus-monitor", "--address", self.atspi.address,
                                  "type='method_call',sender='%s',member='GetRegisteredEvents'" % app[0]],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            # The monitor is listening once it has said so (its NameAcquired).
            if not select.select([asked.stdout], [], [], 30)[0]:
                raise Failure("dbus-monitor said nothing within 30 s")
            seen = os.read(asked.stdout.fileno(), 65536)
            self.listener = EventListener(self.atspi.address, events)
            deadline = time.monotonic() + 30
            while b"member=GetRegisteredEvents" not in seen:
                if time.monotonic() > deadline:
                    raise Failure("the program never asked the registry for its listeners")
                if select.select([asked.stdout], [], [], 0.2)[0]:
                    seen += os.read(asked.stdout.fileno(), 65536)
        finally:
            asked.kill()
            asked.wait()
        registered = self.atspi.call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                     "org.a11y.atspi.Registry.GetRegisteredEvents")
        # It lists them in its own spelling ("Focus::" for "focus:").
        if not all("'%s:" % event.rstrip(":") in registered.lower() for event in events):
            raise Failure("the registry does not list the events asked for: %s" % registered)

    def context_menu_items(self, p, form2, app):
        """Opens the station list's context menu with a right click and moves
        to its first item with Down, as a screen-reader user does; follows the
        focus event of that item to its menu, as the screen reader does, and
        returns the names of the menu items the menu has in the accessible
        tree (none when no focused menu item is announced within 30 s). Closes
        the menu with Escape."""
        a = self.atspi
        monitor = subprocess.Popen(["stdbuf", "-oL", "gdbus", "monitor", "--address", a.address, "--dest", app[0]],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        focused = re.compile(r"(/org/a11y/atspi/accessible/\w+): org\.a11y\.atspi\.Event\.Object\.StateChanged "
                             r"\('focused', 1,")
        items = []
        try:
            # The monitor is listening once it has said what it watches.
            if not select.select([monitor.stdout], [], [], 30)[0]:
                raise Failure("gdbus monitor said nothing within 30 s")
            os.read(monitor.stdout.fileno(), 65536)  # its greeting; no event comes before the click
            before = set(self.x.windows(pid=p.pid))
            # List1 at 240,720 twips, 8055 x 5250: a point in its first line.
            self.x.click(form2, 60, 56, button=3)
            popup = p.popup("the station list's context menu", before)
            self.x.key("Down")
            seen = b""
            # A bound only: the loop ends as soon as the menu's items are found.
            deadline = time.monotonic() + 30
            while not items and time.monotonic() < deadline:
                if select.select([monitor.stdout], [], [], 0.2)[0]:
                    seen += os.read(monitor.stdout.fileno(), 65536)
                for path in focused.findall(seen.decode(errors="replace")):
                    node = (app[0], path)
                    if a.role(node) != "menu item":
                        continue
                    out = a.call(*node, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Parent")
                    menu = REF.findall(out)
                    if menu and a.role(menu[0]) == "popup menu":
                        items = [a.name(kid) for kid in a.children(menu[0]) if a.role(kid) == "menu item"]
                        break
            self.x.key("Escape")
            self.x.wait_gone(popup, what="the station list's context menu")
            p.wait_idle()
        finally:
            monitor.kill()
            monitor.wait()
        return items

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
                    "最大狗腿(°/25m)": summary["max_dogleg_25m"], "最大狗腿井深": summary["max_dogleg_md"]}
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
            want = {"复制", "导出CSV…", "打印", "退出", "最小化", "最大化", "关闭"}  # with the title bar's
            self.expect("station list buttons %s" % " ".join(sorted(want)), names == want, str(sorted(names)))
            # The list's context menu shows its items to AT-SPI every time it
            # opens, not only the first time.
            self.follow_focus(app)
            for opening in ("first", "second", "third"):
                items = self.context_menu_items(p, form2, app)
                self.expect("station list menu items on the %s opening" % opening,
                            items == ["复制全部", "导出 CSV…"], str(items))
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
