"""Drives Debian's headless Chromium over the DevTools protocol, with nothing but Python's own
library: a page is opened, emulated as a device, touched, evaluated and photographed."""
import base64
import json
import os
import queue
import random
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request


class WebSocket:
    """The client side of one WebSocket connection (RFC 6455), text frames only."""

    def __init__(self, url):
        m = re.match(r"ws://([^/:]+):(\d+)(/.*)", url)
        host, port, path = m.group(1), int(m.group(2)), m.group(3)
        self.sock = socket.create_connection((host, port))
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(("GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n" % (path, host, port, key)).encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise ConnectionError("the browser closed the connection")
            head += chunk
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError(head.decode(errors="replace"))

    def send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        n = len(data)
        header = bytes([0x81])
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(header + mask + masked)

    def _exact(self, n):
        buf = b""
        while len(buf) < n:
            chunk = self.sock.recv(n - len(buf))
            if not chunk:
                raise ConnectionError("the browser closed the connection")
            buf += chunk
        return buf

    def receive(self):
        message = b""
        while True:
            b0, b1 = self._exact(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._exact(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._exact(8))[0]
            payload = self._exact(n)
            opcode = b0 & 0x0F
            if opcode == 8:
                raise ConnectionError("the browser closed the connection")
            if opcode in (0, 1, 2):
                message += payload
                if b0 & 0x80:
                    return message.decode()


class Page:
    """One tab: commands wait for their answer; events are kept for whoever asks."""

    def __init__(self, ws_url):
        self.ws = WebSocket(ws_url)
        self.next_id = 0
        self.answers = {}
        self.events = queue.Queue()
        self.console = []
        self.lock = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Network.enable")

    def _read(self):
        try:
            while True:
                msg = json.loads(self.ws.receive())
                if "id" in msg:
                    with self.lock:
                        self.answers[msg["id"]] = msg
                        self.lock.notify_all()
                else:
                    if msg.get("method") == "Runtime.consoleAPICalled":
                        args = msg["params"].get("args", [])
                        self.console.append(" ".join(str(a.get("value", "")) for a in args))
                    self.events.put(msg)
        except (ConnectionError, OSError):
            with self.lock:
                self.answers[-1] = None
                self.lock.notify_all()

    def send(self, method, params=None, timeout=60):
        with self.lock:
            self.next_id += 1
            mid = self.next_id
        self.ws.send(json.dumps({"id": mid, "method": method, "params": params or {}}))
        deadline = time.time() + timeout
        with self.lock:
            while mid not in self.answers:
                if -1 in self.answers:
                    raise ConnectionError("the browser went away")
                left = deadline - time.time()
                if left <= 0:
                    raise TimeoutError(method)
                self.lock.wait(left)
            msg = self.answers.pop(mid)
        if "error" in msg:
            raise RuntimeError("%s: %s" % (method, msg["error"]))
        return msg.get("result", {})

    def evaluate(self, expression):
        r = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in r:
            raise RuntimeError("%s: %s" % (expression, r["exceptionDetails"]))
        return r["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        """Polls `expression` until it is truthy; its value."""
        deadline = time.time() + timeout
        while True:
            try:
                v = self.evaluate(expression)
            except RuntimeError:
                v = None  # the page is between two documents
            if v:
                return v
            if time.time() > deadline:
                raise TimeoutError(what or expression)
            time.sleep(0.05)

    def emulate(self, width, height, ratio, touch=True):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch,
                   "screenOrientation": {"type": "landscapePrimary" if width >= height else "portraitPrimary",
                                         "angle": 90 if width >= height else 0}})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self, ready="true", timeout=30):
        """Reloads and waits until the new document's `ready` expression holds."""
        before = self.evaluate("performance.timeOrigin")
        self.send("Page.reload", {"ignoreCache": True})
        self.wait_for("performance.timeOrigin != %r && (%s)" % (before, ready), timeout, "the reload")

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: [(x, y, id)] in CSS pixels, those still down."""
        self.send("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for x, y, i in points]})

    def tap(self, x, y):
        self.touch("touchStart", [(x, y, 0)])
        time.sleep(0.05)
        self.touch("touchEnd", [])

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


class Browser:
    """Debian's Chromium, headless, with a profile of its own that goes with it."""

    def __init__(self, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="nog-chromium-")
        args = ["chromium", "--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-default-browser-check",
                "--user-data-dir=" + self.profile, "--remote-debugging-port=0", "--remote-allow-origins=*",
               ] + list(extra_args) + ["about:blank"]
        if os.geteuid() == 0:
            # Chromium's sandbox refuses to run as root.
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        deadline = time.time() + 30
        self.port = None
        while time.time() < deadline:
            line = self.proc.stderr.readline()
            m = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if m:
                self.port = int(m.group(1))
                break
            if not line and self.proc.poll() is not None:
                break
        if not self.port:
            self.close()
            raise RuntimeError("chromium did not start")
        threading.Thread(target=lambda: [None for _ in self.proc.stderr], daemon=True).start()

    def page(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port) as r:
            targets = json.load(r)
        target = next(t for t in targets if t["type"] == "page")
        return Page(target["webSocketDebuggerUrl"])

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)
