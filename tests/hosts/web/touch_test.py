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
import urllib.parse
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


SESSION_PARAMETERS = ("dl_x", "dl_y", "ferr", "w_brz", "temp", "h_zew", "m_licz_max")


def kept_session(b, before, what):
    """A fresh start after the end: the session's parameters `before` (its state) kept."""
    got = json.loads(b.eval("isingState()"))
    lost = [k for k in SESSION_PARAMETERS if got[k] != before[k]]
    assert not lost, "%s: the fresh start lost the session's %s" % (what, lost)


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
    # Esc ends the program; its last results are still there to save, the files the
    # headless tool's --save keeps for the same keys; a key starts it again, with the
    # link's values again.
    b.key("Esc")
    b.wait_for("!isingRunning()", 10)
    name, files = ended_download(b)
    want = headless_saved(keys, "link-ended")
    assert sorted(files) == sorted(name[:-4] + e for e in want), (sorted(files), sorted(want))
    for ending, data in want.items():
        assert files[name[:-4] + ending] == data, "%s differs after the end" % ending
    b.key("Down")
    b.wait_for("isingRunning() && isingIdle() >= 0", 30)
    same_state(b, keys, "link-again")
    # Beyond the bounds: clamped as the editor clamps.
    b.open(url("&t=20&lx=1000&h=-9.3&m=-1"))
    b.wait_idle()
    same_state(b, "Space x 9*Up Enter t 200*Up Enter h 19*Down Enter m 21*Down Enter Esc",
               "link-bounds")


def ended_download(b):
    """After the program's end, the strip's save: the zip of the results it ended with."""
    folder = tempfile.mkdtemp(prefix="ising-download-", dir=OUT)
    b.send("Page.setDownloadBehavior", behavior="allow", downloadPath=folder)
    b.eval("document.getElementById('save').click()")
    deadline = time.time() + 30
    while True:
        names = [n for n in os.listdir(folder) if n.endswith(".zip")]
        if names and not any(n.endswith(".crdownload") for n in os.listdir(folder)):
            break
        assert time.time() < deadline, "no download after the end: %s" % os.listdir(folder)
        time.sleep(0.1)
    assert not b.eval("isingRunning()"), "saving after the end started the program"
    with zipfile.ZipFile(os.path.join(folder, names[0])) as z:
        files = {i.filename: z.read(i) for i in z.infolist()}
    shutil.rmtree(folder)
    return names[0], files


def link_line(b):
    """A link's name or value not taken is named on the page's line, as text: markup in a
    value shows as its characters and runs nothing; a value beyond its range is named with
    the bound used; a decimal comma is the point and a name in capitals the name, both
    taken without a word."""
    b.send("Page.addScriptToEvaluateOnNewDocument",
           source="window.alert = function () { window.alerted = true; };")
    evil = "<img src=x onerror=alert(1)>"
    b.open(url("&t=" + urllib.parse.quote(evil) + "&lang=en"))
    b.wait_idle()
    line = b.eval("document.getElementById('link-line').textContent")
    assert line == ("In the link: bad value '%s' for t: a decimal number such as 1.5; ignored"
                    % evil), line
    assert b.eval("document.querySelectorAll('#link-line *, img').length") == 0
    assert b.eval("window.alerted === undefined"), "the link's markup ran"
    assert b.eval("getComputedStyle(document.getElementById('link-line')).display") == "block"
    # In the language shown, switched with it.
    b.key("F2")
    b.wait_for("document.getElementById('link-line').textContent.indexOf('W adresie: ') === 0", 5)
    # Beyond the range: taken at the bound, as the editor clamps, and named.
    b.open(url("&lx=9999&lang=en"))
    b.wait_idle()
    assert b.eval("document.getElementById('link-line').textContent") == (
        "In the link: value 9999 for lx out of range: 3..360; used instead: 360")
    same_state(b, "Space x 9*Up Enter Esc", "link-lx")
    # A decimal comma, a name in capitals: taken, nothing named.
    b.open(url("&t=1,5&K=200&lang=en"))
    b.wait_idle()
    assert b.eval("document.getElementById('link-line').textContent") == ""
    assert b.eval("getComputedStyle(document.getElementById('link-line')).display") == "none"
    same_state(b, "Space t 18*Up Enter k 8*Down Enter Esc", "link-comma")
    # A tap puts the line away.
    b.open(url("&zz=1"))
    b.wait_idle()
    b.eval("document.getElementById('link-line').click()")
    assert b.eval("getComputedStyle(document.getElementById('link-line')).display") == "none"


