"""The first complete frame of a program's window, seen by the X server.

A client of the X server's DAMAGE extension, written on the raw protocol
(standard library only): it watches the root window for new top-level windows
(SubstructureNotify) and for every rectangle drawn on the screen (a DAMAGE
object on the root window at the raw-rectangles level, which reports drawing
into any window). It blocks on the server's socket, so no polling process
competes with the measured program for the cores.

first_frame(argv, env) starts the program and returns the seconds from its
start to the mapping of its first top-level window and to the moment the
drawing since that mapping covers the whole window: the first complete frame.
"""

import socket
import struct
import subprocess
import time

CREATE_NOTIFY = 16
DESTROY_NOTIFY = 17
MAP_NOTIFY = 19
CONFIGURE_NOTIFY = 22
SUBSTRUCTURE_NOTIFY_MASK = 0x80000
CW_EVENT_MASK = 0x800
DAMAGE_REPORT_RAW_RECTANGLES = 0


class XError(Exception):
    pass


def _pad(n):
    return (4 - n % 4) % 4


class DamageWatcher:
    def __init__(self, display):
        number = display.split(":")[1].split(".")[0]
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect("/tmp/.X11-unix/X" + number)
        self.buffer = b""
        self.sequence = 0
        # Little-endian, protocol 11.0, no authorisation (a private Xvfb).
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise XError("the X server refused the connection")
        extra = self._read(struct.unpack("<H", head[6:8])[0] * 4)
        self.id_base, self.id_mask = struct.unpack("<II", extra[4:12])
        self.next_id = 1
        vendor_len = struct.unpack("<H", extra[16:18])[0]
        formats = extra[21]
        screens_at = 32 + vendor_len + _pad(vendor_len) + 8 * formats
        self.root = struct.unpack("<I", extra[screens_at : screens_at + 4])[0]
        self.damage_event = self._init_damage()
        self.windows = {}  # top-level window: [x, y, width, height, override-redirect]
        self._request(struct.pack("<BxHIII", 2, 4, self.root, CW_EVENT_MASK, SUBSTRUCTURE_NOTIFY_MASK))
        self._round_trip()

    # -- the wire --------------------------------------------------------

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise XError("the X server closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def _request(self, data):
        self.sock.sendall(data)
        self.sequence = (self.sequence + 1) & 0xFFFF

    def _packet(self):
        """The next reply, event or error: (kind byte, 32 bytes + extra)."""
        head = self._read(32)
        if head[0] == 1:
            head += self._read(struct.unpack("<I", head[4:8])[0] * 4)
        return head

    def _reply(self, events):
        """The reply to the last request; events that arrive first are kept."""
        while True:
            p = self._packet()
            if p[0] == 0:
                raise XError("X error %d (request %d)" % (p[1], p[10]))
            if p[0] == 1:
                return p
            events.append((time.monotonic(), p))

    def _round_trip(self, events=None):
        # GetInputFocus (43) has a reply, so everything before it is done.
        self._request(struct.pack("<BxH", 43, 1))
        self._reply(events if events is not None else [])

    def _new_id(self):
        xid = self.id_base | (self.next_id & self.id_mask)
        self.next_id += 1
        return xid

    def _init_damage(self):
        name = b"DAMAGE"
        self._request(struct.pack("<BxHHxx", 98, 2 + (len(name) + _pad(len(name))) // 4, len(name))
                      + name + b"\0" * _pad(len(name)))
        r = self._reply([])
        present, self.damage_opcode, first_event = r[8], r[9], r[10]
        if not present:
            raise XError("the X server has no DAMAGE extension")
        # DamageQueryVersion must come first; then one DAMAGE object on the root.
        self._request(struct.pack("<BBHII", self.damage_opcode, 0, 3, 1, 1))
        self._reply([])
        self._request(struct.pack("<BBHIIBxxx", self.damage_opcode, 1, 4, self._new_id(), self.root,
                                  DAMAGE_REPORT_RAW_RECTANGLES))
        self._round_trip()
        return first_event

    # -- watching a program ----------------------------------------------

    def _take(self, packet):
        """Bookkeeping of the top-level windows; a damaged rectangle is returned."""
        kind = packet[0] & 0x7F
        if kind == CREATE_NOTIFY:
            parent, window, x, y, w, h, _, override = struct.unpack("<IIhhHHHB", packet[4:23])
            if parent == self.root:
                self.windows[window] = [x, y, w, h, override, False]
        elif kind == CONFIGURE_NOTIFY:
            _, window, _, x, y, w, h = struct.unpack("<IIIhhHH", packet[4:24])
            if window in self.windows:
                self.windows[window][0:4] = [x, y, w, h]
        elif kind == MAP_NOTIFY:
            window = struct.unpack("<I", packet[8:12])[0]
            if window in self.windows:
                self.windows[window][5] = True
        elif kind == DESTROY_NOTIFY:
            self.windows.pop(struct.unpack("<I", packet[8:12])[0], None)
        elif kind == self.damage_event:
            return struct.unpack("<hhHH", packet[16:24])
        return None

    def first_frame(self, argv, env, min_size=64, timeout=30.0, on_frame=None):
        """on_frame(proc), if given, is called once the frame is complete,
        before the program is ended."""
        self._round_trip()
        self.windows.clear()
        t0 = time.monotonic()
        proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            times = self._watch(proc, t0, min_size, timeout)
            if on_frame:
                on_frame(proc)
            return times
        finally:
            proc.kill()
            proc.wait()
            self._round_trip()

    def _watch(self, proc, t0, min_size, timeout):
        self.sock.settimeout(timeout)
        target = mapped = None
        rows = None
        try:
            while True:
                packet = self._packet()
                now = time.monotonic()
                if packet[0] == 0:
                    raise XError("X error %d" % packet[1])
                rect = self._take(packet)
                if target is None:
                    for window, (x, y, w, h, override, is_mapped) in self.windows.items():
                        if is_mapped and not override and w >= min_size and h >= min_size:
                            target, mapped = window, now - t0
                            rows = [bytearray(w) for _ in range(h)]
                            break
                    continue
                if rect is None:
                    continue
                wx, wy, ww, wh = self.windows[target][0:4]
                x0, y0 = max(rect[0] - wx, 0), max(rect[1] - wy, 0)
                x1, y1 = min(rect[0] + rect[2] - wx, ww), min(rect[1] + rect[3] - wy, wh)
                if x0 >= x1 or y0 >= y1:
                    continue
                fill = b"\1" * (x1 - x0)
                for y in range(y0, y1):
                    rows[y][x0:x1] = fill
                if all(0 not in row for row in rows):
                    return mapped, now - t0
        except socket.timeout:
            raise XError("%s drew no complete window within %.0f s" % (proc.args[0], timeout))
        finally:
            self.sock.settimeout(None)
