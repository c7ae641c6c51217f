#!/usr/bin/env python3
"""The Windows program under wine, in the test run's virtual X server (DISPLAY, made by
run_tests.sh at 1600 x 1200): what it imports and carries, its screens against the golden
pictures, real key presses, and the ways it ends.

Usage: exe_test.py SCENARIO EXE FIXED_CLOCK_EXE WM_CLOSE GOLDEN_DIR OUTDIR
"""
import os
import re
import signal
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sdl"))
# touch_test: the window's points of the screen's lines, for the clicks scenario
import window_test as w  # noqa: E402

WINE_RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine_run.sh")
ALLOWED_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll"}
SCREEN = (1600, 1200)  # run_tests.sh's server: the window opens at scale 2
SCALE = 2
# The golden pictures' keys (tests/program/golden_test.cpp), as xdotool names them.
RUN = ["space", "k"] + ["Down"] * 8 + ["Return", "Escape", "Return"]
EDITOR = ["space", "t", "Right"]
# 360 x 360, K = 5000, hot (as the Linux window's test): a run of some seconds, every
# step changing the lattice.
LONG_RUN = (["space", "x"] + ["Up"] * 9 + ["Return", "y"] + ["Up"] * 9 + ["Return", "k"] +
            ["Up"] * 40 + ["Return", "t"] + ["Up"] * 40 + ["Return", "Escape", "Return"])


KEYS_PL = " - F1 pomoc, F2 English"  # the title's end in Polish


def display_env():
    env = dict(os.environ)
    if "DISPLAY" not in env or "WINEPREFIX" not in env:
        w.fail("DISPLAY and WINEPREFIX are set by run_tests.sh (make test-windows)")
    return env