def browser_language(b):
    """With no choice kept and no lang in the link, the page starts in the browser's
    language: Polish for Polish, English for any other; the link's lang still decides."""
    page = "file://" + os.path.abspath(PAGE) + "?clock=%d" % CLOCK
    for lang, shown in (("en-US", "en"), ("de", "en"), ("pl-PL", "pl")):
        other = br.Browser(lang=lang)
        try:
            other.open(page)
            other.wait_idle()
            assert other.eval("document.documentElement.lang") == shown, lang
            assert other.eval("localStorage.getItem('ising.lang')") is None
            if lang == "en-US":
                other.open(page + "&lang=pl")
                other.wait_idle()
                assert other.eval("document.documentElement.lang") == "pl", "the link's lang"
        finally:
            other.close()
    b.open(page)  # the tests' own browser says Polish
    b.wait_idle()
    assert b.eval("document.documentElement.lang") == "pl"


def slider_state(b):
    return b.eval("""[document.getElementById('live-t').value,
        document.getElementById('live-t-value').textContent,
        document.getElementById('live-t').disabled]""")


def tap_slider_t(b, value):
    """A tap on the slider of T where its track has `value` (0.014..10, the editor's
    bounds), scrolled into view."""
    r = element_rect(b, "live-t", True)
    press_at(b, r[0] + r[2] * (value - 0.014) / (10 - 0.014), r[1] + r[3] / 2, True)


def live_slider(b):
    """Held upright, by touch: the slider of T moved during a paced run gives the state the
    headless tool gives for the script with a T=v token at the step the change names; the
    slider follows T changed by its key, and rests in the editor."""
    emulate(b, 390, 844, True)
    b.open(url("&pace=20&k=100"))
    b.wait_idle()
    prepared = "Space k 9*Down Enter Esc"
    assert slider_state(b) == ["0.6", "0.600", False], slider_state(b)
    r = element_rect(b, "live-t", True)
    assert r[1] + r[3] <= 844 and r[3] >= 30, "the slider is not whole on the page: %s" % r
    on_screen(b, *LINE["Enter"], True)
    b.wait_for("isingIdle() < 0", 10)
    time.sleep(1.5)
    tap_slider_t(b, 1.5)
    b.wait_for("isingIdle() >= 0", 30)
    state = json.loads(b.eval("isingState()"))
    changes = state["live_changes"]
    assert len(changes) == 1, changes
    step, t, h = changes[0]
    assert 1.0 < t < 2.0 and h == 0, changes  # near 1.5: the track starts past the thumb
    assert slider_state(b)[1] == "%.3f" % t, slider_state(b)
    script = "%s Enter %d*!x !T=%r" % (prepared, step - 2, t)
    same_state(b, script, "live-slider")
    # T by its own key: the slider follows; in the editor it rests.
    b.key("PgUp")
    b.wait_for("document.getElementById('live-t-value').textContent === %s"
               % json.dumps("%.3f" % (t + 0.05)), 10)
    assert abs(float(slider_state(b)[0]) - (t + 0.05)) < 1e-4, slider_state(b)
    on_screen(b, *LINE["Space"], True)
    b.wait_for("document.getElementById('live-t').disabled", 10)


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


# Held upright the page shows the screen in parts (id, the screen's rectangle x y w h,
# within it what is left black), as the program lays them out (shell/fit.cpp).
PARTS = [("part-1", (0, 0, 370, 370), None), ("part-2", (370, 0, 270, 248), None),
         ("part-3", (0, 248, 640, 232), (0, 248, 370, 122))]


