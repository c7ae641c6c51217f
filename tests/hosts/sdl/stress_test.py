#!/usr/bin/env python3
"""The window program under abuse: floods of keys in a run and in the editor, resizing
and hiding the window during a run, and every way of ending it from outside while it
runs or edits.

Usage: stress_test.py SCENARIO ISING ISING_HEADLESS WM_CLOSE FRAME_WATCH
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session_test as session  # noqa: E402
import window_test as w  # noqa: E402

# 360 x 360 with K = 5000, hot enough that most attempts flip and are drawn: a run of
# some seconds at full speed; the scenarios that stop it themselves run it at a pace,
# where it outlasts them.
LONG_RUN = (["space", "x"] + ["Up"] * 9 + ["Return", "y"] + ["Up"] * 9 + ["Return", "k"]
            + ["Up"] * 40 + ["Return", "t"] + ["Up"] * 40 + ["Return", "Escape", "Return"])

KEY_LIST = [w.MENU_PANEL]
PARAMETERS = [(376, 150, 638, 208), (584, 214, 638, 224)]

scenario_name = ""


def start(ising, screen="800x600x24", options=("--pace", "unlimited")):
    env = w.start_xvfb(screen)
    workdir = w.make_workdir("ising-stress-")
    program = w.spawn([ising] + list(options), env, cwd=workdir, stdout=subprocess.PIPE,
                      stderr=subprocess.PIPE)
    window = w.find_window(env)
    w.wait_for_frame(env, window)
    return env, program, window


def keys(env, window, names, delay=5):
    """Key presses by name; the program reads them all unless a run drops them."""
    w.run_tool(["xdotool", "windowfocus", "--sync", window], env)
    w.run_tool(["xdotool", "key", "--delay", str(delay)] + list(names), env, timeout=60)


def typed(env, window, text, delay=1):
    w.run_tool(["xdotool", "windowfocus", "--sync", window], env)
    w.run_tool(["xdotool", "type", "--delay", str(delay), text], env, timeout=60)


def seen_within(test, env, window, within):
    deadline = time.monotonic() + within
    while time.monotonic() <= deadline:
        if test(w.screenshot(env, window)):
            return True
        time.sleep(0.05)
    return False


def dump_path():
    """Where a wait that failed leaves the window's picture: beside the program under test
    (argument 2 of this script and of live_test.py), in the build folder."""
    folder = os.path.dirname(os.path.abspath(sys.argv[2]))
    return os.path.join(folder, "stress-%s-window.ppm" % scenario_name)


def wait_until(what, test, env, window, within=10):
    deadline = time.monotonic() + within
    while True:
        shot = w.screenshot(env, window)
        if test(shot):
            return shot
        if time.monotonic() > deadline:
            width, height, rgb = shot
            path = dump_path()
            with open(path, "wb") as f:
                f.write(b"P6\n%d %d\n255\n" % (width, height) + rgb)
            w.fail("%s not seen within %s s (window in %s)" % (what, within, path))
        time.sleep(0.05)


def start_long_run(env, window):
    keys(env, window, LONG_RUN)
    wait_until("the run notice", w.in_run, env, window)


def showing(headless, script, regions):
    """A test that the window shows what the headless tool draws for the script."""
    workdir = w.make_workdir("ising-stress-")
    expected, _ = session.headless_screen(headless, [script], workdir)

    def test(shot):
        (wa, _, ra), (wb, _, rb) = shot, expected
        return all(ra[3 * (y * wa + x):3 * (y * wa + x) + 3] ==
                   rb[3 * (y * wb + x):3 * (y * wb + x) + 3]
                   for x0, y0, x1, y1 in regions
                   for y in range(y0, y1 + 1) for x in range(x0, x1 + 1))
    return test


def rss_kb(program):
    with open("/proc/%d/status" % program.pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    w.fail("no VmRSS for the program")


def expect_quick_end(program, within=2):
    started = time.monotonic()
    w.expect_end(program, 0, within=within)
    print("ended after %.2f s" % (time.monotonic() - started))


# ---- floods ----

def steps_shown(env, window, frame_watch, count, within=40):
    """Waits until the window has shown `count` new step counts: at least as many steps."""
    watch = subprocess.Popen([frame_watch, window, str(within)], env=env,
                             stdout=subprocess.PIPE, text=True)
    try:
        if watch.stdout.readline().strip() != "ready":
            w.fail("frame_watch did not start")
        seen = 0
        while seen < count:
            line = watch.stdout.readline()
            if not line or line.startswith("damage"):
                w.fail("%d new step counts shown within %d s, not %d" % (seen, within, count))
            seen += 1
    finally:
        watch.kill()
        watch.wait()


def wait_title(env, window, part, within=10):
    deadline = time.monotonic() + within
    while part not in w.run_tool(["xdotool", "getwindowname", window], env).decode():
        if time.monotonic() > deadline:
            w.fail("the title did not come to name %r within %d s" % (part, within))
        time.sleep(0.05)


def scenario_flood_run(ising, headless, wm_close, frame_watch):
    # Every key in a run is read and dropped, one per step, and the queue holds only a
    # few dozen: a flood leaves the run going, memory flat, and Esc still stops it.
    # At 50 steps a second and slower, the run's 5000 steps outlast the test however slow
    # the machine: nothing but the test's Esc ends it, and that Esc cannot reach the menu.
    env, program, window = start(ising, options=("--pace", "50"))
    start_long_run(env, window)
    typed(env, window, "x" * 400)
    before = rss_kb(program)
    typed(env, window, "x" * 400)
    keys(env, window, ["Up", "F1", "Delete"] * 80, delay=1)
    grown = rss_kb(program) - before
    print("RSS grew by %d kB over the second flood" % grown)
    if grown > 4096:
        w.fail("RSS grew by %d kB over a flood of 640 keys" % grown)
    if not w.in_run(w.screenshot(env, window)):
        w.fail("the run ended during the flood")
    # The window has handed on every key of the flood once it names the pace a - after
    # them set; the run reads a code a step, so 65 steps later the queue is empty and
    # the one Esc finds room.
    keys(env, window, ["minus"])
    wait_title(env, window, "20 krokow/s")
    steps_shown(env, window, frame_watch, 65)
    keys(env, window, ["Escape"])
    wait_until("the key list after Esc", showing(headless, "", KEY_LIST), env, window,
               within=30)
    keys(env, window, ["Escape"])
    w.expect_end(program, 0)


def scenario_flood_editor(ising, headless, wm_close, frame_watch):
    # The editor waits for every key, so none is lost however fast they come: the fields
    # end exactly where the headless tool puts them for the same keys.
    env, program, window = start(ising)
    keys(env, window, ["space", "t"])
    typed(env, window, "M" * 1000)                 # T +0.001 each
    keys(env, window, ["Return", "k"])
    typed(env, window, "K" * 500)                  # K -1 each
    keys(env, window, ["Return", "h"] + ["Up", "Left"] * 300 + ["Down"] * 3, delay=1)
    keys(env, window, ["Return", "Escape"])
    script = ("Space t 1000*M Enter k 500*K Enter h " + "Up Left " * 300 +
              "3*Down Enter Esc")
    # Each key redraws its field: the sanitizer build takes some seconds for them all.
    wait_until("the fields of the headless run",
               showing(headless, script, KEY_LIST + PARAMETERS), env, window, within=40)
    keys(env, window, ["Escape"])
    w.expect_end(program, 0)


# ---- the window during a run ----

def scenario_resize_run(ising, headless, wm_close, frame_watch):
    # 50 steps a second: the run outlasts the test, so that its Esc is the run's.
    env, program, window = start(ising, options=("--pace", "50"))
    start_long_run(env, window)
    w.run_tool(["xdotool", "windowmove", "--sync", window, "0", "0"], env)
    for width, height in ((800, 480), (300, 200), (1000, 900), (641, 479)):
        w.run_tool(["xdotool", "windowsize", "--sync", window, str(width), str(height)], env)
        time.sleep(0.2)
    # Minimising asks a window manager (there is none); unmapping is what one then does.
    w.run_tool(["xdotool", "windowminimize", window], env)
    w.run_tool(["xdotool", "windowunmap", "--sync", window], env)
    time.sleep(0.5)
    w.run_tool(["xdotool", "windowmap", "--sync", window], env)
    w.run_tool(["xdotool", "windowsize", "--sync", window, "640", "480"], env)
    wait_until("the run after resizing", w.in_run, env, window)
    keys(env, window, ["Escape"])
    wait_until("the key list after Esc", showing(headless, "", KEY_LIST), env, window)
    w.wait_for_frame(env, window)
    keys(env, window, ["Escape"])
    w.expect_end(program, 0)


def ended_from_outside(ising, headless, place, how, wm_close):
    env, program, window = start(ising, options=["--pace", "2" if place == "paced_run" else "unlimited"])
    if place == "run":
        start_long_run(env, window)
    elif place == "paced_run":  # the program thread waits out the pace
        keys(env, window, ["Return"])
        wait_until("the run notice", w.in_run, env, window)
    else:
        keys(env, window, ["space", "t", "Up"])
        wait_until("the editor", showing(headless, "Space t Up", KEY_LIST), env, window)
    if how == "sigterm":
        program.send_signal(signal.SIGTERM)
    elif how == "sigint":
        program.send_signal(signal.SIGINT)
    elif how == "destroyed":  # no close request: the window is simply gone
        w.run_tool(["xdotool", "windowclose", window], env)
    elif how == "close":
        w.run_tool([wm_close, window], env)
    elif how == "lost_display":
        w.children[0].kill()
    expect_quick_end(program)
    err = program.stderr.read()
    if err:
        w.fail("unexpected standard error %r" % err)


def scenario_sigterm_run(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "run", "sigterm", wm_close)


def scenario_sigterm_editor(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "editor", "sigterm", wm_close)


def scenario_close_run(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "run", "close", wm_close)


def scenario_close_editor(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "editor", "close", wm_close)


def scenario_sigint_run(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "run", "sigint", wm_close)


def scenario_sigint_editor(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "editor", "sigint", wm_close)


def scenario_destroyed_run(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "run", "destroyed", wm_close)


def scenario_destroyed_editor(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "editor", "destroyed", wm_close)


def scenario_sigterm_paced_run(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "paced_run", "sigterm", wm_close)


def scenario_destroyed_paced_run(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "paced_run", "destroyed", wm_close)


def scenario_lost_display_run(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "run", "lost_display", wm_close)


def scenario_lost_display_editor(ising, headless, wm_close, frame_watch):
    ended_from_outside(ising, headless, "editor", "lost_display", wm_close)


def main():
    global scenario_name
    scenario, ising, headless, wm_close, frame_watch = sys.argv[1:6]
    scenario_name = scenario
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        globals()["scenario_" + scenario](ising, headless, wm_close, frame_watch)
    finally:
        w.stop_all()
    print("ok")


if __name__ == "__main__":
    main()
