#!/usr/bin/env python3
"""The window program under its own virtual X server: the frame on screen, real key
presses, and every way the program ends.

Usage: window_test.py SCENARIO ISING WM_CLOSE
"""
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from multiprocessing.pool import ThreadPool

REFUSAL = b"\n\n\a----------\n\rProgram pracuje tylko z grafika VGA!"
TITLE = "(Model Isinga|Ising Model)"  # the title in either language
WHITE = (255, 255, 255)
MENU_PANEL = (376, 1, 638, 94)
BLACK = (0, 0, 0)

children = []
workdirs = []


def die_with_parent():
    # A test killed by ctest's timeout must not leave its server or program behind.
    ctypes.CDLL("libc.so.6").prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def spawn(args, env, **kw):
    p = subprocess.Popen(args, env=env, preexec_fn=die_with_parent, **kw)
    children.append(p)
    return p


def clean_env():
    env = dict(os.environ)
    for name in ("DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                 "XAUTHORITY", "SDL_RENDER_DRIVER", "LC_ALL", "LC_MESSAGES"):
        env.pop(name, None)
    # The window follows the locale's language: the tests' screens are the Polish ones.
    env["LANG"] = "C"
    return env


def start_xvfb(screen="800x600x24", number=None):
    """A private server on a display number it picks itself, or on `number`; returns the
    environment once it answers."""
    r, w = os.pipe()
    at = [] if number is None else [":%d" % number]
    spawn(["Xvfb"] + at + ["-displayfd", str(w), "-screen", "0", screen, "-nolisten", "tcp"],
          clean_env(), pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    number = b""
    deadline = time.monotonic() + 10
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([r], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            fail("Xvfb did not report its display")
        chunk = os.read(r, 16)
        if not chunk:
            fail("Xvfb ended before reporting its display")
        number += chunk
    os.close(r)
    env = clean_env()
    env["DISPLAY"] = ":" + number.decode().strip()
    return env


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run_tool(args, env, timeout=10):
    out = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         timeout=timeout)
    if out.returncode != 0:
        fail("%s: %s" % (" ".join(args), out.stderr.decode(errors="replace").strip()))
    return out.stdout


def make_workdir(prefix="ising-window-"):
    workdir = tempfile.mkdtemp(prefix=prefix)
    workdirs.append(workdir)
    return workdir


def stop_all():
    """Every server and program this test started, and its working directories."""
    for p in reversed(children):
        if p.poll() is None:
            p.kill()
            p.wait()
    for d in workdirs:
        shutil.rmtree(d, ignore_errors=True)


def start_program(ising, env):
    workdir = make_workdir()
    # At the pace these scenarios were made for; the default is a watchable one.
    return spawn([ising, "--pace", "unlimited"], env, cwd=workdir, stdout=subprocess.PIPE,
                 stderr=subprocess.PIPE)


def find_window(env):
    # Shown windows only: one the program has made but not shown yet may still go.
    out = run_tool(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s" % TITLE],
                   env)
    return out.split()[0].decode()


def screenshot(env, window):
    """The window's pixels as (width, height, rgb bytes)."""
    xwd = run_tool(["xwd", "-silent", "-id", window], env)
    ppm = subprocess.run(["convert", "xwd:-", "ppm:-"], input=xwd, stdout=subprocess.PIPE,
                         check=True).stdout
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maximum, with comments allowed
        while ppm[pos:pos + 1].isspace():
            pos += 1
        if ppm[pos:pos + 1] == b"#":
            pos = ppm.index(b"\n", pos)
            continue
        end = pos
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        fail("unexpected screenshot format %r" % fields)
    return int(fields[1]), int(fields[2]), ppm[pos + 1:]


def frame_faults(shot, size, scale, left, top=0):
    """What is wrong with the fixed frame in the picture, empty when nothing: the canvas
    drawn `scale` times, `left` and `top` pixels from the window's edges, black around."""
    width, height, rgb = shot
    if (width, height) != size:
        return ["window is %dx%d, not %dx%d" % ((width, height) + size)]

    def px(x, y):
        i = 3 * (y * width + x)
        return tuple(rgb[i:i + 3])

    expected = []
    for x0, y0, x1, y1 in ((0, 0, 369, 369), (375, 0, 639, 240)):
        for x in range(x0, x1 + 1):
            expected += [(x, y0, WHITE), (x, y1, WHITE)]
        for y in range(y0, y1 + 1):
            expected += [(x0, y, WHITE), (x1, y, WHITE)]
    for x in range(375, 640):
        expected += [(x, 95, WHITE), (x, 247, WHITE)]
    for y in range(0, 241):
        expected.append((372, y, BLACK))  # the gap between the two panels
    faults = ["(%d,%d) is %s, not %s"
              % (x, y, px(left + scale * x + dx, top + scale * y + dy), c)
              for x, y, c in expected for dx in range(scale) for dy in range(scale)
              if px(left + scale * x + dx, top + scale * y + dy) != c]
    for x in list(range(0, left)) + list(range(left + 640 * scale, width)):
        if px(x, height // 2) != BLACK:
            faults.append("bar pixel (%d,%d) is %s" % (x, height // 2, px(x, height // 2)))
    for y in list(range(0, top)) + list(range(top + 480 * scale, height)):
        if px(width // 2, y) != BLACK:
            faults.append("bar pixel (%d,%d) is %s" % (width // 2, y, px(width // 2, y)))
    return faults


def wait_for_frame(env, window, size=(640, 480), scale=1, left=0, top=0):
    deadline = time.monotonic() + 5
    while True:
        faults = frame_faults(screenshot(env, window), size, scale, left, top)
        if not faults:
            return
        if time.monotonic() > deadline:
            fail("frame not shown: " + "; ".join(faults[:5]))
        time.sleep(0.1)


def menu_rows(shot):
    """Rows of the menu panel that hold any text, told from the panel's background."""
    width, _, rgb = shot
    x0, y0, x1, y1 = MENU_PANEL
    i = 3 * (y0 * width + x0)
    background = rgb[i:i + 3]
    rows = set()
    for y in range(y0, y1 + 1):
        line = rgb[3 * (y * width + x0):3 * (y * width + x1 + 1)]
        if any(line[j:j + 3] != background for j in range(0, len(line), 3)):
            rows.add(y)
    return rows


def in_run(shot):
    # The run notice has its two lines at y = 25 and 60; every other text of the menu
    # panel has a line within its top 21 rows.
    rows = menu_rows(shot)
    return rows and min(rows) >= 25


def unscaled(shot, scale):
    """A picture of the window at a whole-number scale as at scale 1 (every scale-th pixel)."""
    width, height, rgb = shot
    out = bytearray()
    for y in range(0, height, scale):
        row = rgb[3 * y * width:3 * (y + 1) * width]
        for x in range(0, width, scale):
            out += row[3 * x:3 * x + 3]
    return width // scale, height // scale, bytes(out)


def esc_after_own_end(env, window, start_run, scale=1):
    """Starts a run that ends by itself (start_run()), and presses Esc as soon as the window
    shows it ended. Returns the longest the Esc can have come after that end, in seconds:
    the end came after the last look that still showed the run began."""
    def running():
        return in_run(unscaled(screenshot(env, window), scale))
    run_tool(["xdotool", "windowfocus", "--sync", window], env)
    start_run()
    deadline = time.monotonic() + 30
    while not running():
        if time.monotonic() > deadline:
            fail("the run notice not seen within 30 s")
    last_in_run = time.monotonic()
    while True:
        looked = time.monotonic()
        if not running():
            break
        last_in_run = looked
        if looked > deadline:
            fail("the run did not end within 30 s")
    run_tool(["xdotool", "key", "Escape"], env)
    return time.monotonic() - last_in_run


def late_esc_pressed(start, start_run, scale=1):
    """A program from start() (env, program, window) whose run of a few steps start_run(env,
    window) starts, with an Esc pressed within 0.4 s of that run's own end; on a machine
    too slow for that, tried afresh, three times at most."""
    for _ in range(3):
        env, program, window = start()
        late = esc_after_own_end(env, window, lambda: start_run(env, window), scale)
        print("Esc at most %.3f s after the run's end" % late)
        if late < 0.4:
            return env, program, window
        stop_all()
    fail("no Esc pressed within 0.4 s of a run's end in three tries")


def box_cut(shot, box):
    """The picture (width, height, rgb) with the box's pixels black, both corners in."""
    width, height, rgb = shot
    out = bytearray(rgb)
    x0, y0, x1, y1 = box
    for y in range(y0, y1 + 1):
        out[3 * (y * width + x0):3 * (y * width + x1 + 1)] = bytes(3 * (x1 - x0 + 1))
    return width, height, bytes(out)


def press(env, window, *keys):
    run_tool(["xdotool", "windowfocus", "--sync", window], env)
    run_tool(["xdotool", "key", "--delay", "80"] + list(keys), env)


def expect_end(program, status, within=5):
    try:
        got = program.wait(timeout=within)
    except subprocess.TimeoutExpired:
        fail("the program still runs after %s s" % within)
    if got != status:
        fail("exit status %d, expected %d; stderr: %s"
             % (got, status, program.stderr.read().decode(errors="replace")))
    return program.stdout.read()


def expect_running(program, seconds=0.5):
    time.sleep(seconds)
    if program.poll() is not None:
        fail("the program ended with status %d" % program.returncode)


def shown_program(ising):
    env = start_xvfb()
    program = start_program(ising, env)
    window = find_window(env)
    wait_for_frame(env, window)
    return env, program, window


def scenario_frame(ising, wm_close):
    env, program, window = shown_program(ising)
    press(env, window, "Escape")
    out = expect_end(program, 0)
    if out:
        fail("unexpected output %r" % out)


def scenario_large_desktop(ising, wm_close):
    # 1600 x 1200 holds the screen twice over: the window opens at 1280 x 960.
    env = start_xvfb("1600x1200x24")
    program = start_program(ising, env)
    window = find_window(env)
    wait_for_frame(env, window, size=(1280, 960), scale=2)
    press(env, window, "Escape")
    expect_end(program, 0)


def scenario_resize(ising, wm_close):
    # A wider window keeps the 4:3 picture in the middle, black bars on both sides.
    env = start_xvfb("1100x800x24")
    program = start_program(ising, env)
    window = find_window(env)
    wait_for_frame(env, window)
    run_tool(["xdotool", "windowmove", "--sync", window, "0", "0"], env)
    run_tool(["xdotool", "windowsize", "--sync", window, "800", "480"], env)
    wait_for_frame(env, window, size=(800, 480), left=80)
    # Not 1.458 times: once, in the middle.
    run_tool(["xdotool", "windowsize", "--sync", window, "1000", "600"], env)
    wait_for_frame(env, window, size=(1000, 600), left=180, top=60)
    press(env, window, "Escape")
    expect_end(program, 0)


def start_window_manager(env):
    """A window manager with frames and a 30-pixel panel at the bottom (jwm.rc). On a
    loaded machine it may take a while, or end at once (seen when many servers start
    side by side): it is started once more before the test gives up, with what it said."""
    rc = os.path.join(os.path.dirname(os.path.abspath(__file__)), "jwm.rc")
    said = b""
    for _ in range(2):
        log = tempfile.TemporaryFile()  # not a pipe: a full one would stop it
        wm = spawn(["jwm", "-f", rc], env, stdout=subprocess.DEVNULL, stderr=log)
        deadline = time.monotonic() + 30
        while wm.poll() is None and time.monotonic() < deadline:
            if b"_NET_WORKAREA(CARDINAL)" in run_tool(["xprop", "-root", "_NET_WORKAREA"],
                                                      env):
                return
            time.sleep(0.1)
        if wm.poll() is None:
            wm.kill()
        wm.wait()
        log.seek(0)
        said = log.read()
    fail("the window manager did not start: %r" % said[-500:])


def cardinals(env, args):
    """The numbers of a CARDINAL property, by xprop."""
    out = run_tool(["xprop"] + args, env).decode()
    if "=" not in out:
        fail("no property: %r" % out)
    return [int(v) for v in out.split("=", 1)[1].split(",")]


def window_place(env, window):
    """The window's inside: left, top, width, height on the screen."""
    info = run_tool(["xwininfo", "-id", window], env).decode()
    field = {}
    for line in info.splitlines():
        if ":" in line:
            name, _, value = line.strip().partition(":")
            field[name] = value.strip()
    return tuple(int(field[n]) for n in ("Absolute upper-left X", "Absolute upper-left Y",
                                          "Width", "Height"))


def scenario_wm_first_scale(ising, wm_close):
    # 1300 x 1000 holds 1280 x 960, but not with a title bar and the panel beside it: the
    # window opens at 640 x 480, its frame wholly on the desktop, in the middle.
    env = start_xvfb("1300x1000x24")
    start_window_manager(env)
    program = start_program(ising, env)
    window = find_window(env)
    wait_for_frame(env, window)
    desk_left, desk_top, desk_w, desk_h = cardinals(env, ["-root", "_NET_WORKAREA"])[:4]
    left, right, top, bottom = cardinals(env, ["-id", window, "_NET_FRAME_EXTENTS"])
    x, y, width, height = window_place(env, window)
    if (width, height) != (640, 480):
        fail("window opened at %dx%d" % (width, height))
    if (x - left < desk_left or y - top < desk_top or x + width + right > desk_left + desk_w
            or y + height + bottom > desk_top + desk_h):
        fail("frame %d,%d %dx%d beyond the desktop %d,%d %dx%d"
             % (x - left, y - top, width + left + right, height + top + bottom,
                desk_left, desk_top, desk_w, desk_h))
    press(env, window, "Escape")
    expect_end(program, 0)


def scenario_wm_small_desktop(ising, wm_close):
    # 640 x 480 with a panel holds no window of 640 x 480 and its frame: full screen.
    env = start_xvfb("640x480x24")
    start_window_manager(env)
    program = start_program(ising, env)
    window = find_window(env)
    wait_for_frame(env, window)
    if window_place(env, window) != (0, 0, 640, 480):
        fail("window at %r, not the whole screen" % (window_place(env, window),))
    press(env, window, "Escape")
    expect_end(program, 0)


def managed_program(ising, screen):
    """The program under a window manager, its window at twice the canvas."""
    env = start_xvfb(screen)
    start_window_manager(env)
    program = start_program(ising, env)
    window = find_window(env)
    wait_for_frame(env, window, size=(1280, 960), scale=2)
    return env, program, window


def scenario_full_screen(ising, wm_close):
    # Full screen takes the page's rule: a whole scale where it fills the screen well.
    # On 1920 x 1080 twice the canvas (89 % of 2.25 times), black all round.
    env, program, window = managed_program(ising, "1920x1080x24")
    press(env, window, "F11")
    wait_for_frame(env, window, size=(1920, 1080), scale=2, left=320, top=60)
    press(env, window, "F11")
    wait_for_frame(env, window, size=(1280, 960), scale=2)
    press(env, window, "Escape")
    expect_end(program, 0)
    # On 1600 x 1200 twice would fill 80 %: 2.5 times, the whole screen, the frame's
    # outline on its edges and the gap between the panels where 2.5 times puts them.
    env, program, window = managed_program(ising, "1600x1200x24")
    press(env, window, "F11")
    deadline = time.monotonic() + 5
    while True:
        w, h, rgb = screenshot(env, window)
        px = lambda x, y: tuple(rgb[3 * (y * w + x):3 * (y * w + x) + 3])  # noqa: E731
        faults = [p for p in [(0, 600), (600, 0), (922, 300), (1598, 300)] if px(*p) != WHITE]
        faults += [p for p in [(935, 300)] if px(*p) != BLACK]  # canvas x 374
        if (w, h) == (1600, 1200) and not faults:
            break
        if time.monotonic() > deadline:
            fail("full screen on 1600 x 1200: %dx%d, %s" % (w, h, faults))
        time.sleep(0.1)
    press(env, window, "Escape")
    expect_end(program, 0)


def scenario_minimum_size(ising, wm_close):
    # A window manager keeps a window to its hints; without one xdotool could shrink it.
    env, program, window = shown_program(ising)
    hints = run_tool(["xprop", "-id", window, "WM_NORMAL_HINTS"], env).decode()
    if "minimum size: 640 by 480" not in hints:
        fail("no minimum size of 640 x 480 in %r" % hints)
    press(env, window, "Escape")
    expect_end(program, 0)


def scenario_destroyed(ising, wm_close):
    # Destroyed from outside, without a close request: a close all the same.
    env, program, window = shown_program(ising)
    run_tool(["xdotool", "windowclose", window], env)
    expect_end(program, 0)
    err = program.stderr.read()
    if err:
        fail("unexpected standard error %r" % err)


def scenario_options(ising, wm_close):
    env = start_xvfb()

    def run(*args):
        out = subprocess.run([ising] + list(args), env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=10)
        return out.returncode, out.stdout.decode(), out.stderr.decode()

    status, out, err = run("--help")
    lines = out.splitlines()
    if status != 0 or err or len(lines) > 24 or "--pace N" not in out or "F11" not in out:
        fail("--help: status %d, %d lines, %r, %r" % (status, len(lines), out, err))
    status, out, err = run("--version")
    if status != 0 or err or not out.startswith("ising ") or len(out.splitlines()) != 1:
        fail("--version: status %d, %r, %r" % (status, out, err))
    for args in (["--pace", "3"], ["--pace", "0"], ["--pace", "020"], ["--pace"],
                 ["--lang"], ["--lang", "de"], ["--lang=EN"],
                 ["--pace=abc"], ["--bogus"], ["file"], ["--pace", "20", "-x"],
                 ["--t", "abc"], ["--t"], ["--b=2"], ["--lx", "6.5"], ["--k=1e3"],
                 ["--lx=60", "--zz", "1"], ["--lx", "9999"], ["--t=-3"], ["--k", "0"]):
        status, out, err = run(*args)
        if status != 2 or out or len(err.splitlines()) != 1 or not err.startswith("ising: "):
            fail("%s: status %d, %r, %r" % (" ".join(args), status, out, err))
    # A value out of range names the range.
    status, out, err = run("--lx", "9999")
    if "3..360" not in err:
        fail("--lx 9999: %r" % err)
    # Refused before any window opened.
    found = subprocess.run(["xdotool", "search", "--name", "^%s" % TITLE], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if found.stdout.strip():
        fail("a window was opened")
    # A pace from the list starts the program with it.
    program = spawn([ising, "--pace=20"], env, cwd=make_workdir(), stdout=subprocess.PIPE,
                    stderr=subprocess.PIPE)
    window = find_window(env)
    name = run_tool(["xdotool", "getwindowname", window], env).decode().strip()
    if name != "Model Isinga - 20 krokow/s - F1 pomoc, F2 English":
        fail("title %r" % name)
    press(env, window, "Escape")
    expect_end(program, 0)


def scenario_close_window(ising, wm_close):
    env, program, window = shown_program(ising)
    run_tool([wm_close, window], env)
    expect_end(program, 0)


def scenario_sigterm(ising, wm_close):
    env, program, window = shown_program(ising)
    program.send_signal(signal.SIGTERM)
    expect_end(program, 0)


def scenario_sigint(ising, wm_close):
    env, program, window = shown_program(ising)
    program.send_signal(signal.SIGINT)
    expect_end(program, 0)


def scenario_lost_display(ising, wm_close):
    env, program, window = shown_program(ising)
    children[0].kill()  # the X server
    expect_end(program, 0)


def scenario_no_display(ising, wm_close):
    program = start_program(ising, clean_env())
    out = expect_end(program, 27)
    if out != REFUSAL:
        fail("refusal printed as %r" % out)
    err = program.stderr.read()
    if err:  # nothing of SDL's probing of display systems
        fail("unexpected standard error %r" % err)


def start_outcome(ising, env, within=30):
    """Starts the program and waits until it shows its window or ends: "shown" (the
    program is then ended), "refused" (status 27), or what else happened. Raises nothing,
    for a thread of its own."""
    program = spawn([ising, "--pace", "unlimited"], env, cwd=make_workdir(),
                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    def search():
        return spawn(["xdotool", "search", "--sync", "--pid", str(program.pid)], env,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # A window of another start that goes during the search ends it with BadWindow: the
    # search is made again.
    found = search()
    deadline = time.monotonic() + within
    while program.poll() is None and found.poll() != 0 and time.monotonic() < deadline:
        if found.poll() is not None:
            found = search()
        time.sleep(0.01)
    found.kill()
    found.wait()
    if program.poll() is None:
        program.terminate()
        try:
            ended = program.wait(timeout=within)
        except subprocess.TimeoutExpired:
            program.kill()
            return "still running %d s after SIGTERM" % within
        return "shown" if ended == 0 and found.returncode == 0 else "status %d" % ended
    if program.returncode == 27:
        return "refused"
    return "status %d at the start: %r" % (program.returncode, program.stderr.read())


def scenario_starts(ising, wm_close):
    # Started again and again against one server, ten at a time: a display there is never
    # refused.
    env = start_xvfb()
    starts, batch = int(os.environ.get("ISING_STARTS", "300")), 10
    outcomes = []
    for _ in range(0, starts, batch):
        with ThreadPool(batch) as pool:
            outcomes += pool.map(lambda _: start_outcome(ising, env), range(batch))
        for p in children[1:]:  # the server stays
            if p.poll() is not None:
                children.remove(p)
    print("%d starts: %s" % (len(outcomes), {o: outcomes.count(o) for o in set(outcomes)}))
    if outcomes.count("shown") != len(outcomes):
        fail("not every start showed its window")


def free_display():
    """A display number no server holds now (no lock file), high enough to be left alone."""
    for number in range(700, 1000):
        if not os.path.exists("/tmp/.X%d-lock" % number):
            return number
    fail("no free display number")


def scenario_late_display(ising, wm_close):
    # The display named answers only half a second after the start: the program waits
    # for it and opens its window there.
    number = free_display()
    env = clean_env()
    env["DISPLAY"] = ":%d" % number
    program = start_program(ising, env)
    expect_running(program, 0.5)
    if start_xvfb(number=number)["DISPLAY"] != env["DISPLAY"]:
        fail("Xvfb took another display than :%d" % number)
    window = find_window(env)
    wait_for_frame(env, window)
    press(env, window, "Escape")
    expect_end(program, 0)


def scenario_one_window(ising, wm_close):
    # The program's start shows one window, which stays: none that opens and closes
    # before it (the root window's children as they are mapped, as xev reports them).
    env = start_xvfb()
    log = os.path.join(make_workdir(), "events")
    with open(log, "w") as out:
        watch = spawn(["xev", "-root", "-event", "substructure"], env, stdout=out,
                      stderr=subprocess.DEVNULL)
        time.sleep(0.3)  # xev watching before the program starts
        program = start_program(ising, env)
        window = find_window(env)
        wait_for_frame(env, window)
        press(env, window, "Escape")
        expect_end(program, 0)
        watch.kill()
        watch.wait()
    text = open(log).read()
    mapped = re.findall(r"MapNotify event.*\n\s*event 0x[0-9a-f]+, window (0x[0-9a-f]+)", text)
    if mapped != [hex(int(window))]:
        fail("windows shown %s, not the one %s" % (mapped, hex(int(window))))


def scenario_keys(ising, wm_close):
    env, program, window = shown_program(ising)
    # Keys of the main menu that keep it open: upper case does nothing, an arrow is
    # two codes that do nothing.
    press(env, window, "m", "w", "M", "W", "Left")
    expect_running(program)
    # Space opens the editor and Esc leaves it; the second Esc ends the program.
    press(env, window, "space", "Escape", "Escape")
    expect_end(program, 0)


def main():
    scenario, ising, wm_close = sys.argv[1:4]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        globals()["scenario_" + scenario](ising, wm_close)
    finally:
        stop_all()
    print("ok")


if __name__ == "__main__":
    main()