def inside(x, y, r):
    return r is not None and r[0] <= x < r[0] + r[2] and r[1] <= y < r[1] + r[3]


def upright(b):
    return b.eval("document.body.className") == "upright"


def element_rect(b, id, into_view=False):
    return b.eval("""(function (e) { if (%s) e.scrollIntoView({ block: 'nearest' });
        var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];
        })(document.getElementById(%s))""" % ("true" if into_view else "false", json.dumps(id)))


def showing(b, cx, cy):
    """Where the page shows the screen point (cx, cy): the page's rectangle of the element
    that shows it, scrolled into view, and the screen's rectangle that element shows."""
    if not upright(b):
        return canvas_rect(b), (0, 0, 640, 480)
    for id, shown, covered in PARTS:
        if inside(cx, cy, shown) and not inside(cx, cy, covered):
            return element_rect(b, id, True), shown
    raise AssertionError("no part shows %d, %d" % (cx, cy))


def on_screen(b, cx, cy, touch, dy=0.0):
    """A press at the point (cx, cy) of the 640 x 480 screen, wherever the page shows it
    (dy CSS pixels lower)."""
    (left, top, w, h), s = showing(b, cx, cy)
    press_at(b, left + (cx - s[0] + 0.5) * w / s[2], top + (cy - s[1] + 0.5) * h / s[3] + dy,
             touch)


def wheel(b, way):
    """One notch of the wheel over the picture: Up, Down, or tilted Left, Right."""
    if upright(b):
        (left, top, w, h), _ = showing(b, 320, 240)
    else:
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


