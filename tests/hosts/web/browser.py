"""Headless Chromium driven through its DevTools protocol: the page opened, real key
events, the canvas read back. Runs under Debian's /usr/bin/python3 (python3-websocket)."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM = "/usr/bin/chromium"

# Key script tokens (as the headless tool reads them) as DevTools key events:
# (key, code, Windows virtual key code).
NAMED = {
    "Esc": ("Escape", "Escape", 27), "Enter": ("Enter", "Enter", 13),
    "Space": (" ", "Space", 32), "Backspace": ("Backspace", "Backspace", 8),
    "Tab": ("Tab", "Tab", 9), "Up": ("ArrowUp", "ArrowUp", 38),
    "Down": ("ArrowDown", "ArrowDown", 40), "Left": ("ArrowLeft", "ArrowLeft", 37),
    "Right": ("ArrowRight", "ArrowRight", 39), "Home": ("Home", "Home", 36),
    "End": ("End", "End", 35), "PgUp": ("PageUp", "PageUp", 33),
    "PgDn": ("PageDown", "PageDown", 34), "Ins": ("Insert", "Insert", 45),
    "Del": ("Delete", "Delete", 46),
}
for _i in range(1, 13):
    NAMED["F%d" % _i] = ("F%d" % _i, "F%d" % _i, 111 + _i)
# How many console codes each token gives.
EXTENDED = {"Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del"} | {
    "F%d" % i for i in range(1, 11)}

ALT, CTRL, SHIFT = 1, 2, 8


def expand(script):
    """A key script's tokens, N*TOKEN repeated ("!" marks are left on)."""
    out = []
    for line in script.splitlines():
        for tok in line.split("#")[0].split():
            n = 1
            if "*" in tok:
                count, tok = tok.split("*", 1)
                n = int(count)
            out += [tok] * n
    return out


def event_of(tok):
    """(key, code, virtual key code, text) of one token."""
    tok = tok.lstrip("!")
    if tok in NAMED:
        key, code, vk = NAMED[tok]
        return key, code, vk, (" " if tok == "Space" else "")
    if len(tok) == 1 and tok.isalpha():
        return tok, "Key" + tok.upper(), ord(tok.upper()), tok
    if tok == "+":
        return "+", "Equal", 187, "+"
    if tok == "-":
        return "-", "Minus", 189, "-"
    raise ValueError("no key event for token %r" % tok)


def codes_of(tok):
    return 2 if tok.lstrip("!") in EXTENDED else 1


