#!/usr/bin/python3
"""The browser page in headless Chromium, driven by real key events and read back from its
canvas, against the native build: its golden screens, the headless tool's state for the
same keys, typed-ahead keys and Esc in a run, the end page and a fresh start, the keys it
takes and leaves, the pace, its scale, and the single file opened from disk and from a
static host.

Usage: web_test.py SCENARIO PAGE.html ISING_HEADLESS GOLDEN_DIR OUTDIR
"""
import functools
import http.server
import json
import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser as br  # noqa: E402

SCENARIO, PAGE, HEADLESS, GOLDEN, OUT = sys.argv[1:6]
# "plain": the page asked for its plain form (simd=0), as a browser without WebAssembly's
# vectors runs it; else the form Chromium gets, the vector one.
FORM = sys.argv[6] if len(sys.argv) > 6 else "simd"
CLOCK = 4242  # the golden screens' clock

# The native golden-picture test's scripts (tests/program/golden_test.cpp), screen by screen.
# Each from a fresh start but for the charts, which go on from the run.
GOLDEN_SCREENS = [
    ("startup", ""),
    ("run", "Space k 8*Down Enter Esc Enter"),
    ("chart-x", "w"),
    ("chart-y", "w"),
    ("histogram", "w"),
    ("editor", "Space t Right"),
    ("rigid-small", "Space b Right Enter x 8*Down Enter y 7*Down Enter Esc Enter"),
]


def url(clock=CLOCK, extra="&pace=unlimited"):
    """The page at the pace these scenarios were made for, unless told otherwise (its own
    start is a watchable pace)."""
    form = "&simd=0" if FORM == "plain" else ""
    return "file://" + os.path.abspath(PAGE) + "?clock=%d%s%s" % (clock, extra, form)


def headless(script, clock=CLOCK, name="session"):
    """The headless tool's state and screen for a key script."""
    keys = os.path.join(OUT, name + ".keys")
    with open(keys, "w") as f:
        f.write(script + "\n")
    state, png = os.path.join(OUT, name + ".json"), os.path.join(OUT, name + ".png")
    subprocess.run([HEADLESS, "--clock", str(clock), "--keys", keys, "--state", state,
                    "--screen", png], check=True, timeout=120)
    with open(state) as f:
        return json.load(f), png


def page_state(b):
    return json.loads(b.eval("isingState()"))


def same_state(got, want, what):
    if got == want:
        return
    diff = [k for k in want if got.get(k) != want[k]]
    raise AssertionError("%s: state differs from the headless tool's in %s (page %s, "
                         "headless %s)" % (what, diff, {k: got.get(k) for k in diff[:3]},
                                           {k: want[k] for k in diff[:3]}))


def same_screen(b, png, what):
    _, _, want = br.png_rgb(png)
    got = b.canvas_rgb()
    if got != want:
        n = sum(1 for i in range(0, len(want), 3) if got[i:i + 3] != want[i:i + 3])
        with open(os.path.join(OUT, what + ".page.rgb"), "wb") as f:
            f.write(got)
        raise AssertionError("%s: %d pixels differ from %s" % (what, n, png))


def golden(b):
    b.open(url())
    for name, keys in GOLDEN_SCREENS:
        if name in ("editor", "rigid-small"):
            b.open(url())
        b.type_and_wait(keys)
        same_screen(b, os.path.join(GOLDEN, name + ".png"), name)
        if name == "run":
            b.screenshot(os.path.join(OUT, "web.png"))


# A session over the parameters the step's arithmetic depends on: field of both signs,
# antiferromagnet, rigid border, several temperatures, a new configuration, 'm'.
SESSION = """
Space t 3*Up Right Enter h 3*Right Enter k 9*Down Enter Esc Enter
Space f Left Enter h 2*Down Enter Esc Enter w
Space b Right Enter t 8*Down 5*Left Enter x 3*Down Enter Esc Backspace Enter
m Space t 40*Down Enter h 9*Up Up Enter Esc Enter w w
"""


def state(b):
    want, png = headless(SESSION)
    b.open(url())
    b.type_and_wait(SESSION)
    same_state(page_state(b), want, "session")
    same_screen(b, png, "session")