def start(exe, options=("--pace", "unlimited"), locale=None):
    """The program at the pace these scenarios were made for, unless told otherwise (its
    own start is a watchable pace); in wine_run.sh's locale unless one is named."""
    env = display_env()
    if locale is not None:
        env["ISING_WINE_LOCALE"] = locale
    workdir = w.make_workdir("ising-wine-")
    program = w.spawn([WINE_RUN, exe] + list(options), env, cwd=workdir,
                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    # The first window of a new prefix waits for wine to set up its fonts and display.
    out = w.run_tool(["xdotool", "search", "--sync", "--name", "^%s" % w.TITLE], env,
                     timeout=40)
    return env, program, out.split()[0].decode()


def ppm_rgb(data):
    parts = data.split(maxsplit=4)
    if parts[0] != b"P6" or parts[3] != b"255":
        w.fail("unexpected picture format %r" % parts[:4])
    return int(parts[1]), int(parts[2]), parts[4]


def golden(golden_dir, name):
    png = os.path.join(golden_dir, name + ".png")
    return ppm_rgb(subprocess.run(["convert", png, "ppm:-"], stdout=subprocess.PIPE,
                                  check=True).stdout)


def scaled_faults(shot, expected, scale, left=0, top=0, size=None):
    """Pixels of the window that are not the expected screen's, read through the scale,
    with the picture `left` and `top` pixels in and black bars around it."""
    width, height, rgb = shot
    ew, eh, erg = expected
    size = size or (ew * scale, eh * scale)
    if (width, height) != size:
        return ["window is %dx%d, not %dx%d" % ((width, height) + size)]
    faults = []
    for y in range(height):
        row = rgb[3 * y * width:3 * (y + 1) * width]
        want = b"\0\0\0" * width
        if top <= y < top + eh * scale:
            e = erg[3 * ((y - top) // scale) * ew:3 * ((y - top) // scale + 1) * ew]
            picture = b"".join(e[i:i + 3] * scale for i in range(0, len(e), 3))
            want = want[:3 * left] + picture + want[3 * (left + ew * scale):]
        if row != want:
            x = next(i for i in range(width) if row[3 * i:3 * i + 3] != want[3 * i:3 * i + 3])
            faults.append("window (%d,%d) is %s, not %s" % (x, y, tuple(row[3 * x:3 * x + 3]),
                                                            tuple(want[3 * x:3 * x + 3])))
    return faults


def expect_screen(env, window, expected, name, outdir, scale=SCALE, within=5, **where):
    deadline = time.monotonic() + within
    while True:
        shot = w.screenshot(env, window)
        faults = scaled_faults(shot, expected, scale, **where)
        if not faults:
            return
        if time.monotonic() > deadline:
            width, height, rgb = shot
            path = os.path.join(outdir, "exe-%s.ppm" % name)
            with open(path, "wb") as f:
                f.write(b"P6\n%d %d\n255\n" % (width, height) + rgb)
            w.fail("%s: %d rows differ, first %s; the window is in %s"
                   % (name, len(faults), "; ".join(faults[:3]), path))
        time.sleep(0.1)


def end_by_esc(env, window, program):
    """Esc in the main menu ends the program with status 0 and nothing printed."""
    w.press(env, window, "Escape")
    out = w.expect_end(program, 0)
    if out:
        w.fail("unexpected output %r" % out)


def geometry(env, window):
    out = w.run_tool(["xwininfo", "-id", window], env).decode()
    return (int(re.search(r"Width: (\d+)", out).group(1)),
            int(re.search(r"Height: (\d+)", out).group(1)))


def scenario_imports(exe, fixed, wm_close, golden_dir, outdir):
    """One .exe with nothing beside it: only the system's DLLs, its icon and version, and
    the zip."""
    out = subprocess.run([os.environ["ISING_OBJDUMP"], "-p", exe], stdout=subprocess.PIPE,
                         check=True).stdout.decode()
    dlls = {d.lower() for d in re.findall(r"DLL Name: (\S+)", out)}
    if not dlls or not dlls <= ALLOWED_DLLS:
        w.fail("imports %s, beyond %s" % (sorted(dlls), sorted(ALLOWED_DLLS)))
    # No debug sections: they are in the file beside it.
    for path, debug in ((exe, False), (os.path.join(os.path.dirname(exe), "model-isinga.debug"),
                                       True)):
        out = subprocess.run([os.environ["ISING_OBJDUMP"], "-h", path], stdout=subprocess.PIPE,
                             check=True).stdout.decode()
        if (" .debug_info " in out) != debug:
            w.fail("%s %s debug sections" % (path, "lacks" if debug else "carries"))
    rc = subprocess.run([os.environ["ISING_WINDRES"], "-J", "coff", "-i", exe, "-O", "rc"],
                        stdout=subprocess.PIPE, check=True).stdout.decode()
    version = os.environ["ISING_VERSION"]
    for wanted in ("RT_GROUP_ICON", "RT_ICON", "VERSIONINFO",
                   'VALUE "ProductName", "Model Isinga"',
                   'VALUE "ProductVersion", "%s"' % version,
                   "FILEVERSION %s, 0" % version.replace(".", ", ")):
        if wanted not in rc:
            w.fail("the resources lack %s" % wanted)
    # What a teacher copies: this .exe and the README, in Windows' line ends.
    with zipfile.ZipFile(os.path.join(os.path.dirname(exe), "model-isinga-windows.zip")) as z:
        if sorted(z.namelist()) != ["README.txt", "model-isinga.exe"]:
            w.fail("the zip holds %s" % z.namelist())
        with open(exe, "rb") as f:
            if z.read("model-isinga.exe") != f.read():
                w.fail("the zip's .exe is not the one built")
        readme = z.read("README.txt")
        if readme.count(b"\n") < 10 or readme.count(b"\n") != readme.count(b"\r\n"):
            w.fail("the zip's README does not end its lines in CR LF")


def scenario_startup(exe, fixed, wm_close, golden_dir, outdir):
    """The start-up screen is the golden one, pixel for pixel at the window's scale."""
    env, program, window = start(fixed)
    expect_screen(env, window, golden(golden_dir, "startup"), "startup", outdir)
    end_by_esc(env, window, program)


def scenario_session(exe, fixed, wm_close, golden_dir, outdir):
    """A run set up in the editor, then the three charts, each the golden screen."""
    env, program, window = start(fixed)
    w.press(env, window, *RUN)
    expect_screen(env, window, golden(golden_dir, "run"), "run", outdir)
    for name in ("chart-x", "chart-y", "histogram"):
        w.press(env, window, "w")
        expect_screen(env, window, golden(golden_dir, name), name, outdir)
    end_by_esc(env, window, program)


def scenario_editor(exe, fixed, wm_close, golden_dir, outdir):
    """The editor's field by keys, then the window closed from outside in the editor. Alt
    pressed alone first gives no code (on Windows it would also open the window's menu,
    which takes the next key, but wine has no such menu to open)."""
    env, program, window = start(fixed)
    w.press(env, window, *["alt"] + EDITOR)
    expect_screen(env, window, golden(golden_dir, "editor"), "editor", outdir)
    w.run_tool([wm_close, window], env)
    w.expect_end(program, 0)


def scenario_flood_editor(exe, fixed, wm_close, golden_dir, outdir):
    """A burst of 300 codes in the editor, sent as fast as xdotool goes: none is lost, and
    the screen is the headless tool's for the same keys."""
    env, program, window = start(fixed)
    keys = ["space", "t"] + ["Left"] * 150
    w.run_tool(["xdotool", "windowfocus", "--sync", window], env)
    w.run_tool(["xdotool", "key", "--delay", "0"] + keys, env)
    script = os.path.join(w.make_workdir("ising-flood-"), "keys")
    with open(script, "w") as f:
        f.write("Space t 150*Left\n")
    png = script + ".png"
    headless = os.path.join(os.environ["ISING_LINUX_BUILD"], "ising-headless")
    subprocess.run([headless, "--clock", "4242", "--keys", script, "--screen", png],
                   check=True, timeout=30)
    expected = ppm_rgb(subprocess.run(["convert", png, "ppm:-"], stdout=subprocess.PIPE,
                                      check=True).stdout)
    expect_screen(env, window, expected, "flood-editor", outdir, within=10)
    w.run_tool([wm_close, window], env)
    w.expect_end(program, 0)


def saved_sets(workdir):
    """The stems of the complete sets of F12's files in workdir."""
    names = os.listdir(workdir)
    return sorted(n[:-len(".png")] for n in names if n.endswith(".png") and
                  n[:-len(".png")] + "-parametry.txt" in names)


def wait_for_sets(workdir, count):
    deadline = time.monotonic() + 10
    while len(saved_sets(workdir)) < count:
        if time.monotonic() > deadline:
            w.fail("F12 saved %s in %s" % (sorted(os.listdir(workdir)), workdir))
        time.sleep(0.1)
    return saved_sets(workdir)


def scenario_save(exe, fixed, wm_close, golden_dir, outdir):
    """F12 in the menu saves the screen and the data into the current folder, byte for byte
    what ising-headless --save writes for the same moment; the title tells it for two
    seconds. F12 in a run saves too, and the run goes on."""
    env, program, window = start(fixed)
    workdir = w.workdirs[-1]
    expect_screen(env, window, golden(golden_dir, "startup"), "startup", outdir)
    w.press(env, window, "F12")
    stem = wait_for_sets(workdir, 1)[0]
    expect_title(env, window, "zapisano: " + stem)
    prefix = os.path.join(w.make_workdir("ising-save-"), "h")
    headless = os.path.join(os.environ["ISING_LINUX_BUILD"], "ising-headless")
    subprocess.run([headless, "--clock", "4242", "--save", prefix], check=True, timeout=30)
    endings = [n[len("h"):] for n in os.listdir(os.path.dirname(prefix))]
    if len(endings) < 6:
        w.fail("ising-headless --save wrote %s" % endings)
    for ending in endings:
        with open(os.path.join(workdir, stem + ending), "rb") as a, open(prefix + ending,
                                                                        "rb") as b:
            if a.read() != b.read():
                w.fail("%s differs from the headless tool's" % (stem + ending))
    time.sleep(2)
    expect_title(env, window, "Model Isinga" + KEYS_PL)
    w.press(env, window, *LONG_RUN)
    w.expect_running(program, 0.3)
    w.press(env, window, "F12")
    wait_for_sets(workdir, 2)
    w.expect_running(program, 0.2)
    w.run_tool([wm_close, window], env)
    w.expect_end(program, 0)


def scenario_clicks(exe, fixed, wm_close, golden_dir, outdir):
    """Without a key: the editor by clicks on its lines and the wheel, a run by its menu
    line, a chart, a reset and a new configuration by theirs; F12's files then are byte for
    byte those of ising-headless --save for the equivalent keys; the end by its line."""
    import touch_test as t  # the window's points of the lines and its wheel buttons
    env, program, window = start(fixed)
    workdir = w.workdirs[-1]
    expect_screen(env, window, golden(golden_dir, "startup"), "startup", outdir)
    session = [("line", "Space", "Space"), ("line", "x", "x"), ("wheel", "Down", "Down"),
               ("wheel", "Down", "Down"), ("line", "Left", "Left"),
               ("line", "Confirm", "Enter"), ("line", "b", "b"), ("line", "Right", "Right"),
               ("line", "Confirm", "Enter"), ("line", "k", "k")] + \
        [("wheel", "Down", "Down")] * 9 + [
              ("wheel", "Up", "Up"), ("line", "Down", "Down"), ("line", "Up", "Up"),
              ("line", "Confirm", "Enter"), ("line", "EditEsc", "Esc"),
              ("line", "Enter", "Enter"), ("line", "w", "w"), ("line", "m", "m"),
              ("line", "Backspace", "Backspace")]
    for how, what, _ in session:
        if how == "line":
            x, y = t.LINE[what]
            w.run_tool(["xdotool", "mousemove", "--window", window, str(SCALE * x),
                        str(SCALE * y), "click", "1"], env)
        else:
            w.run_tool(["xdotool", "mousemove", "--window", window, "640", "480", "click",
                        t.WHEEL[what]], env)
        time.sleep(0.1)
    time.sleep(1.0)  # the run of K = 100 steps, under wine
    w.press(env, window, "F12")
    stem = wait_for_sets(workdir, 1)[0]
    folder = w.make_workdir("ising-save-")
    keys = os.path.join(folder, "keys")
    with open(keys, "w") as f:
        f.write(" ".join(token for _, _, token in session) + "\n")
    headless = os.path.join(os.environ["ISING_LINUX_BUILD"], "ising-headless")
    subprocess.run([headless, "--clock", "4242", "--keys", keys, "--save",
                    os.path.join(folder, "h")], check=True, timeout=30,
                   stdout=subprocess.DEVNULL)
    for name in os.listdir(folder):
        if not name.startswith("h") or name == "keys":
            continue
        with open(os.path.join(workdir, stem + name[1:]), "rb") as a, \
                open(os.path.join(folder, name), "rb") as b:
            if a.read() != b.read():
                w.fail("%s differs from ising-headless --save for the same keys" % name[1:])
    t.quit_by_line(env, window, program, t.Shown(env, window, SCALE))


def scenario_alt_f4(exe, fixed, wm_close, golden_dir, outdir):
    """Alt+F4 closes the window as everywhere on Windows: status 0."""
    env, program, window = start(exe)
    w.press(env, window, "alt+F4")
    w.expect_end(program, 0)


def scenario_window(exe, fixed, wm_close, golden_dir, outdir):
    """The shipped program: the frame at scale 2, a wider window with bars, the keys of
    the main menu that keep it open, Esc."""
    env, program, window = start(exe)
    w.wait_for_frame(env, window, size=(640 * SCALE, 480 * SCALE), scale=SCALE)
    w.run_tool(["xdotool", "windowsize", "--sync", window, "800", "480"], env)
    w.wait_for_frame(env, window, size=(800, 480), left=80)
    # F3 as a function key the program is given (F1 and F2 are the window's own).
    w.press(env, window, "m", "w", "M", "W", "Left", "F3", "alt+d", "Escape")
    w.expect_running(program)
    end_by_esc(env, window, program)


def scenario_full_screen(exe, fixed, wm_close, golden_dir, outdir):
    """F11 fills the screen and reaches no further; F11 again goes back."""
    env, program, window = start(fixed)
    expected = golden(golden_dir, "startup")
    expect_screen(env, window, expected, "startup", outdir)
    w.press(env, window, "F11")
    deadline = time.monotonic() + 5
    while geometry(env, window) != SCREEN:
        if time.monotonic() > deadline:
            w.fail("full screen: the window is %dx%d" % geometry(env, window))
        time.sleep(0.1)
    # 1600 x 1200: twice over would fill 80 %, so the picture fills it, 2.5 times (the
    # page's rule, shell/fit.h): each screen pixel's middle shows that pixel.
    ew, _, erg = expected
    deadline = time.monotonic() + 5
    while True:
        width, _, rgb = w.screenshot(env, window)
        faults = []
        for cy in range(0, 480, 7):
            for cx in range(0, 640, 7):
                x, y = int((cx + 0.5) * 2.5), int((cy + 0.5) * 2.5)
                got = rgb[3 * (y * width + x):3 * (y * width + x) + 3]
                if got != erg[3 * (cy * ew + cx):3 * (cy * ew + cx) + 3]:
                    faults.append((cx, cy))
        if not faults:
            break
        if time.monotonic() > deadline:
            w.fail("full screen at 2.5 times: %d pixels differ, first %s"
                   % (len(faults), faults[:3]))
        time.sleep(0.1)
    w.press(env, window, "F11")
    expect_screen(env, window, expected, "back-from-full-screen", outdir)
    end_by_esc(env, window, program)


def scenario_resize(exe, fixed, wm_close, golden_dir, outdir):
    """A resized window shows the picture at the largest whole scale, in the middle."""
    env, program, window = start(fixed)
    expected = golden(golden_dir, "startup")
    w.run_tool(["xdotool", "windowmove", "--sync", window, "0", "0"], env)  # room to grow
    for size, scale in (((800, 480), 1), ((1500, 1100), 2), ((1000, 1000), 1)):
        w.run_tool(["xdotool", "windowsize", "--sync", window, str(size[0]), str(size[1])],
                   env)
        left, top = (size[0] - 640 * scale) // 2, (size[1] - 480 * scale) // 2
        expect_screen(env, window, expected, "resize-%dx%d" % size, outdir, scale=scale,
                      left=left, top=top, size=size)
    end_by_esc(env, window, program)


def title(env, window):
    return w.run_tool(["xdotool", "getwindowname", window], env).decode().strip()


def expect_title(env, window, wanted):
    deadline = time.monotonic() + 3
    while title(env, window) != wanted:
        if time.monotonic() > deadline:
            w.fail("title %r, not %r" % (title(env, window), wanted))
        time.sleep(0.05)


def scenario_pace(exe, fixed, wm_close, golden_dir, outdir):
    """- and + (main keyboard and keypad) set the pace, named in the title; a run at 10
    steps a second goes on for its 1000 steps, and Esc still stops it at once."""
    env, program, window = start(exe)
    w.press(env, window, "minus")
    expect_title(env, window, "Model Isinga - 1000 krokow/s" + KEYS_PL)
    w.press(env, window, "KP_Add")
    expect_title(env, window, "Model Isinga" + KEYS_PL)
    w.press(env, window, *["KP_Subtract"] * 4 + ["minus"] * 3 + ["plus"])
    expect_title(env, window, "Model Isinga - 20 krokow/s" + KEYS_PL)
    w.press(env, window, "minus", "Return")
    expect_title(env, window, "Model Isinga - 10 krokow/s" + KEYS_PL)
    w.expect_running(program, 1.5)  # unpaced, 1000 steps of 180 x 180 take 0.2 s
    started = time.monotonic()
    w.press(env, window, "Escape")
    w.expect_running(program, 0.2)  # the run ended, the menu waits
    w.press(env, window, "Escape")
    w.expect_end(program, 0)
    if time.monotonic() - started > 2:
        w.fail("Esc took %.1f s to stop a paced run" % (time.monotonic() - started))


def scenario_unread_esc(exe, fixed, wm_close, golden_dir, outdir):
    """Keys typed ahead while the program is held wait behind its full queue; a run of
    five steps reads five of them and ends at K. The Esc among those behind the queue came
    after the run's Enter, for the run: its end drops it, and the menu reads the rest."""
    env, program, window = start(exe)
    w.wait_for_frame(env, window, size=(640 * SCALE, 480 * SCALE), scale=SCALE)
    # 360 x 360, K = 5, a step a second: each new configuration keeps the menu busy a
    # while, and the run outlasts the burst however slowly it comes.
    w.press(env, window, *(["space", "x"] + ["Up"] * 9 + ["Return", "y"] + ["Up"] * 9 +
                           ["Return", "k"] + ["Down"] * 10 + ["Return", "Escape"] +
                           ["minus"] * 10))
    deadline = time.monotonic() + 3
    while not title(env, window).startswith("Model Isinga - 1 "):  # a step a second
        if time.monotonic() > deadline:
            w.fail("title %r at the slowest pace" % title(env, window))
        time.sleep(0.05)
    w.run_tool(["xdotool", "windowfocus", "--sync", window], env)
    # Held, the program takes no key meanwhile: they all wait in the X server's queue and
    # come in one burst, far faster than the menu reads them.
    os.kill(program.pid, signal.SIGSTOP)
    try:
        w.run_tool(["xdotool", "key", "--delay", "0"] + ["BackSpace"] * 40 + ["Return"] +
                   ["x"] * 100 + ["Escape"], env)
    finally:
        os.kill(program.pid, signal.SIGCONT)
    w.expect_running(program, 6)
    end_by_esc(env, window, program)


def start_long_run(exe):
    """At 50 steps a second the run's 5000 outlast the scenario however slow the machine:
    the Esc a scenario presses for the run is the run's."""
    env, program, window = start(exe, options=("--pace", "50"))
    w.wait_for_frame(env, window, size=(640 * SCALE, 480 * SCALE), scale=SCALE)
    w.press(env, window, *LONG_RUN)
    return env, program, window


def scenario_close_run(exe, fixed, wm_close, golden_dir, outdir):
    env, program, window = start_long_run(exe)
    w.expect_running(program, 0.3)
    w.run_tool([wm_close, window], env)
    w.expect_end(program, 0)


def scenario_esc_run(exe, fixed, wm_close, golden_dir, outdir):
    """Esc ends the run and a second Esc the program, long before the run's end."""
    env, program, window = start_long_run(exe)
    w.expect_running(program, 0.3)
    w.press(env, window, "Escape")
    w.expect_running(program, 0.3)
    w.press(env, window, "Escape")
    w.expect_end(program, 0, within=3)


def scenario_late_esc(exe, fixed, wm_close, golden_dir, outdir):
    """An Esc a moment after a run ended by itself (K = 5, two steps a second) is still the
    run's: dropped, the program stays; a deliberate Esc a second later ends it."""
    def started():
        env, program, window = start(exe, options=("--pace", "2"))
        w.wait_for_frame(env, window, size=(640 * SCALE, 480 * SCALE), scale=SCALE)
        w.press(env, window, "space", "k", *["Down"] * 10 + ["Return", "Escape"])
        return env, program, window
    env, program, window = w.late_esc_pressed(
        started, lambda env, window: w.press(env, window, "Return"), scale=SCALE)
    w.expect_running(program, 1.0)
    w.press(env, window, "Escape")
    w.expect_end(program, 0)


def scenario_shown_run(exe, fixed, wm_close, golden_dir, outdir):
    """A run is shown while it goes: the lattice changes from one look to the next."""
    env, program, window = start_long_run(exe)
    time.sleep(0.3)
    looks = []
    for _ in range(6):
        width, height, rgb = w.screenshot(env, window)
        looks.append(rgb[:3 * width * 360 * SCALE])  # the lattice's rows
        time.sleep(0.1)
    if program.poll() is not None:
        w.fail("the program ended during the run")
    if len(set(looks)) < 4:
        w.fail("the run showed %d pictures in six looks" % len(set(looks)))
    w.run_tool([wm_close, window], env)
    w.expect_end(program, 0)


HELP_BOX = (104, 86, 535, 417)  # shell/help.h


def help_up(shot):
    width, _, rgb = shot
    x0, y0, x1, y1 = HELP_BOX
    corners = [(SCALE * x, SCALE * y) for x, y in ((x0, y0), (x1, y1), (x0 + 2, y0 + 2))]
    return all(tuple(rgb[3 * (y * width + x):3 * (y * width + x) + 3]) == w.WHITE
               for x, y in corners)


def scenario_help(exe, fixed, wm_close, golden_dir, outdir):
    """Started as a user starts it: the watchable pace and both keys in the title. F1 lays
    the help over the screen, the rest of it unchanged; any key takes it down and goes no
    further ("w" would draw the next chart)."""
    env, program, window = start(fixed, options=())
    expect_title(env, window, "Model Isinga - 50 krokow/s" + KEYS_PL)
    startup = golden(golden_dir, "startup")
    expect_screen(env, window, startup, "startup", outdir)
    w.press(env, window, "F1")
    deadline = time.monotonic() + 5
    shot = w.screenshot(env, window)
    while not help_up(shot):
        if time.monotonic() > deadline:
            w.fail("no help after F1")
        time.sleep(0.1)
        shot = w.screenshot(env, window)
    cut = w.box_cut(shot, tuple(SCALE * v + (SCALE - 1) * (i >= 2)
                                   for i, v in enumerate(HELP_BOX)))
    width, height, _ = shot
    faults = scaled_faults(cut, w.box_cut(startup, HELP_BOX), SCALE)
    if faults:
        w.fail("the help changed the screen outside its box: %s" % faults[:3])
    w.press(env, window, "w")
    expect_screen(env, window, startup, "startup-after-help", outdir)
    w.expect_running(program, 0.3)
    end_by_esc(env, window, program)


def scenario_languages(exe, fixed, wm_close, golden_dir, outdir):
    """--lang en, F2 both ways: each screen the golden one of its language at once, the
    title in the language shown."""
    env, program, window = start(fixed, options=("--pace", "unlimited", "--lang", "en"))
    expect_title(env, window, "Ising Model - F1 help, F2 polski")
    expect_screen(env, window, golden(golden_dir, "en-startup"), "en-startup", outdir)
    w.press(env, window, "F2")
    expect_title(env, window, "Model Isinga" + KEYS_PL)
    expect_screen(env, window, golden(golden_dir, "startup"), "startup", outdir)
    w.press(env, window, *RUN)
    expect_screen(env, window, golden(golden_dir, "run"), "run", outdir)
    w.press(env, window, "F2")
    expect_screen(env, window, golden(golden_dir, "en-run"), "en-run", outdir)
    w.press(env, window, "w")
    expect_screen(env, window, golden(golden_dir, "en-chart-x"), "en-chart-x", outdir)
    end_by_esc(env, window, program)


def scenario_options(exe, fixed, wm_close, golden_dir, outdir):
    """The prepared experiment's options as the Linux window takes them (later ones win,
    beyond a bound clamped as the editor clamps): F12's files against ising-headless
    --save for the equivalent keys. A bad option or value: one line naming it, the
    usage, status 2, no window; --help the usage, status 0."""
    import touch_test as t
    env = display_env()
    for args in (["--t", "abc"], ["--t"], ["--b=2"], ["--lx", "6.5"], ["--k=1e3"],
                 ["--lx=60", "--zz", "1"], ["--pace", "3"], ["--lang=de"], ["file"],
                 ["--lx", "9999"], ["--t=-3"]):
        done = subprocess.run([WINE_RUN, exe] + args, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=30)
        out = done.stdout.decode(errors="replace").replace("\r", "")
        if done.returncode != 2 or not out.startswith("model-isinga: ") or \
                "usage: model-isinga" not in out.splitlines()[1]:
            w.fail("%s: status %d, %r" % (" ".join(args), done.returncode, out))
    done = subprocess.run([WINE_RUN, exe, "--help"], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=30)
    if done.returncode != 0 or b"--lx N" not in done.stdout:
        w.fail("--help: status %d, %r" % (done.returncode, done.stdout))
    found = subprocess.run(["xdotool", "search", "--name", "^%s" % w.TITLE], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if found.stdout.strip():
        w.fail("a window was opened")
    env, program, window = start(exe, options=(
        "--pace", "unlimited", "--lx", "60", "--ly=60", "--b", "1", "--f=-1", "--t", "1.5",
        "--h", "0.37", "--k=200", "--t=10", "--lx=360"))
    workdir = w.workdirs[-1]
    w.wait_for_frame(env, window, size=(640 * SCALE, 480 * SCALE), scale=SCALE)
    time.sleep(1.0)
    files = t.saved_set(env, window, workdir)
    t.compare(files, os.path.join(os.environ["ISING_LINUX_BUILD"], "ising-headless"),
              "Space x 9*Up Enter y 6*Down Enter b Right Enter f Left Enter "
              "t 200*Up Enter h 37*Right Enter k 8*Down Enter Esc")
    end_by_esc(env, window, program)


def scenario_help_rows(exe, fixed, wm_close, golden_dir, outdir):
    """The window's own keys by the mouse alone, as in the Linux window: the right button
    opens the help, its rows set the pace, the language, full screen (2.5 times on 1600 x
    1200), save and give the program's keys; the files against ising-headless --save."""
    import touch_test as t
    env, program, window = start(exe, options=("--pace", "10"))
    workdir = w.workdirs[-1]
    w.wait_for_frame(env, window, size=(640 * SCALE, 480 * SCALE), scale=SCALE)
    headless = os.path.join(os.environ["ISING_LINUX_BUILD"], "ising-headless")
    t.help_rows_session(env, window, program, workdir, headless, t.Shown(env, window, SCALE),
                        t.Shown(env, window, 2.5), SCREEN)


def scenario_live(exe, fixed, wm_close, golden_dir, outdir):
    """T and H changed during a paced run by PgDn, End and the wheel over their line, as in
    the Linux window: the files F12 keeps against ising-headless --save for the script
    with the live tokens."""
    import touch_test as t
    env, program, window = start(exe, options=("--pace", "10"))
    workdir = w.workdirs[-1]
    w.wait_for_frame(env, window, size=(640 * SCALE, 480 * SCALE), scale=SCALE)
    time.sleep(1.0)
    headless = os.path.join(os.environ["ISING_LINUX_BUILD"], "ising-headless")
    t.live_session(env, window, workdir, headless, t.Shown(env, window, SCALE),
                   lambda key: w.press(env, window, key))
    end_by_esc(env, window, program)


def recording_check():
    """The recordings' checks (tests/support), with Pillow, for the scenarios that need it."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                    "support"))
    import recording_check
    return recording_check


def wait_for_gif(env, window, workdir):
    """The one recording F9 kept in workdir, as the title names it."""
    deadline = time.monotonic() + 10
    while not title(env, window).startswith("zapisano: "):
        if time.monotonic() > deadline:
            w.fail("title %r" % title(env, window))
        time.sleep(0.05)
    name = title(env, window)[len("zapisano: "):]
    if not re.match(r"^ising-20\d{6}-\d{6}\.gif$", name) or \
            sorted(n for n in os.listdir(workdir) if n.endswith(".gif")) != [name]:
        w.fail("kept %r; the folder holds %s" % (name, os.listdir(workdir)))
    return os.path.join(workdir, name)


def scenario_record(exe, fixed, wm_close, golden_dir, outdir):
    """F9 records a run at 10 steps a second: the title tells it and its time; F9 again
    keeps it, each picture the headless tool's recording of the same keys, with the pace's
    delays."""
    rec = recording_check()
    env, program, window = start(fixed, ("--pace", "10"))
    workdir = w.workdirs[-1]
    expect_screen(env, window, golden(golden_dir, "startup"), "startup", outdir)
    w.press(env, window, "F9")
    expect_title(env, window, "nagrywanie 0:00, F9 koniec - Model Isinga - 10 krokow/s" +
                 KEYS_PL)
    w.press(env, window, "Return")
    time.sleep(2.5)
    w.press(env, window, "Escape")
    time.sleep(0.5)
    w.press(env, window, "F9")
    gif = wait_for_gif(env, window, workdir)
    headless = os.path.join(os.environ["ISING_LINUX_BUILD"], "ising-headless")
    faults = rec.run_faults(gif, headless, 4242, 10)
    if faults:
        w.fail("; ".join(faults))
    w.run_tool([wm_close, window], env)
    w.expect_end(program, 0)


def scenario_record_close(exe, fixed, wm_close, golden_dir, outdir):
    """The window closed while it records: the recording is kept whole first."""
    rec = recording_check()
    env, program, window = start_long_run(exe)
    workdir = w.workdirs[-1]
    w.press(env, window, "F9")
    time.sleep(1.0)
    w.run_tool([wm_close, window], env)
    w.expect_end(program, 0)
    names = os.listdir(workdir)
    if len(names) != 1 or not names[0].endswith(".gif"):
        w.fail("the folder holds %s" % names)
    faults = rec.whole_faults(os.path.join(workdir, names[0]))
    if faults:
        w.fail("; ".join(faults))


# The locale wine runs the program in (wine_run.sh's ISING_WINE_LOCALE), which wine makes
# the interface language: the title and start-up screen of that language.
WINE_LOCALES = [("en_US.UTF-8", "Ising Model - F1 help, F2 polski", "en-startup"),
                ("de_DE.UTF-8", "Ising Model - F1 help, F2 polski", "en-startup"),
                ("pl_PL.UTF-8", "Model Isinga" + KEYS_PL, "startup")]


def scenario_locale(exe, fixed, wm_close, golden_dir, outdir):
    """Without --lang the program opens in the interface language: English for English or
    any other, Polish for Polish; each start-up screen the golden one of its language."""
    for locale, wanted_title, screen in WINE_LOCALES:
        print("locale:", locale)
        env, program, window = start(fixed, locale=locale)
        expect_title(env, window, wanted_title)
        expect_screen(env, window, golden(golden_dir, screen), "locale-" + screen, outdir)
        end_by_esc(env, window, program)


def main():
    scenario, exe, fixed, wm_close, golden_dir, outdir = sys.argv[1:7]
    try:
        globals()["scenario_" + scenario](exe, fixed, wm_close, golden_dir, outdir)
    finally:
        w.stop_all()
    print("ok")


if __name__ == "__main__":
    main()
