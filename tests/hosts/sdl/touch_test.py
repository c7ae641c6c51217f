#!/usr/bin/env python3
"""The window without its keyboard: a prepared experiment given as options, clicks on the
screen's own lines and the wheel, each against the headless tool's files for the same keys.

Usage: touch_test.py SCENARIO ISING ISING_HEADLESS
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import window_test as win  # noqa: E402

ENDINGS = ("-histogram.csv", "-korelacja-x.csv", "-korelacja-y.csv", "-parametry.txt",
           "-seria.csv", ".png")


def saved_set(env, window, workdir, save=None):
    """F12 in the window (or `save`, another way to it): the six files it wrote, by ending."""
    before = set(os.listdir(workdir))
    if save is None:
        win.press(env, window, "F12")
    else:
        save()
    deadline = time.monotonic() + 5
    while True:
        new = sorted(set(os.listdir(workdir)) - before)
        if len(new) == len(ENDINGS) and not any(n.endswith(".tmp") for n in new):
            break
        if time.monotonic() > deadline:
            win.fail("F12 wrote %s" % new)
        time.sleep(0.05)
    stem = min(new, key=len)[:-len(".png")]
    return {e: open(os.path.join(workdir, stem + e), "rb").read() for e in ENDINGS}


def headless_set(headless, keys, clock):
    """The files ising-headless --save keeps at the end of the key script, by ending."""
    with tempfile.TemporaryDirectory(prefix="ising-touch-") as d:
        script = os.path.join(d, "keys")
        with open(script, "w") as f:
            f.write(keys + "\n")
        subprocess.run([headless, "--clock", str(clock), "--keys", script, "--save",
                        os.path.join(d, "h")], check=True, timeout=60,
                       stdout=subprocess.DEVNULL)
        return {e: open(os.path.join(d, "h" + e), "rb").read() for e in ENDINGS}


def compare(window_files, headless, keys):
    """The window's files equal the headless tool's for `keys`, seeded from the same clock."""
    params = dict(l.split(": ", 1) for l in window_files["-parametry.txt"].decode().splitlines())
    expected = headless_set(headless, keys, int(params["zegar"]))
    for e in ENDINGS:
        if window_files[e] != expected[e]:
            win.fail("%s differs from ising-headless --save for %r:\n%r\n%r"
                     % (e, keys, window_files[e][:300], expected[e][:300]))


def settle(seconds=1.0):
    # The program reads the codes in milliseconds; a sanitized build takes longer.
    time.sleep(seconds)


def scenario_options(ising, headless):
    env = win.start_xvfb()
    workdir = win.make_workdir()
    args = ["--pace", "unlimited", "--lx", "60", "--ly=60", "--b", "1", "--f=-1", "--t", "1.5", "--h", "0.37",
            "--k=200", "--t=10", "--lx=360"]
    program = win.spawn([ising] + args, env, cwd=workdir, stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE)
    window = win.find_window(env)
    win.wait_for_frame(env, window)
    settle()
    files = saved_set(env, window, workdir)
    # The later --t and --lx win; both at a bound, typed as one large step beyond it.
    compare(files, headless, "Space x 9*Up Enter y 6*Down Enter b Right Enter f Left Enter "
            "t 200*Up Enter h 37*Right Enter k 8*Down Enter Esc")
    win.press(env, window, "Escape")
    win.expect_end(program, 0)


# Points inside the screen's lines, by what they do (the window at scale 1, at 0, 0).
LINE = {
    "Esc": (398, 11), "Enter": (398, 25), "m": (398, 39), "Space": (398, 53),
    "w": (398, 67), "Backspace": (398, 81),
    "x": (398, 23), "f": (470, 23), "y": (398, 37), "b": (470, 37), "t": (398, 51),
    "h": (540, 51), "em": (398, 65), "k": (540, 65), "EditEsc": (430, 84),
    "Left": (400, 18), "Right": (530, 18), "Down": (400, 38), "Up": (530, 38),
    "Confirm": (398, 68), "RunEsc": (440, 63),
}
# xdotool's buttons: 1 the left, 4 and 5 the wheel up and down, 6 and 7 tilted left, right.
WHEEL = {"Up": "4", "Down": "5", "Left": "6", "Right": "7"}

# Every editor and menu action by a click on its line or by the wheel, with the key
# script's tokens for it.
SESSION = [
    ("line", "Space", "Space"),
    ("line", "x", "x"), ("wheel", "Down", "Down"), ("wheel", "Down", "Down"),
    ("wheel", "Left", "Left"), ("line", "Confirm", "Enter"),
    ("line", "y", "y"), ("line", "Down", "Down"), ("line", "Down", "Down"),
    ("line", "Right", "Right"), ("line", "Confirm", "Enter"),
    ("line", "b", "b"), ("wheel", "Right", "Right"), ("line", "Confirm", "Enter"),
    ("line", "f", "f"), ("line", "Left", "Left"), ("line", "Confirm", "Enter"),
    ("line", "t", "t"), ("wheel", "Up", "Up"), ("line", "Up", "Up"),
    ("line", "Right", "Right"), ("line", "Confirm", "Enter"),
    ("line", "h", "h"), ("wheel", "Up", "Up"), ("line", "Left", "Left"),
    ("line", "Confirm", "Enter"),
    ("line", "k", "k"), ("wheel", "Down", "Down"), ("line", "Confirm", "Enter"),
    ("line", "em", "m"), ("line", "Up", "Up"), ("line", "Confirm", "Enter"),
    ("line", "EditEsc", "Esc"),
    ("line", "w", "w"), ("line", "w", "w"), ("line", "m", "m"),
    ("line", "Backspace", "Backspace"),
]


def act(env, window, how, what):
    if how == "line":
        x, y = LINE[what]
        win.run_tool(["xdotool", "mousemove", "--window", window, str(x), str(y),
                      "click", "1"], env)
    else:
        win.run_tool(["xdotool", "mousemove", "--window", window, "320", "240",
                      "click", WHEEL[what]], env)
    time.sleep(0.08)


def scenario_clicks(ising, headless):
    """The editor and the menu by clicks and the wheel alone, a run stopped by a click on
    its Esc line, the program ended by its Esc line; against the headless tool's files."""
    env = win.start_xvfb()
    workdir = win.make_workdir()
    program = win.spawn([ising, "--pace", "10"], env, cwd=workdir, stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE)
    window = win.find_window(env)
    win.wait_for_frame(env, window)
    script = []
    for how, what, token in SESSION:
        act(env, window, how, what)
        script.append(token)
    settle()
    compare(saved_set(env, window, workdir), headless, " ".join(script))

    act(env, window, "line", "Enter")
    time.sleep(0.6)
    act(env, window, "line", "RunEsc")
    settle()
    files = saved_set(env, window, workdir)
    params = dict(l.split(": ", 1) for l in files["-parametry.txt"].decode().splitlines())
    steps = int(params["kroki"]) - 1
    if not 2 <= steps < 50:
        win.fail("the run should stop at the click on its Esc line (%d steps)" % steps)
    script.append("Enter %d*!x !Esc" % (steps - 1))
    compare(files, headless, " ".join(script))

    quit_by_line(env, window, program, Shown(env, window, 1))