def typeahead(b):
    """Keys typed during a run are read one a step, Esc among them stops it; the run's
    steps are those of the headless tool's run stopped at the same step. At 100 steps a
    second the run's 5000 outlast the keys however slow the machine."""
    b.open(url(extra="&pace=100"))
    b.type_and_wait("Space x 9*Up Enter y 9*Up Enter k 40*Up Enter Esc")
    taken = b.idle_count()
    b.key("Enter")
    b.wait_for("isingIdle() < 0 || isingIdle() > %d" % taken)
    for tok in ["x", "q", "Esc"]:
        b.key(tok)
    taken = b.wait_idle()
    st = page_state(b)
    steps = st["m_licz"] - 1
    assert 3 <= steps < 4999, "the run should stop at the Esc typed in it (%d steps)" % steps
    assert b.eval("isingRunning()"), "an Esc read by the run must not end the program"
    want, _ = headless("Space x 9*Up Enter y 9*Up Enter k 40*Up Enter Esc Enter %d*!x !Esc" %
                       (steps - 1), name="typeahead")
    same_state(st, want, "typed-ahead run")
    # Keys typed ahead all at once: a run of K = 5 takes one a step, and at its end the
    # Esc it did not reach is dropped; the x's left reach the main menu.
    b.open(url())
    b.type_and_wait("Space k 50*Down Enter Esc")
    taken = b.idle_count()
    b.burst(["Enter"] + ["x"] * 10 + ["Esc"])
    b.wait_for("isingIdle() >= %d" % (taken + 11))
    time.sleep(0.1)
    assert b.eval("isingRunning()"), "an Esc meant for a run ended the program"
    want, _ = headless("Space k 50*Down Enter Esc Enter 10*!x !Esc", name="dropped")
    same_state(page_state(b), want, "Esc dropped at the run's end")
    # At most 64 codes wait, as in the window: a hundred keys at once leave 64.
    taken = b.wait_idle()
    b.burst(["m"] * 100)
    b.wait_for("isingIdle() >= %d" % (taken + 64))
    time.sleep(0.2)
    assert b.wait_idle() == taken + 64, "%d of 100 keys typed at once were kept" % (
        b.idle_count() - taken)


def late_esc(b):
    """An Esc a moment after a run ended by itself (K = 5) is still the run's: dropped, the
    program stays; a deliberate Esc later ends it. The page presses it itself, as soon as
    the program waits again after the run."""
    b.open(url())
    b.type_and_wait("Space k 50*Down Enter Esc")
    taken = b.idle_count()
    b.eval("""(function (taken) { (function look() {
        if (isingIdle() > taken) {
            window.lateEsc = performance.now();
            window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape',
                code: 'Escape', cancelable: true, bubbles: true }));
        } else setTimeout(look, 1); })(); })(%d)""" % taken)
    b.key("Enter")
    b.wait_for("window.lateEsc !== undefined", 30)
    time.sleep(0.3)
    assert b.eval("isingRunning()"), "an Esc a moment after a run's end ended the program"
    assert b.idle_count() == taken + 1, "the late Esc reached the program"
    time.sleep(0.5)
    b.key("Esc")
    b.wait_for("!isingRunning()", 10)


def woken(b):
    """A key ends the program's wait at once, as a thread's wait is woken: with the page's
    timers stopped, so that no wait ends by its time, the main menu still takes keys, and
    a run at one step a second still stops at Esc."""
    b.open(url(extra="&pace=1"))
    taken = b.wait_idle()
    stop_timers = "window.setTimeout = function () { return 0; }"
    b.eval(stop_timers)
    time.sleep(0.1)  # the wait begun before on a timer has ended; the next has none
    for tok in ["w", "w"]:
        b.key(tok)
        taken += 1
        b.wait_for("isingIdle() >= %d" % taken, 10)
    b.key("Enter")
    b.wait_for("isingIdle() < 0", 10)
    b.key("Esc")
    b.wait_for("isingIdle() >= %d" % (taken + 2), 10)
    assert page_state(b)["m_licz"] < 5, "the run went on without its timers"


