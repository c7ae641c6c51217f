#!/usr/bin/python3
"""The page without a keyboard and on any screen, in headless Chromium: a link's prepared
experiment, taps (touch emulation) and clicks on the screen's own lines and the strip of
keys, the page's fit from a phone to a large desktop, and the saved results as one zip,
each against the headless tool for the equivalent keys.

Usage: touch_test.py SCENARIO PAGE.html ISING_HEADLESS OUTDIR
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser as br  # noqa: E402

SCENARIO, PAGE, HEADLESS, OUT = sys.argv[1:5]
CLOCK = 4242


def url(query=""):
    # At the pace these scenarios were made for (the page's own start is a watchable one).
    return "file://" + os.path.abspath(PAGE) + "?clock=%d&pace=unlimited%s" % (CLOCK, query)


def headless_state(script, name):
    keys = os.path.join(OUT, name + ".keys")
    with open(keys, "w") as f:
        f.write(script + "\n")
    state = os.path.join(OUT, name + ".json")
    subprocess.run([HEADLESS, "--clock", str(CLOCK), "--keys", keys, "--state", state],
                   check=True, timeout=120)
    with open(state) as f:
        return json.load(f)


def same_state(b, script, what):
    got = json.loads(b.eval("isingState()"))
    want = headless_state(script, what)
    if got != want:
        diff = [k for k in want if got.get(k) != want[k]]
        raise AssertionError("%s: the page's state differs from the headless tool's for %r "
                             "in %s" % (what, script, diff))


def link(b):
    """A link's parameters typed into the editor at start-up, as the equivalent keys; an
    unknown name and a bad value are named on the console and ignored; a fresh start after
    the end takes the link again."""
    keys = "Space x 6*Down Enter y 6*Down Enter b Right Enter t 18*Up Enter k 8*Down Enter Esc"
    b.open(url("&lx=60&ly=60&t=1.5&k=200&zz=3&b=1&f=2&lang=pl"))
    b.wait_idle()
    same_state(b, keys, "link")
    said = [c for c in b.console if "Model Isinga" in c]
    for part in ("unknown parameter 'zz'", "bad value '2' for f"):
        assert any(part in c for c in said), "console has no line with %r: %s" % (part, said)
    # The link's own names (clock, pace, lang) are no experiment's: no line names them.
    assert len(said) == 2, "the console names more than zz and f: %s" % said
    # Esc ends the program; a key starts it again, with the link's values again.
    b.key("Esc")
    b.wait_for("!isingRunning()", 10)
    b.key("Down")
    b.wait_for("isingRunning() && isingIdle() >= 0", 30)
    same_state(b, keys, "link-again")
    # Beyond the bounds: clamped as the editor clamps.
    b.open(url("&t=20&lx=1000&h=-9.3&m=-1"))
    b.wait_idle()
    same_state(b, "Space x 9*Up Enter t 200*Up Enter h 19*Down Enter m 21*Down Enter Esc",
               "link-bounds")


# ---- acting without a key ----

def emulate(b, w, h, touch):
    b.send("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=1,
           mobile=touch)
    b.send("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)


def canvas_rect(b):
    return b.eval("""(function () { var r = document.getElementById('picture')
        .getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()""")


def button_centre(b, selector):
    return b.eval("""(function () { var r = document.querySelector(%s)
        .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()"""
                  % json.dumps(selector))


def press_at(b, x, y, touch):
    """A tap (touch events) or a left click (mouse events) at the page point (x, y)."""
    if touch:
        b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    else:
        b.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        b.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
               clickCount=1)
        b.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left",
               clickCount=1)


def on_screen(b, cx, cy, touch):
    """A press at the point (cx, cy) of the 640 x 480 screen, wherever the page shows it."""
    left, top, w, h = canvas_rect(b)
    press_at(b, left + (cx + 0.5) * w / 640, top + (cy + 0.5) * h / 480, touch)


def wheel(b, way):
    """One notch of the wheel over the picture: Up, Down, or tilted Left, Right."""
    left, top, w, h = canvas_rect(b)
    dx, dy = {"Up": (0, -100), "Down": (0, 100), "Left": (-100, 0), "Right": (100, 0)}[way]
    b.send("Input.dispatchMouseEvent", type="mouseWheel", x=left + w / 2, y=top + h / 2,
           deltaX=dx, deltaY=dy)


# The lines of the screen, by what they do (points inside them, on the 640 x 480 screen).
LINE = {
    "Esc": (398, 11), "Enter": (398, 25), "m": (398, 39), "Space": (398, 53),
    "w": (398, 67), "Backspace": (398, 81),
    "x": (398, 23), "f": (470, 23), "y": (398, 37), "b": (470, 37), "t": (398, 51),
    "h": (540, 51), "em": (398, 65), "k": (540, 65), "EditEsc": (430, 84),
    "Confirm": (398, 68), "RunEsc": (440, 63),
    "PromptLeft": (400, 18), "PromptRight": (530, 18), "PromptDown": (400, 38),
    "PromptUp": (530, 38),
}
STRIP = {"Up": "0,72", "Down": "0,80", "Left": "0,75", "Right": "0,77", "Enter": "13",
         "Esc": "27"}

# A session reaching every action without a key: (how, what, codes the program takes,
# the key script's tokens for it). "line" presses a line of the screen, "strip" a key of
# the strip, "wheel" turns the wheel (up or down), "pace" the strip's + or -.
SESSION = [
    ("line", "Space", 1, "Space"),
    ("line", "x", 1, "x"), ("strip", "Down", 2, "Down"), ("wheel", "Down", 2, "Down"),
    ("strip", "Left", 2, "Left"), ("line", "Confirm", 1, "Enter"),
    ("line", "y", 1, "y"), ("strip", "Down", 2, "Down"), ("strip", "Down", 2, "Down"),
    ("strip", "Right", 2, "Right"), ("strip", "Enter", 1, "Enter"),
    ("line", "b", 1, "b"), ("strip", "Right", 2, "Right"), ("line", "Confirm", 1, "Enter"),
    ("line", "f", 1, "f"), ("strip", "Left", 2, "Left"), ("line", "Confirm", 1, "Enter"),
    ("line", "t", 1, "t"), ("wheel", "Up", 2, "Up"), ("strip", "Up", 2, "Up"),
    ("strip", "Right", 2, "Right"), ("line", "Confirm", 1, "Enter"),
    ("line", "h", 1, "h"), ("strip", "Up", 2, "Up"), ("strip", "Left", 2, "Left"),
    ("line", "PromptLeft", 2, "Left"), ("line", "PromptUp", 2, "Up"),
    ("line", "PromptDown", 2, "Down"), ("line", "PromptRight", 2, "Right"),
    ("wheel", "Right", 2, "Right"), ("line", "Confirm", 1, "Enter"),
    ("line", "k", 1, "k"), ("strip", "Down", 2, "Down"), ("strip", "Down", 2, "Down"),
    ("strip", "Down", 2, "Down"), ("strip", "Down", 2, "Down"), ("strip", "Down", 2, "Down"),
    ("strip", "Down", 2, "Down"), ("strip", "Down", 2, "Down"), ("strip", "Down", 2, "Down"),
    ("strip", "Down", 2, "Down"), ("line", "Confirm", 1, "Enter"),
    ("line", "em", 1, "m"), ("strip", "Up", 2, "Up"), ("line", "Confirm", 1, "Enter"),
    ("line", "EditEsc", 1, "Esc"),
    ("line", "w", 1, "w"), ("line", "m", 1, "m"), ("line", "Backspace", 1, "Backspace"),
]


def act(b, how, what, touch):
    if how == "line":
        on_screen(b, *LINE[what], touch)
    elif how == "strip":
        press_at(b, *button_centre(b, "#strip [data-codes='%s']" % STRIP[what]), touch)
    elif how == "pace":
        press_at(b, *button_centre(b, "#strip [data-pace='%s']" % what), touch)
    elif how == "wheel":
        wheel(b, what)


def do(b, how, what, codes, touch):
    taken = b.wait_idle()
    act(b, how, what, touch)
    if codes:
        b.wait_for("isingIdle() >= %d" % (taken + codes), 30)


def download(b, touch, by_key=False, by=None):
    """The strip's save (or Ctrl+S, or `by`): one zip downloaded; its files by name."""
    folder = tempfile.mkdtemp(prefix="ising-download-", dir=OUT)
    b.send("Page.setDownloadBehavior", behavior="allow", downloadPath=folder)
    taken = b.wait_idle()
    if by is not None:
        by()
    elif by_key:
        b.key("s", br.CTRL)
    else:
        press_at(b, *button_centre(b, "#save"), touch)
    deadline = time.time() + 30
    while True:
        names = [n for n in os.listdir(folder) if n.endswith(".zip")]
        if names and not any(n.endswith(".crdownload") for n in os.listdir(folder)):
            break
        assert time.time() < deadline, "no download in %s: %s" % (folder, os.listdir(folder))
        time.sleep(0.1)
    assert len(names) == 1, names
    with zipfile.ZipFile(os.path.join(folder, names[0])) as z:
        assert z.testzip() is None
        files = {i.filename: z.read(i) for i in z.infolist()}
    shutil.rmtree(folder)
    assert b.idle_count() == taken, "saving reached the program"
    return names[0], files


def headless_saved(script, name):
    keys = os.path.join(OUT, name + ".keys")
    with open(keys, "w") as f:
        f.write(script + "\n")
    folder = tempfile.mkdtemp(prefix="ising-saved-", dir=OUT)
    subprocess.run([HEADLESS, "--clock", str(CLOCK), "--keys", keys, "--save",
                    os.path.join(folder, "h")], check=True, timeout=120,
                   stdout=subprocess.DEVNULL)
    files = {n[1:]: open(os.path.join(folder, n), "rb").read() for n in os.listdir(folder)}
    shutil.rmtree(folder)
    return files


def session(b, w, h, touch):
    emulate(b, w, h, touch)
    b.open(url())
    script = []
    for how, what, codes, token in SESSION:
        do(b, how, what, codes, touch)
        script.append(token)
    same_state(b, " ".join(script), "session-%dx%d" % (w, h))

    # The pace by the strip, and a run stopped by its own Esc line.
    for _ in range(7):  # 1000, 500, 200, 100, 50, 20, 10
        do(b, "pace", "-1", 0, touch)
    b.wait_for("document.title.indexOf('10 ') >= 0", 5)
    taken = b.wait_idle()
    do(b, "line", "Enter", 0, touch)
    b.wait_for("isingIdle() < 0", 10)
    time.sleep(0.5)
    on_screen(b, *LINE["RunEsc"], touch)
    b.wait_for("isingIdle() > %d" % taken, 30)
    steps = json.loads(b.eval("isingState()"))["m_licz"] - 1
    assert 2 <= steps < 100, "the run should stop at the tap on its Esc line (%d steps)" % steps
    script.append("Enter %d*!x !Esc" % (steps - 1))
    same_state(b, " ".join(script), "run-%dx%d" % (w, h))
    for _ in range(7):
        do(b, "pace", "1", 0, touch)
    b.wait_for("document.title.indexOf('/s') < 0", 5)

    # Saved: the files of ising-headless --save for the same keys, byte for byte.
    name, files = download(b, touch)
    want = headless_saved(" ".join(script), "saved-%dx%d" % (w, h))
    stem = name[:-len(".zip")]
    assert sorted(files) == sorted(stem + e for e in want), (sorted(files), sorted(want))
    for ending, data in want.items():
        assert files[stem + ending] == data, "%s differs from ising-headless --save" % ending
    if not touch:  # the key does the same
        again_name, again = download(b, touch, by_key=True)
        stem = again_name[:-len(".zip")].split(" ")[0]
        assert {n[len(stem):]: d for n, d in again.items()} == want, "Ctrl+S saved otherwise"

    if not touch:
        # A key of the strip takes no focus: the keyboard's Space after it is the
        # program's Space, not a second press of that key.
        do(b, "strip", "Up", 2, touch)
        b.type_and_wait("Space Esc")
        script.append("Up Space Esc")
        same_state(b, " ".join(script), "focus-%dx%d" % (w, h))

    # The end by its line, and a fresh start by a tap.
    taken = b.wait_idle()
    on_screen(b, *LINE["Esc"], touch)
    b.wait_for("!isingRunning()", 10)
    on_screen(b, 100, 100, touch)
    b.wait_for("isingRunning() && isingIdle() >= 0", 30)
    same_state(b, "", "again-%dx%d" % (w, h))


def touch_portrait(b):
    session(b, 390, 844, True)


def touch_landscape(b):
    session(b, 844, 390, True)


def mouse_desktop(b):
    session(b, 1920, 950, False)


def fit(b):
    """From a phone to a large desktop: the picture and the strip both whole in the
    viewport, side by side or one above the other, nothing to scroll; the picture 4:3 with
    sharp pixels, at a whole scale where that fills the space well."""
    b.open(url())
    # (width, height, touch, the least picture height, a whole scale wanted)
    sizes = [(390, 844, True, 390 * 3 // 4, None), (844, 390, True, 300, None),
             (360, 640, True, 270, None), (640, 360, True, 270, None),
             (1920, 950, False, 900, None), (1366, 650, False, 600, None),
             (2560, 1440, False, 1440, 3), (1400, 1000, False, 960, 2),
             (700, 500, False, 450, None)]
    for w, h, touch, least, whole in sizes:
        emulate(b, w, h, touch)
        b.wait_for("document.documentElement.clientWidth === %d" % w, 5)
        time.sleep(0.2)
        got = b.eval("""(function () {
            var c = document.getElementById('picture').getBoundingClientRect();
            var p = document.getElementById('strip').getBoundingClientRect();
            var d = document.documentElement;
            return { c: [c.left, c.top, c.right, c.bottom], p: [p.left, p.top, p.right, p.bottom],
                     scroll: [d.scrollWidth, d.scrollHeight],
                     look: getComputedStyle(document.getElementById('picture')).imageRendering };
            })()""")
        c, p = got["c"], got["p"]
        what = "%dx%d: picture %s, strip %s" % (w, h, c, p)
        for r in (c, p):
            assert r[0] >= 0 and r[1] >= 0 and r[2] <= w and r[3] <= h, what
        assert c[2] <= p[0] or p[3] <= c[1] or c[3] <= p[1], "they overlap: " + what
        assert got["scroll"][0] <= w and got["scroll"][1] <= h, "scrolls: %s" % got["scroll"]
        cw, ch = c[2] - c[0], c[3] - c[1]
        assert abs(cw * 3 - ch * 4) <= 4, "not 4:3: " + what
        assert ch >= least, "%d px tall, %d wanted: %s" % (ch, least, what)
        if whole:
            assert (cw, ch) == (640 * whole, 480 * whole), "not at %dx: %s" % (whole, what)
        assert got["look"] == "pixelated", got["look"]
    # 390 x 844: the whole width.
    emulate(b, 390, 844, True)
    b.wait_for("document.getElementById('picture').getBoundingClientRect().width === 390", 5)


# The help's rows by their tops and a column in each (shell/help.cpp: the first row at
# 98, 12 apart, 6 more before a group but the last; the text at x 120; the page's Ctrl+S row where the
# windows have F12's).
HELP_ROW = {"Space": 152, "letters": 230, "Confirm": 254, "EditEsc": 266, "pace": 296,
            "F11": 308, "CtrlS": 320, "F2": 344, "F9": 368, "close": 380}


def help_row(b, name, column=3):
    on_screen(b, 120 + 8 * column + 3, HELP_ROW[name] + 4, False)


def right_click(b):
    left, top, w, h = canvas_rect(b)
    x, y = left + w * 0.8, top + h * 0.8
    b.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    b.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="right",
           clickCount=1)
    b.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="right",
           clickCount=1)


def help_up(b):
    rgb = b.canvas_rgb()
    px = lambda x, y: rgb[3 * (y * 640 + x):3 * (y * 640 + x) + 3]  # noqa: E731
    return px(104, 86) == b"\xff\xff\xff" and px(105, 87) == b"\x00\x00\x00"


def wait_help(b, up):
    deadline = time.time() + 5
    while help_up(b) != up:
        assert time.time() < deadline, "the help should be %s" % ("up" if up else "down")
        time.sleep(0.05)


def help_rows(b):
    """The help by the mouse, as in the windows (shell/mouse): the right button opens
    it, its rows set the pace, the language (the page's own names with it), full screen
    and save, and give the program's keys; while it is up the wheel reaches nothing. The
    state and the saved files against the headless tool for the equivalent keys."""
    emulate(b, 1920, 950, False)
    b.open(url())
    b.wait_idle()
    pl, en = "Model Isinga%s - F1 pomoc, F2 English", "Ising Model%s - F1 help, F2 polski"
    assert b.eval("document.getElementById('save').textContent") == "Zapisz"
    assert b.eval("document.getElementById('full').getAttribute('aria-label')") == \
        "pelny ekran (F11)"
    right_click(b)
    wait_help(b, True)
    help_row(b, "pace", 4)
    b.wait_for("document.title === %s" % json.dumps(pl % " - 1000 krokow/s"), 5)
    help_row(b, "pace", 2)
    b.wait_for("document.title === %s" % json.dumps(pl % ""), 5)
    help_row(b, "F2")
    b.wait_for("document.title === %s" % json.dumps(en % ""), 5)
    labels = b.eval("""[].map.call(document.querySelectorAll('#strip button'), function (e) {
        return [e.textContent, e.getAttribute('aria-label') || ''].join('|'); }).join(',')""")
    assert labels == ("\u2191|arrow up,\u2193|arrow down,\u2190|arrow left,\u2192|arrow right,"
                      "Enter|,Esc|,+|faster,-|slower,Save|save the results (Ctrl+S),"
                      "GIF|record a GIF (F9),?|Help (F1),PL|Polski (F2),Full|full screen (F11)"), labels
    assert b.eval("document.getElementById('strip').getAttribute('aria-label')") == "Keys"
    help_row(b, "F2")
    b.wait_for("document.title === %s" % json.dumps(pl % ""), 5)
    assert b.eval("document.getElementById('save').textContent") == "Zapisz"
    assert help_up(b), "the help went down at a click on a row of the page's keys"
    help_row(b, "F11")
    b.wait_for("document.fullscreenElement !== null", 5)
    wait_help(b, True)
    help_row(b, "F11")
    b.wait_for("document.fullscreenElement === null", 5)

    script = []
    for row, column, token in (("Space", 3, "Space"), ("letters", 10, "t"),
                               ("Confirm", 3, "Enter")):
        wait_help(b, True)
        taken = b.wait_idle()
        help_row(b, row, column)
        b.wait_for("isingIdle() >= %d" % (taken + 1), 30)
        wait_help(b, False)
        script.append(token)
        right_click(b)
    wait_help(b, True)
    taken = b.wait_idle()
    wheel(b, "Up")  # takes the help down only
    wait_help(b, False)
    do(b, "wheel", "Up", 2, False)
    script.append("Up")
    right_click(b)
    wait_help(b, True)
    taken = b.wait_idle()
    help_row(b, "EditEsc")
    b.wait_for("isingIdle() >= %d" % (taken + 1), 30)
    script.append("Esc")
    same_state(b, " ".join(script), "help-rows")

    right_click(b)
    wait_help(b, True)
    name, files = download(b, False, by=lambda: help_row(b, "CtrlS"))
    want = headless_saved(" ".join(script), "help-rows-saved")
    stem = name[:-len(".zip")]
    for ending, data in want.items():
        assert files[stem + ending] == data, "%s differs from ising-headless --save" % ending
    assert help_up(b), "the help went down at a click on its Ctrl+S row"
    help_row(b, "close")
    wait_help(b, False)
    same_state(b, " ".join(script), "help-rows-end")


SCENARIOS = {f.__name__: f for f in [link, touch_portrait, touch_landscape, mouse_desktop, fit,
                                     help_rows]}


def main():
    def scenario(b, page):
        global PAGE
        PAGE = page
        SCENARIOS[SCENARIO](b)
    br.run_alone(PAGE, OUT, "solo-touch-" + SCENARIO, scenario, "web touch %s" % SCENARIO)


if __name__ == "__main__":
    main()