def asking_line(env, window, shown):
    """Whether the quit line reads its "click again" text: wider than "quit the program"
    ends (the Polish line 25 characters, its asking 28), its glyphs reach past the 25th."""
    width, _, rgb = win.screenshot(env, window)
    for x in range(390 + 8 * 25, 390 + 8 * 28):
        for y in range(8, 16):
            sx, sy = shown.point(x, y)
            if tuple(rgb[3 * (sy * width + sx):3 * (sy * width + sx) + 3]) != win.BLACK:
                return True
    return False


def quit_by_line(env, window, program, shown):
    """A click on the main menu's quit line asks again and the line says so; after its
    time it is back and nothing ended; a second click within the time ends."""
    shown.click(*LINE["Esc"])
    win.expect_running(program, 0.5)
    if not asking_line(env, window, shown):
        win.fail("the quit line does not ask again")
    deadline = time.monotonic() + 6
    while asking_line(env, window, shown):
        if time.monotonic() > deadline:
            win.fail("the quit line still asks after its time")
        time.sleep(0.1)
    win.expect_running(program, 0.2)
    shown.click(*LINE["Esc"])
    shown.click(*LINE["Esc"])
    win.expect_end(program, 0)


# The help's rows by their tops and the column of a character in each (shell/help.cpp:
# the first row at 98, 12 apart, 6 more before a group but the last; the text at x 120).
HELP_ROW = {
    "Enter": 128, "Space": 152, "Esc": 200, "letters": 230, "Confirm": 254,
    "EditEsc": 266, "pace": 296, "liveT": 308, "liveH": 320, "F11": 332, "F12": 344, "F2": 368,
    "F9": 392, "close": 404,
}
HELP_COLUMN = {"letters": 10, "pace": 2, "pace-": 4}  # t, the + and the -
PL_TITLE = "Model Isinga - %s - F1 pomoc, F2 English"
EN_TITLE = "Ising Model - %s - F1 help, F2 polski"