def end_page(b):
    """The end page says so, and that the last results can still be saved; any key starts
    afresh: the start-up screen after a session that changed nothing, the session's
    parameters kept after one that changed some (the headless tool's for the same keys)."""
    b.open(url())
    b.key("Esc")
    b.wait_for("!isingRunning()", 10)
    b.key("Down")  # any key starts afresh
    b.wait_for("isingRunning() && isingIdle() >= 0", 30)
    same_screen(b, os.path.join(GOLDEN, "startup.png"), "restart")
    b.type_and_wait("Space t Right")
    same_screen(b, os.path.join(GOLDEN, "editor.png"), "restart-editor")
    b.type_and_wait("Enter Esc")
    b.key("Esc")
    b.wait_for("!isingRunning()", 10)
    rgb = b.canvas_rgb()
    lit = [(i // 3) // 640 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != b"\0\0\0"]
    assert lit, "the end page says nothing"
    assert min(lit) >= 200 and max(lit) <= 280, "the end page's text lies in rows 220..275"
    b.key("Down")
    b.wait_for("isingRunning() && isingIdle() >= 0", 30)
    want, png = headless("Space t Right Enter Esc", name="end-page-again")
    same_state(page_state(b), want, "restart-kept")
    same_screen(b, png, "restart-kept")


def keys(b):
    """The console's codes for keys through their other names (Alt, Ctrl, extended keys),
    and which keys the page takes from the browser and which it leaves alone."""
    b.open(url())
    taken = b.idle_count()
    b.key("d", br.ALT)  # 0, 32: acts as Space, the editor opens
    b.key("Esc")
    b.key("Home", br.CTRL)  # 0, 119: acts as w
    b.key("Down")  # 0, 80
    b.key("Space")
    b.key("Backspace")
    b.key("Up")  # 0, 72
    b.key("Tab")  # 9
    b.key("F3")  # 0, 61 (F1 and F2 are the page's: the help and the language)
    b.key("t")
    b.wait_for("isingIdle() >= %d" % (taken + 15))
    want, png = headless("0 32 Esc 0 119 0 80 Space Backspace 0 72 9 0 61 t", name="keys")
    same_state(page_state(b), want, "keys")
    same_screen(b, png, "keys")
    # Which keys the page takes: its own, not the browser's (events made in the page, so
    # that the browser's own actions, a reload on F5, stay out of the test).
    taken = b.eval("""(function () {
        function zrob(key, code, ctrl, alt, shift) {
          var e = new KeyboardEvent('keydown', { key: key, code: code, ctrlKey: !!ctrl,
              altKey: !!alt, shiftKey: !!shift, cancelable: true, bubbles: true });
          window.dispatchEvent(e);
          return e.defaultPrevented;
        }
        return {
          down: zrob('ArrowDown', 'ArrowDown'), space: zrob(' ', 'Space'),
          backspace: zrob('Backspace', 'Backspace'), tab: zrob('Tab', 'Tab'),
          f1: zrob('F1', 'F1'), alt_d: zrob('d', 'KeyD', 0, 1), plus: zrob('+', 'Equal', 0, 0, 1),
          ctrl_t: zrob('t', 'KeyT', 1), ctrl_w: zrob('w', 'KeyW', 1), f5: zrob('F5', 'F5'),
          f12: zrob('F12', 'F12'), ctrl_pgdn: zrob('PageDown', 'PageDown', 1),
        }; })()""")
    for k in ["down", "space", "backspace", "tab", "f1", "alt_d", "plus"]:
        assert taken[k], "%s must be the page's, not the browser's" % k
    for k in ["ctrl_t", "ctrl_w", "f5", "f12", "ctrl_pgdn"]:
        assert not taken[k], "%s must be left to the browser" % k


def pace(b):
    b.open(url())
    keys_pl = " - F1 pomoc, F2 English"
    assert b.eval("document.title") == "Model Isinga" + keys_pl
    b.key("-")
    b.wait_for("document.title === 'Model Isinga - 1000 krokow/s%s'" % keys_pl, 5)
    b.key("+")
    b.wait_for("document.title === 'Model Isinga%s'" % keys_pl, 5)
    for _ in range(7):  # 1000, 500, 200, 100, 50, 20, 10
        b.key("-")
    b.wait_for("document.title === 'Model Isinga - 10 krokow/s%s'" % keys_pl, 5)
    taken = b.idle_count()
    b.key("Enter")
    b.wait_for("isingIdle() < 0 || isingIdle() > %d" % taken)
    time.sleep(1.0)
    b.key("Esc")
    b.wait_idle(10)
    steps = page_state(b)["m_licz"] - 1
    assert 5 <= steps <= 16, "10 steps a second ran %d steps in about a second" % steps
    # + and - never reach the program: no code was taken for them.
    assert b.idle_count() == taken + 2


def frames(b):
    """During a long run the page paints at the display's rate and shows the run; at 50
    steps a second the run's 5000 outlast the watching however slow the machine."""
    b.open(url(extra="&pace=50"))
    b.type_and_wait("Space x 9*Up Enter y 9*Up Enter k 40*Up Enter Esc")
    b.eval("""window.klatki = []; (function f(t) { klatki.push(t);
        if (klatki.length < 100000) requestAnimationFrame(f); })(performance.now());""")
    b.key("Enter")
    time.sleep(0.3)
    b.eval("klatki = []")
    time.sleep(1.5)
    times = b.eval("klatki")
    shots = set()
    for _ in range(3):
        shots.add(hash(b.canvas_rgb()))
        time.sleep(0.1)
    b.key("Esc")
    b.wait_idle()
    assert page_state(b)["m_licz"] < 5000, "the run ended before its frames were counted"
    gaps = [b_ - a for a, b_ in zip(times, times[1:])]
    gaps.sort()
    print("frames: %d in %.2f s, gaps median %.1f ms, 95th percentile %.1f ms, longest %.1f ms"
          % (len(times), (times[-1] - times[0]) / 1000, gaps[len(gaps) // 2],
             gaps[len(gaps) * 95 // 100], gaps[-1]))
    # 50 a second and more; a loaded machine may drop the odd one.
    assert len(times) >= 60, "only %d frames in 1.5 s of a run" % len(times)
    assert gaps[len(gaps) // 2] <= 20, "frames came %.0f ms apart" % gaps[len(gaps) // 2]
    assert len(shots) >= 3, "the run's canvas was not shown as it went on"


def scale(b):
    """Full screen and the picture's look (its size at each viewport: touch_test.py fit)."""
    b.open(url())
    # A double click and F11 go full screen and back; F11 reaches no program code.
    taken = b.idle_count()
    for kind, n in [("mousePressed", 1), ("mouseReleased", 1), ("mousePressed", 2),
                    ("mouseReleased", 2)]:
        b.send("Input.dispatchMouseEvent", type=kind, x=300, y=200, button="left", clickCount=n)
    b.wait_for("!!document.fullscreenElement", 5)
    b.key("F11")
    b.wait_for("!document.fullscreenElement", 5)
    b.key("F11")
    b.wait_for("!!document.fullscreenElement", 5)
    assert b.idle_count() == taken, "F11 reached the program"
    assert b.eval("getComputedStyle(document.getElementById('picture')).imageRendering") == \
        "pixelated"
    assert b.eval("getComputedStyle(document.body).backgroundColor") == "rgb(0, 0, 0)"


def static_host(b):
    """The single file from a static host: nothing else is fetched."""
    requests = []

    class Logged(http.server.SimpleHTTPRequestHandler):
        def do_GET(self):
            requests.append(self.path)
            super().do_GET()

        def log_message(self, *args):
            pass

    handler = functools.partial(Logged, directory=os.path.dirname(os.path.abspath(PAGE)))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        b.open("http://127.0.0.1:%d/%s?clock=%d" % (server.server_address[1],
                                                   os.path.basename(PAGE), CLOCK))
        same_screen(b, os.path.join(GOLDEN, "startup.png"), "static-host")
        assert len(requests) == 1, "the page fetched more than itself: %s" % requests
    finally:
        server.shutdown()
        server.server_close()


HELP_BOX = (104, 86, 535, 417)  # shell/help.h


def outside_box(rgb, box):
    x0, y0, x1, y1 = box
    out = bytearray(rgb)
    for y in range(y0, y1 + 1):
        out[3 * (y * 640 + x0):3 * (y * 640 + x1 + 1)] = bytes(3 * (x1 - x0 + 1))
    return bytes(out)


def help_up(rgb):
    x0, y0, x1, y1 = HELP_BOX
    return all(rgb[3 * (y * 640 + x):3 * (y * 640 + x) + 3] == b"\xff\xff\xff"
               for x, y in ((x0, y0), (x1, y1), (x0 + 2, y0 + 2)))


def wait_canvas(b, test, what, within=5):
    deadline = time.time() + within
    while not test(b.canvas_rgb()):
        if time.time() > deadline:
            raise AssertionError("not seen: " + what)
        time.sleep(0.05)


def help(b):
    """Opened as a user opens it: the watchable pace and both keys in the title, the
    page's own help and language controls. F1 lays the help over the screen; any key takes
    it down and reaches nothing ("w" would draw the next chart); the program's state stays."""
    b.open(url(extra=""))
    b.wait_idle()
    assert b.eval("document.title") == "Model Isinga - 50 krokow/s - F1 pomoc, F2 English"
    assert b.eval("document.getElementById('help').title") == "Pomoc (F1)"
    assert b.eval("document.getElementById('language').title") == "English (F2)"
    assert b.eval("document.getElementById('language').textContent") == "EN"
    startup = os.path.join(GOLDEN, "startup.png")
    same_screen(b, startup, "before-help")
    before = page_state(b)
    taken = b.idle_count()
    b.key("F1")
    wait_canvas(b, help_up, "the help")
    _, _, want = br.png_rgb(startup)
    assert outside_box(b.canvas_rgb(), HELP_BOX) == outside_box(want, HELP_BOX), \
        "the help changed the screen outside its box"
    b.key("w")
    wait_canvas(b, lambda rgb: not help_up(rgb), "the help gone")
    same_screen(b, startup, "after-help")
    assert b.idle_count() == taken, "a key of the help reached the program"
    assert page_state(b) == before
    # The strip's button does the same.
    b.eval("document.getElementById('help').click()")
    wait_canvas(b, help_up, "the help from its button")
    b.key("Esc")
    wait_canvas(b, lambda rgb: not help_up(rgb), "the help gone")
    assert b.eval("isingRunning()"), "the Esc that took the help down ended the program"


def languages(b):
    """?lang=en, then F2 and the page's own switch: each screen the golden one of its
    language at once, the title and the page's controls in the language shown."""
    b.open(url(extra="&pace=unlimited&lang=en"))
    b.wait_idle()
    same_screen(b, os.path.join(GOLDEN, "en-startup.png"), "en-startup")
    assert b.eval("document.title") == "Ising Model - F1 help, F2 polski"
    assert b.eval("document.documentElement.lang") == "en"
    assert b.eval("document.getElementById('language').title") == "Polski (F2)"
    assert b.eval("document.getElementById('language').textContent") == "PL"
    b.type_and_wait("Space k 8*Down Enter Esc Enter")
    same_screen(b, os.path.join(GOLDEN, "en-run.png"), "en-run")
    b.key("F2")
    b.wait_for("document.title === 'Model Isinga - F1 pomoc, F2 English'", 5)
    deadline = time.time() + 5
    _, _, want = br.png_rgb(os.path.join(GOLDEN, "run.png"))
    while b.canvas_rgb() != want:
        if time.time() > deadline:
            same_screen(b, os.path.join(GOLDEN, "run.png"), "run-after-F2")
        time.sleep(0.05)
    b.type_and_wait("w")
    same_screen(b, os.path.join(GOLDEN, "chart-x.png"), "chart-x")
    b.eval("document.getElementById('language').click()")
    b.wait_for("document.documentElement.lang === 'en'", 5)
    b.type_and_wait("w")
    same_screen(b, os.path.join(GOLDEN, "en-chart-y.png"), "en-chart-y")


def wait_screen(b, png, what, within=5):
    """Until the canvas is the picture png (a switch of language redraws at the program's
    next look at the keys)."""
    _, _, want = br.png_rgb(png)
    deadline = time.time() + within
    while b.canvas_rgb() != want:
        if time.time() > deadline:
            same_screen(b, png, what)
        time.sleep(0.05)


STORED = "localStorage.getItem('ising.lang')"
EN_TITLE = "Ising Model - F1 help, F2 polski"
PL_TITLE = "Model Isinga - F1 pomoc, F2 English"


def shown_in(b, lang, what):
    """The start-up screen, the title and the page's lang of one language."""
    wait_screen(b, os.path.join(GOLDEN, ("en-startup" if lang == "en" else "startup") + ".png"),
                what)
    assert b.eval("document.title") == (EN_TITLE if lang == "en" else PL_TITLE), what
    assert b.eval("document.documentElement.lang") == lang, what


def remembered(b):
    """The language the user switches to (F2, the page's switch) is kept for the next load;
    a link's lang wins over the kept one and is never kept itself, nor is a start's; a
    fresh start after the end keeps the switch, over the link's."""
    b.open(url())
    shown_in(b, "pl", "nothing stored")
    b.open(url(extra="&pace=unlimited&lang=en"))
    shown_in(b, "en", "the link's English")
    b.open(url())
    shown_in(b, "pl", "after a link's English")
    assert b.eval(STORED) is None, "a start's language was stored"
    b.key("F2")
    shown_in(b, "en", "F2")
    assert b.eval(STORED) == "en"
    b.open(url())
    shown_in(b, "en", "reloaded after F2")
    assert b.eval("document.getElementById('language').textContent") == "PL"
    b.open(url(extra="&pace=unlimited&lang=pl"))
    shown_in(b, "pl", "the link's Polish over the stored English")
    assert b.eval(STORED) == "en", "the link's language was stored"
    # The switch: from a link's English to Polish, kept; Esc ends the program, a key starts
    # it again in the language switched to, though the link says English.
    b.open(url(extra="&pace=unlimited&lang=en"))
    shown_in(b, "en", "the link's English over the stored English")
    b.eval("document.getElementById('language').click()")
    shown_in(b, "pl", "the page's switch")
    assert b.eval(STORED) == "pl"
    b.key("Esc")
    b.wait_for("!isingRunning()", 10)
    b.key("Down")
    b.wait_for("isingRunning() && isingIdle() >= 0", 30)
    shown_in(b, "pl", "a fresh start after a switch")
    b.open(url())
    shown_in(b, "pl", "reloaded after the page's switch")


# Storage refused: by the profile (sites may keep no data: reading localStorage throws),
# and a storage that reads but refuses to write (full, or an old private mode).
REFUSALS = [
    ("site data blocked", True, None),
    ("writes refused", False, "Storage.prototype.setItem = function () {"
     " throw new DOMException('no room', 'QuotaExceededError'); };"),
]


def storage_refused(b):
    """With storage refused the page starts in Polish and switches as it does without
    storage, no error shown and one line in the console at most; nothing is kept."""
    del b  # each refusal has a browser of its own
    for what, blocked, script in REFUSALS:
        c = br.Browser(block_site_data=blocked)
        try:
            if script:
                c.send("Page.addScriptToEvaluateOnNewDocument", source=script)
            c.open(url())
            shown_in(c, "pl", what)
            c.key("F2")
            shown_in(c, "en", what + ": F2")
            c.eval("document.getElementById('language').click()")
            shown_in(c, "pl", what + ": the page's switch")
            c.key("F2")
            shown_in(c, "en", what + ": F2 again")
            said = list(c.console)
            c.open(url())
            shown_in(c, "pl", what + ": reloaded")
            said_again = c.console[len(said):]
            for lines in (said, said_again):
                assert not any(l.startswith("exception") for l in lines), (what, lines)
                assert len(lines) <= 1, "%s: more than a line in the console: %s" % (what, lines)
            assert said and "not remembered" in said[0], (what, said)
        finally:
            c.close()


SCENARIOS = {f.__name__: f for f in [golden, state, typeahead, late_esc, woken, end_page, keys, pace, frames,
                                     scale, static_host, help, languages, remembered,
                                     storage_refused]}


def main():
    def scenario(b, page):
        global PAGE
        PAGE = page
        SCENARIOS[SCENARIO](b)
        # The form the probe says runs, where the program still runs.
        form = b.eval("typeof isingForm === 'function' ? isingForm() : null")
        if form is not None and form != FORM:
            raise AssertionError("the page runs its %s form, not the %s one" % (form, FORM))
    br.run_alone(PAGE, OUT, "solo-" + SCENARIO, scenario, "web %s" % SCENARIO)


if __name__ == "__main__":
    main()