class Browser:
    def __init__(self, width=1400, height=1000, block_site_data=False, lang="pl"):
        self.profile = tempfile.mkdtemp(prefix="ising-chromium-")
        if block_site_data:
            # The profile's setting "sites may not keep data": a page's localStorage then
            # throws, as in a browser whose user refused it.
            os.makedirs(os.path.join(self.profile, "Default"))
            with open(os.path.join(self.profile, "Default", "Preferences"), "w") as f:
                json.dump({"profile": {"default_content_setting_values": {"cookies": 2}}}, f)
        args = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--user-data-dir=" + self.profile,
                "--remote-debugging-port=0", "--window-size=%d,%d" % (width, height),
                "--allow-file-access-from-files", "about:blank"]
        # The browser's languages (navigator.languages), which the page starts in when
        # neither its link nor a kept choice says: Polish, as the golden screens, unless
        # the test asks for another.
        args[1:1] = ["--lang=" + lang, "--accept-lang=" + lang]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not (os.path.exists(port_file) and open(port_file).read().count("\n") >= 1):
            if time.time() > deadline or self.proc.poll() is not None:
                self.close()
                raise RuntimeError("chromium did not start")
            time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
        page = [t for t in targets if t["type"] == "page"][0]
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                              suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.send("Runtime.enable")
        self.send("Page.enable")
        # The window's size is not the page's under the protocol: set it.
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def send(self, method, **params):
        self.next_id += 1
        my = self.next_id
        self.ws.send(json.dumps({"id": my, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value")) for a in msg["params"]["args"]))
            if msg.get("method") == "Runtime.exceptionThrown":
                self.console.append("exception: " + json.dumps(msg["params"]["exceptionDetails"]))
            if msg.get("id") == my:
                if "error" in msg:
                    raise RuntimeError("%s: %s" % (method, msg["error"]))
                return msg["result"]

    def eval(self, expression):
        r = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                      awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError("page: %s" % json.dumps(r["exceptionDetails"]))
        return r["result"].get("value")

    def open(self, url):
        self.send("Page.navigate", url=url)
        self.wait_for("typeof isingIdle === 'function' && isingIdle() >= 0", 60)

    def wait_for(self, expression, timeout=60):
        deadline = time.time() + timeout
        while True:
            try:
                if self.eval(expression):
                    return
            except RuntimeError:
                pass  # the page is still loading
            if time.time() > deadline:
                raise AssertionError("timed out waiting for %s; console: %s" %
                                     (expression, self.console[-5:]))
            time.sleep(0.01)

    def key(self, tok, modifiers=0):
        key, code, vk, text = event_of(tok)
        down = {"type": "keyDown" if text and not modifiers & (ALT | CTRL) else "rawKeyDown",
                "key": key, "code": code, "windowsVirtualKeyCode": vk,
                "nativeVirtualKeyCode": vk, "modifiers": modifiers}
        if down["type"] == "keyDown":
            down["text"] = text
        self.send("Input.dispatchKeyEvent", **down)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=modifiers)

    def burst(self, tokens):
        """Keys made in the page in one go, so that all are waiting before the program's
        next turn (the protocol's events come one turn or more apart)."""
        evs = []
        for tok in tokens:
            key, code, _, _ = event_of(tok)
            evs.append({"key": key, "code": code})
        self.eval("""(function (evs) { evs.forEach(function (e) {
            window.dispatchEvent(new KeyboardEvent('keydown', { key: e.key, code: e.code,
                cancelable: true, bubbles: true })); }); })(%s)""" % json.dumps(evs))

    def idle_count(self):
        return self.eval("isingIdle()")

    def type_and_wait(self, script, timeout=120):
        """Each key of the script in turn, once the program waits for it (as the headless
        tool delivers keys not typed ahead); then until it waits again."""
        for tok in expand(script):
            taken = self.wait_idle(timeout)
            self.key(tok)
            self.wait_for("isingIdle() >= %d" % (taken + codes_of(tok)), timeout)
        return self.wait_idle(timeout)

    def wait_idle(self, timeout=120):
        self.wait_for("isingIdle() >= 0", timeout)
        return self.idle_count()

    def canvas_rgb(self):
        """The canvas's 640 x 480 pixels as RGB bytes."""
        b64 = self.eval("""(function () {
            var d = document.getElementById('picture').getContext('2d')
                        .getImageData(0, 0, 640, 480).data;
            var s = '';
            for (var i = 0; i < d.length; i += 4)
              s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
            return btoa(s); })()""")
        return base64.b64decode(b64)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def png_rgb(path):
    """A PNG's pixels as RGB bytes (ImageMagick's convert), with its size."""
    ppm = subprocess.run(["convert", path, "ppm:-"], stdout=subprocess.PIPE, check=True).stdout
    parts = ppm.split(maxsplit=4)
    assert parts[0] == b"P6" and parts[3] == b"255"
    return int(parts[1]), int(parts[2]), parts[4]


def run_alone(page, out, name, scenario, label):
    """Runs scenario(browser, page) on a copy of the page alone in a folder of its own
    (the one file needs nothing beside it), printing the page's last console lines when
    it fails, and `label: ok` when it passes."""
    os.makedirs(out, exist_ok=True)
    solo = os.path.join(out, name)
    shutil.rmtree(solo, ignore_errors=True)
    os.makedirs(solo)
    shutil.copy(page, solo)
    b = Browser()
    try:
        scenario(b, os.path.join(solo, os.path.basename(page)))
    finally:
        if b.console:
            print("page console:", *b.console[-10:], sep="\n  ")
        b.close()
    print("%s: ok" % label)