class Shown:
    """Where the window shows the screen: its scale and the picture's corner in it."""

    def __init__(self, env, window, scale, left=0, top=0):
        self.env, self.window = env, window
        self.scale, self.left, self.top = scale, left, top

    def point(self, x, y):
        """The window's pixel showing the middle of the screen's pixel (x, y)."""
        return (int(self.left + (x + 0.5) * self.scale), int(self.top + (y + 0.5) * self.scale))

    def click(self, x, y, button="1"):
        px, py = self.point(x, y)
        win.run_tool(["xdotool", "mousemove", "--window", self.window, str(px), str(py),
                      "click", button], self.env)
        time.sleep(0.15)

    def row(self, name, column=None):
        column = HELP_COLUMN.get(name, 3) if column is None else column
        self.click(120 + 8 * column + 3, HELP_ROW[name.rstrip("-")] + 4)

    def help_up(self):
        width, _, rgb = win.screenshot(self.env, self.window)

        def px(x, y):
            sx, sy = self.point(x, y)
            return tuple(rgb[3 * (sy * width + sx):3 * (sy * width + sx) + 3])
        return (px(104, 86) == win.WHITE and px(535, 417) == win.WHITE and
                px(106, 88) == win.WHITE and px(105, 87) == win.BLACK)

    def wait_help(self, up):
        deadline = time.monotonic() + 5
        while self.help_up() != up:
            if time.monotonic() > deadline:
                win.fail("the help should be %s" % ("up" if up else "down"))
            time.sleep(0.05)


def title(env, window):
    return win.run_tool(["xdotool", "getwindowname", window], env).decode().strip()


def wait_title(env, window, want, within=5.0):
    deadline = time.monotonic() + within
    while title(env, window) != want:
        if time.monotonic() > deadline:
            win.fail("title %r, not %r" % (title(env, window), want))
        time.sleep(0.05)


def wait_size(env, window, size, within=5.0):
    deadline = time.monotonic() + within
    while win.window_place(env, window)[2:] != size:
        if time.monotonic() > deadline:
            win.fail("the window is %s, not %s" % (win.window_place(env, window)[2:], size))
        time.sleep(0.05)


def scenario_help_rows(ising, headless):
    """The window's own keys by the mouse alone (help_rows_session), in a window at twice
    the scale on 1920 x 1080, whose full screen is twice the scale in the middle."""
    env = win.start_xvfb("1920x1080x24")
    win.start_window_manager(env)
    workdir = win.make_workdir()
    program = win.spawn([ising, "--pace", "10"], env, cwd=workdir, stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE)
    window = win.find_window(env)
    win.wait_for_frame(env, window, size=(1280, 960), scale=2)
    help_rows_session(env, window, program, workdir, headless, Shown(env, window, 2),
                      Shown(env, window, 2, 320, 60), (1920, 1080))


def help_rows_session(env, window, program, workdir, headless, windowed, full, full_size):
    """The right button opens the help, a click on its rows changes the pace, the language,
    full screen and saves, and gives the program's keys; clicks and the wheel while it is
    up reach nothing behind it. The files saved by the help's F12 row against the headless
    tool's for the same keys; the end by the help's Esc row. `windowed` and `full` tell
    where the picture is in the window and in full screen."""
    shown = windowed
    size = win.window_place(env, window)[2:]
    wait_title(env, window, PL_TITLE % "10 krokow/s")
    shown.click(500, 400, "3")
    shown.wait_help(True)
    shown.row("pace")
    wait_title(env, window, PL_TITLE % "20 krokow/s")
    shown.row("pace", 20)  # "szybciej"
    wait_title(env, window, PL_TITLE % "50 krokow/s")
    shown.row("pace-")
    shown.row("pace", 36)  # "wolniej"
    wait_title(env, window, PL_TITLE % "10 krokow/s")
    shown.row("F2")
    wait_title(env, window, EN_TITLE % "10 steps/s")
    shown.row("pace", 22)  # "slower"
    wait_title(env, window, EN_TITLE % "5 steps/s")
    shown.row("F2")
    wait_title(env, window, PL_TITLE % "5 krokow/s")
    if not shown.help_up():
        win.fail("the help went down at a click on a row of the window's keys")

    shown.row("F11")
    wait_size(env, window, full_size)
    shown = full
    shown.wait_help(True)
    shown.row("F11")
    wait_size(env, window, size)
    shown = windowed

    # The program's keys: a row takes the help down and gives its key.
    script = []
    for row, token in (("Space", "Space"), ("letters", "t"), ("Confirm", "Enter")):
        shown.wait_help(True)
        shown.row(row)
        shown.wait_help(False)
        script.append(token)
        shown.click(500, 400, "3")
    # Up there, a click on the screen's own line and the wheel only take it down.
    shown.wait_help(True)
    shown.click(398, 23)  # the editor's "X" line behind the help
    shown.wait_help(False)
    shown.click(500, 400, "3")
    shown.wait_help(True)
    shown.click(320, 240, "4")
    shown.wait_help(False)
    shown.click(320, 240, "4")  # and down, the wheel is Up again
    script.append("Up")
    shown.click(500, 400, "3")
    shown.wait_help(True)
    shown.row("EditEsc")
    shown.wait_help(False)
    script.append("Esc")
    shown.click(500, 400, "3")
    shown.wait_help(True)
    settle()
    files = saved_set(env, window, workdir, lambda: shown.row("F12"))
    compare(files, headless, " ".join(script))
    if not shown.help_up():
        win.fail("the help went down at a click on its F12 row")
    shown.row("close")
    shown.wait_help(False)
    shown.click(500, 400, "3")
    shown.wait_help(True)
    # The help's quit row asks again, as the screen's quit line does: the second ends.
    shown.row("Esc")
    time.sleep(0.5)
    if program.poll() is not None:
        win.fail("one click on the help's quit row ended the program")
    shown.wait_help(True)
    shown.row("Esc")
    win.expect_end(program, 0)