def headless_saved(script, name, lang="pl"):
    keys = os.path.join(OUT, name + ".keys")
    with open(keys, "w") as f:
        f.write(script + "\n")
    folder = tempfile.mkdtemp(prefix="ising-saved-", dir=OUT)
    subprocess.run([HEADLESS, "--clock", str(CLOCK), "--lang", lang, "--keys", keys, "--save",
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

    # The end by its line, which asks again first (its text the tap's or the click's, over
    # the picture), and a fresh start by a tap.
    taken = b.wait_idle()
    session_state = json.loads(b.eval("isingState()"))
    before = b.canvas_rgb()
    on_screen(b, *LINE["Esc"], touch)
    time.sleep(0.3)
    assert b.eval("isingRunning()"), "one press on the quit line ended the program"
    assert b.canvas_rgb() != before, "the quit line does not ask again"
    on_screen(b, *LINE["Esc"], touch)
    b.wait_for("!isingRunning()", 10)
    on_screen(b, 100, 100, touch)
    b.wait_for("isingRunning() && isingIdle() >= 0", 30)
    kept_session(b, session_state, "again-%dx%d" % (w, h))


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
    # (width, height, touch, the least picture height, a whole scale wanted); pages held
    # upright (390 x 844, 360 x 640) are the upright scenario's.
    sizes = [(844, 390, True, 300, None), (640, 360, True, 270, None),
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
    # Held upright: the parts, each as wide as the page.
    for w, h in [(390, 844), (360, 640), (412, 915)]:
        upright_fits(b, w, h)


def upright_fits(b, w, h):
    """A page held upright: the screen's parts one above the other, each at the largest
    scale that fits the width (and the room above the keys), its own proportions, sharp
    pixels; the keys whole in the viewport below them; only the parts scroll."""
    emulate(b, w, h, True)
    b.wait_for("document.documentElement.clientWidth === %d" % w, 5)
    b.wait_for("document.body.className === 'upright'", 5)
    time.sleep(0.2)
    got = b.eval("""(function () {
        function rect(id) { var r = document.getElementById(id).getBoundingClientRect();
                            return [r.left, r.top, r.right, r.bottom]; }
        var d = document.documentElement;
        return { parts: rect('parts'), strip: rect('strip'), keys: rect('screen-keys'),
                 picture: getComputedStyle(document.getElementById('picture')).display,
                 room: document.getElementById('parts').clientHeight,
                 sizes: [1, 2, 3].map(function (i) { var c = document.getElementById('part-' + i);
                     return [c.offsetWidth, c.offsetHeight, getComputedStyle(c).imageRendering]; }),
                 scroll: [d.scrollWidth, d.scrollHeight] }; })()""")
    what = "%dx%d: %s" % (w, h, got)
    assert got["picture"] == "none", what
    assert got["scroll"][0] <= w and got["scroll"][1] <= h, "the page scrolls: " + what
    for r in (got["strip"], got["keys"]):
        assert r[0] >= 0 and r[2] <= w and r[3] <= h and r[1] >= got["parts"][3] - 0.5, what
    for (_, shown, _), (cw, ch, look) in zip(PARTS, got["sizes"]):
        s = min(w / shown[2], got["room"] / shown[3])
        assert (cw, ch) == (int(shown[2] * s + 1e-6), int(shown[3] * s + 1e-6)), what
        assert look == "pixelated", what
    # The key list's lines 14 screen pixels apart: at least 17 CSS pixels to tap.
    assert got["sizes"][1][0] * 14 / 270 >= 17, what


# The help's rows by their tops and a column in each (shell/help.cpp: the first row at
# 98, 12 apart, 6 more before a group but the last; the text at x 120; the page's Ctrl+S row where the
# windows have F12's).
HELP_ROW = {"Esc": 200, "Space": 152, "letters": 230, "Confirm": 254, "EditEsc": 266,
            "pace": 296, "F11": 332, "CtrlS": 344, "F2": 368, "F9": 392, "close": 404}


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
                      "GIF|record a GIF (F9),?|Help (F1),PL|Polski (F2),Full|full screen (F11),"
                      "T H|sliders of T and H"), labels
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


def hold_at(b, x, y, seconds=0.7):
    """A finger held still at the page point (x, y)."""
    b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    time.sleep(seconds)
    b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def help_row_pixels(b, y):
    rgb = b.canvas_rgb()
    return rgb[3 * 640 * y:3 * 640 * (y + 8)]


def long_press(b):
    """A finger held still half a second opens the help, on the whole picture and on a part
    held upright; the help then says a finger's long press and tap, a mouse's right button
    after a click. Its quit row asks again, as the screen's quit line does: the first tap
    ends nothing, the second the program."""
    emulate(b, 844, 390, True)
    b.open(url("&lang=en"))
    b.wait_idle()
    left, top, w, h = canvas_rect(b)
    hold_at(b, left + w * 0.3, top + h * 0.5)
    wait_help(b, True)
    by_finger = help_row_pixels(b, 380)
    on_screen(b, 500, 420, True)  # below the rows: the help goes down
    wait_help(b, False)
    assert b.idle_count() == 0, "the long press reached the program"
    emulate(b, 1400, 1000, False)
    b.wait_for("document.documentElement.clientWidth === 1400", 5)
    right_click(b)
    wait_help(b, True)
    assert help_row_pixels(b, 380) != by_finger, "the help says the same for a finger"
    before = help_row_pixels(b, 200)
    help_row(b, "Esc")
    time.sleep(0.3)
    assert b.eval("isingRunning()"), "one click on the help's quit row ended the program"
    assert help_up(b) and help_row_pixels(b, 200) != before, "the quit row does not ask"
    help_row(b, "Esc")
    b.wait_for("!isingRunning()", 10)
    # Held upright, on a part.
    emulate(b, 390, 844, True)
    b.open(url())
    b.wait_idle()
    r = element_rect(b, "part-2", True)
    hold_at(b, r[0] + r[2] / 2, r[1] + r[3] / 2)
    wait_help(b, True)
    assert b.idle_count() == 0, "the long press reached the program"


def parts_pixels(b):
    """Whether every part shows the picture's own pixels (what another part shows black)."""
    return b.eval("""(function (parts) {
        var p = document.getElementById('picture').getContext('2d').getImageData(0, 0, 640, 480).data;
        return parts.every(function (q) {
            var s = q[1], k = q[2], d = document.getElementById(q[0]).getContext('2d')
                .getImageData(0, 0, s[2], s[3]).data;
            for (var y = 0; y < s[3]; y++) for (var x = 0; x < s[2]; x++) {
                var sx = s[0] + x, sy = s[1] + y, i = 4 * (y * s[2] + x), j = 4 * (sy * 640 + sx);
                var black = k && sx >= k[0] && sx < k[0] + k[2] && sy >= k[1] && sy < k[1] + k[3];
                for (var c = 0; c < 3; c++) if (d[i + c] !== (black ? 0 : p[j + c])) return false;
            }
            return true; }); })(%s)""" % json.dumps(PARTS))


def key_shown(b, codes):
    return b.eval("""[].some.call(document.querySelectorAll("#screen-keys [data-codes='%s']"),
        function (e) { return e.offsetParent !== null; })""" % codes)


def screen_key(b, codes):
    """A press of the key under the strip (the menu's, or the editor's letters)."""
    assert key_shown(b, codes), "no key %s shown under the strip" % codes
    keys = b.eval("""[].filter.call(document.querySelectorAll("#screen-keys [data-codes='%s']"),
        function (e) { return e.offsetParent !== null; }).map(function (e) {
        var r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })"""
                  % codes)
    press_at(b, keys[0][0], keys[0][1], True)


def upright_scenario(b):
    """A phone held upright (390 x 844, by touch): the parts' scales; a tap on a line in
    each part acting as its key, a line of the key list at 8.5 CSS pixels above and below
    its middle too; the keys under the strip, the menu's and, while the editor shows them,
    its field letters; each against the headless tool for the equivalent keys."""
    emulate(b, 390, 844, True)
    b.open(url())
    b.wait_idle()
    b.wait_for("document.body.className === 'upright'", 5)
    sizes = [element_rect(b, id)[2:] for id, _, _ in PARTS]
    assert sizes == [[390, 390], [390, 358], [390, 141]], sizes
    assert parts_pixels(b), "a part does not show the picture's pixels"

    # The key list's lines: their middles 14 screen pixels apart; 8.5 CSS pixels from the
    # middle (a line 17 px tall) still the line's key.
    script = []
    for token, code, middle in (("w", 119, 68), ("m", 109, 40), ("Backspace", 8, 82)):
        for dy in (-8.5, 8.4):
            taken = b.wait_idle()
            on_screen(b, 398, middle, True, dy - 0.5 * 390 / 270)
            b.wait_for("isingIdle() >= %d" % (taken + 1), 30)
            script.append(token)
    same_state(b, " ".join(script), "upright-lines")

    # The keys under the strip: the menu's; the editor's letters while it shows them.
    strip_keys = [("32", "Space", 1), ("120", "x", 1), ("0,80", "Down", 2), ("13", "Enter", 1),
                  ("116", "t", 1), ("0,72", "Up", 2), ("13", "Enter", 1),
                  ("107", "k", 1), ("0,80", "Down", 2), ("13", "Enter", 1),
                  ("27", "Esc", 1), ("119", "w", 1), ("109", "m", 1), ("8", "Backspace", 1)]
    for codes, token, n in strip_keys:
        taken = b.wait_idle()
        if codes in ("0,80", "0,72", "13", "27"):
            press_at(b, *button_centre(b, "#strip [data-codes='%s']" % codes), True)
        else:
            screen_key(b, codes)
        b.wait_for("isingIdle() >= %d" % (taken + n), 30)
        b.wait_idle()
        script.append(token)
        # The menu's keys in the menu, the field letters in the editor.
        in_editor = script.count("Space") > script.count("Esc")
        assert key_shown(b, "120") == in_editor and key_shown(b, "32") == (not in_editor), \
            "after %s: letters %s, menu keys %s" % (token, key_shown(b, "120"),
                                                   key_shown(b, "32"))
    same_state(b, " ".join(script), "upright-strip")

    # The help's rows in the lattice's part and in the charts' part, the key list's in its
    # own: each its key.
    for x, row, column, token in ((120, "Space", 3, "Space"), (120, "letters", 10, "t"),
                                  (450, "Confirm", 0, "Enter"), (450, "EditEsc", 0, "Esc")):
        press_at(b, *button_centre(b, "#help"), True)
        wait_help(b, True)
        assert parts_pixels(b), "the help is not in the parts"
        taken = b.wait_idle()
        on_screen(b, x + 8 * column + 3, HELP_ROW[row] + 4, True)
        b.wait_for("isingIdle() >= %d" % (taken + 1), 30)
        wait_help(b, False)
        script.append(token)
    taken = b.wait_idle()
    on_screen(b, *LINE["m"], True)
    b.wait_for("isingIdle() >= %d" % (taken + 1), 30)
    script.append("m")
    same_state(b, " ".join(script), "upright-help")

    # The end page whole, as elsewhere; a tap starts the program again, in parts, with
    # the session's parameters.
    session_state = json.loads(b.eval("isingState()"))
    press_at(b, *button_centre(b, "#strip [data-codes='27']"), True)
    b.wait_for("!isingRunning()", 10)
    b.wait_for("document.body.className !== 'upright'", 5)
    assert element_rect(b, "picture")[2] == 390
    on_screen(b, 320, 240, True)
    b.wait_for("isingRunning() && isingIdle() >= 0", 30)
    b.wait_for("document.body.className === 'upright'", 5)
    kept_session(b, session_state, "upright-again")

    # The README's phone: a run of 600 steps at T = 0.95 Tc, in English (docs/phone.png).
    b.open(url("&lang=en&t=0.95&k=600"))
    taken = b.wait_idle()
    on_screen(b, *LINE["Enter"], True)
    b.wait_for("isingIdle() > %d" % taken, 60)
    element_rect(b, "part-1", True)
    assert parts_pixels(b), "a part does not show the picture's pixels after a run"
    b.screenshot(os.path.join(OUT, "phone.png"))


def tap_key_under_strip(b, codes, n):
    """A tap on the key under the strip that gives `codes` (n of them), once taken."""
    taken = b.wait_idle()
    screen_key(b, codes)
    b.wait_for("isingIdle() >= %d" % (taken + n), 30)


def wait_canvas(b, test, what, within):
    deadline = time.time() + within
    while not test(b.canvas_rgb()):
        assert time.time() < deadline, "after %.0f s still not %s" % (within, what)
        time.sleep(0.05)


def tap_quit_line_once(b, before):
    """One tap on the quit line: the line asks again, ends nothing, and after its three
    seconds the picture is the one before it again."""
    tapped = time.time()
    on_screen(b, *LINE["Esc"], True)
    wait_canvas(b, lambda rgb: rgb != before, "asking again", 5)
    wait_canvas(b, lambda rgb: rgb == before, "back from asking", 10)
    assert time.time() - tapped >= 2.9, "the asking ended before its time"
    assert b.eval("isingRunning()"), "one tap on the quit line ended the program"


def english_session(b, page):
    """A new user's whole session on a phone held upright, by touch alone (no key event):
    the page in English by the browser's language, LX = LY = 60 and K = 100 in the editor
    by its lines and the letters under the strip, a paced run started by a tap and T changed
    during it by the slider, the four charts by w, the strip's save against ising-headless
    --save for the equivalent script (the change as its T=v token at the step the saved
    parameters name), a tap on the quit line that only asks, and the state the headless
    tool's."""
    emulate(b, 390, 844, True)
    b.open("file://" + os.path.abspath(page) + "?clock=%d&pace=unlimited" % CLOCK)
    b.wait_idle()
    assert b.eval("document.documentElement.lang") == "en"
    assert b.eval("localStorage.getItem('ising.lang')") is None
    assert b.eval("document.title") == "Ising Model - F1 help, F2 polski", b.eval("document.title")
    b.wait_for("document.body.className === 'upright'", 5)

    # The editor: x and k by the letters under the strip, y by its line; the values by the
    # strip's arrows, confirmed by the prompt's line or the strip's Enter.
    do(b, "line", "Space", 1, True)
    for (how, letter), downs, confirm in ((("key", "120"), 6, ("line", "Confirm")),
                                          (("line", "y"), 6, ("strip", "Enter")),
                                          (("key", "107"), 9, ("line", "Confirm"))):
        if how == "key":
            tap_key_under_strip(b, letter, 1)
        else:
            do(b, how, letter, 1, True)
        for _ in range(downs):
            do(b, "strip", "Down", 2, True)
        do(b, *confirm, 1, True)
    do(b, "line", "EditEsc", 1, True)
    prepared = "Space x 6*Down Enter y 6*Down Enter k 9*Down Enter Esc"
    same_state(b, prepared, "english-editor")
    state = json.loads(b.eval("isingState()"))
    assert (state["dl_x"], state["dl_y"], state["m_licz_max"]) == (60, 60, 100), state

    # 20 steps a second by the strip's -, a run by its line, T to 1.5 by the slider.
    for _ in range(6):  # 1000, 500, 200, 100, 50, 20
        do(b, "pace", "-1", 0, True)
    b.wait_for("document.title === 'Ising Model - 20 steps/s - F1 help, F2 polski'", 5)
    on_screen(b, *LINE["Enter"], True)
    b.wait_for("isingIdle() < 0", 10)
    time.sleep(1.0)
    tap_slider_t(b, 1.5)
    b.wait_for("isingIdle() >= 0", 30)
    changes = json.loads(b.eval("isingState()"))["live_changes"]
    assert len(changes) == 1, changes
    step, t, h = changes[0]
    assert 1.0 < t < 2.0 and h == 0 and 2 <= step <= 100, changes

    # The four charts by w: its line and its key under the strip, each chart another
    # picture, the fourth tap back at the first.
    charts = [b.canvas_rgb()]
    for i in range(4):
        if i % 2:
            tap_key_under_strip(b, "119", 1)
        else:
            do(b, "line", "w", 1, True)
        charts.append(b.canvas_rgb())
    assert len(set(charts[:4])) == 4 and charts[4] == charts[0], "w did not show four charts"
    script = "%s Enter %d*!x !T=%r w w w w" % (prepared, step - 2, t)

    # The strip's save: the saved parameters name the change, and the files are the
    # headless tool's for the script with it as its T=v token at that step.
    name, files = download(b, True)
    stem = name[:-len(".zip")]
    said = files[stem + "-parametry.txt"].decode()
    assert "live change: %d, T %.3f, H 0.00\n" % (step, t) in said, said
    want = headless_saved(script, "english-saved", "en")
    assert sorted(files) == sorted(stem + e for e in want), (sorted(files), sorted(want))
    for ending, data in want.items():
        assert files[stem + ending] == data, "%s differs from ising-headless --save" % ending

    # The quit line asks and ends nothing, twice: the asking timed out, a tap asks anew.
    before = b.canvas_rgb()
    tap_quit_line_once(b, before)
    tap_quit_line_once(b, before)
    assert b.eval("document.documentElement.lang") == "en"
    same_state(b, script, "english-session")


def english_session_scenario(b):
    # A browser of its own, set to English and with nothing kept (the tests' one says Polish).
    en = br.Browser(lang="en-US")
    try:
        english_session(en, PAGE)
    finally:
        if en.console:
            print("English page's console:", *en.console[-10:], sep="\n  ")
        en.close()


SCENARIOS = {f.__name__: f for f in [link, link_line, browser_language, live_slider, long_press,
                                     touch_portrait, touch_landscape, mouse_desktop, fit,
                                     help_rows]}
SCENARIOS["upright"] = upright_scenario
SCENARIOS["english_session"] = english_session_scenario


def main():
    def scenario(b, page):
        global PAGE
        PAGE = page
        SCENARIOS[SCENARIO](b)
    br.run_alone(PAGE, OUT, "solo-touch-" + SCENARIO, scenario, "web touch %s" % SCENARIO)


if __name__ == "__main__":
    main()