# The status panel's T and H line, by halves (shell/live_controls.h).
T_LINE, H_LINE = (430, 198), (600, 198)


def live_script(params):
    """The key script of a run with the live changes the saved parameters list, each one
    large step of T or H (the test makes them so), at the step it names, the run stopped
    by Esc where it stopped; as `Enter (N)*!x !Esc` for a run stopped by a click."""
    lines = [l.split(": ", 1) for l in params.splitlines()]
    steps = int(dict(lines)["kroki"]) - 1
    changes = [v for k, v in lines if k in ("zmiana w czasie relaksacji", "live change")]
    if len(changes) != 4:
        win.fail("4 live changes expected, the saved parameters list %r" % changes)
    tokens, taken = ["Enter"], 0
    t, h = 0.6, 0.0
    for c in changes:
        step, tv, hv = c.split(", ")
        step, tv, hv = int(step), float(tv.split()[1]), float(hv.split()[1])
        token = ("T+" if tv > t else "T-") if abs(tv - t) > 1e-6 else ("H+" if hv > h else "H-")
        if abs(tv - t) > 1e-6 and abs(hv - h) > 1e-6:
            win.fail("T and H changed at one step: %r" % c)
        ahead = step - 2  # the ahead keys the run reads before the one at this step
        tokens += ["%d*!x" % (ahead - taken)] if ahead > taken else []
        tokens.append("!" + token)
        taken = ahead + 1
        t, h = tv, hv
    tokens += ["%d*!x" % (steps - 1 - taken)] if steps - 1 > taken else []
    tokens.append("!Esc")
    return " ".join(tokens)


def live_session(env, window, workdir, headless, shown, press):
    """T and H changed during a paced run by their keys and by the wheel over their line,
    the run stopped by a click on its Esc line; the files F12 keeps against the headless
    tool's for the script with the live tokens at the steps the changes name. `press`
    presses one key by the name xdotool gives it."""
    shown.click(*LINE["Enter"])
    for act_live in (lambda: press("Next"),                    # PgDn: T down
                     lambda: shown.click(*T_LINE, button="4"),  # the wheel up over T
                     lambda: press("End"),                     # H down
                     lambda: shown.click(*H_LINE, button="4")):  # the wheel up over H
        time.sleep(0.5)
        act_live()
    time.sleep(0.5)
    shown.click(*LINE["RunEsc"])
    settle()
    files = saved_set(env, window, workdir)
    compare(files, headless, live_script(files["-parametry.txt"].decode()))
    return files


def scenario_live(ising, headless):
    env = win.start_xvfb()
    workdir = win.make_workdir()
    program = win.spawn([ising, "--pace", "10"], env, cwd=workdir, stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE)
    window = win.find_window(env)
    win.wait_for_frame(env, window)
    settle()
    live_session(env, window, workdir, headless, Shown(env, window, 1),
                 lambda key: win.press(env, window, key))
    win.press(env, window, "Escape")
    win.expect_end(program, 0)


def main():
    scenario, ising, headless = sys.argv[1:4]
    try:
        {"options": scenario_options, "clicks": scenario_clicks,
         "help_rows": scenario_help_rows, "live": scenario_live}[scenario](ising, headless)
    finally:
        win.stop_all()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
