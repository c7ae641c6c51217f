#!/usr/bin/env python3
"""F9 in the real window under Xvfb: a recording of a run decodes to the headless tool's
recording of the same keys, frame for frame, with the pace's delays; ending the program
while it records (Esc, a close, SIGTERM, SIGINT) leaves the whole file.

Usage: record_window_test.py SCENARIO ISING ISING_HEADLESS WM_CLOSE
"""
import os
import re
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(TESTS, "hosts", "headless"))
sys.path.insert(0, os.path.join(TESTS, "support"))
import window_test as win  # noqa: E402
from save_window_test import wait_title  # noqa: E402
import recording_check as rec  # noqa: E402

GIF = re.compile(r"^ising-20\d{6}-\d{6}(-\d+)?\.gif$")
PACE = 10  # steps a second: every step a picture, 10 cs apart


def gifs(workdir):
    return sorted(n for n in os.listdir(workdir) if n.endswith(".gif"))


def clock_of(env, window, workdir):
    """The clock the program seeded from, as F12's parameters tell it."""
    win.press(env, window, "F12")
    stem = wait_title(env, window, lambda t: t.startswith("zapisano: "))[len("zapisano: "):]
    for line in open(os.path.join(workdir, stem + "-parametry.txt")):
        if line.startswith("zegar: "):
            return int(line.split(": ")[1].split(",")[0])
    win.fail("no clock in the parameters")


def start(ising, pace):
    env = win.start_xvfb()
    workdir = win.make_workdir("ising-record-")
    program = win.spawn([ising, "--pace", pace], env, cwd=workdir, stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE)
    window = win.find_window(env)
    win.wait_for_frame(env, window)
    return env, program, window, workdir


def start_recording(env, window):
    win.press(env, window, "F9")
    return wait_title(env, window, lambda t: t.startswith("nagrywanie 0:0"))


def scenario_run(ising, headless, wm_close):
    env, program, window, workdir = start(ising, str(PACE))
    clock = clock_of(env, window, workdir)
    wait_title(env, window, lambda t: t.startswith("Model Isinga"))  # F12's note gone
    start_recording(env, window)
    wait_title(env, window, lambda t: t == "nagrywanie 0:00, F9 koniec - Model Isinga - "
               "10 krokow/s - F1 pomoc, F2 English", within=1)
    win.press(env, window, "Return")
    wait_title(env, window, lambda t: t.startswith("nagrywanie 0:02"))  # the time goes on
    win.press(env, window, "Escape")  # stops the run
    time.sleep(0.5)
    win.press(env, window, "F9")
    said = wait_title(env, window, lambda t: t.startswith("zapisano: "))
    name = said[len("zapisano: "):]
    if not GIF.match(name) or gifs(workdir) != [name]:
        win.fail("kept %r, the folder has %s" % (name, gifs(workdir)))
    faults = rec.run_faults(os.path.join(workdir, name), headless, clock, PACE)
    if faults:
        win.fail("; ".join(faults))
    win.press(env, window, "Escape")
    win.expect_end(program, 0)


def ended_whole(workdir):
    """One whole GIF, every frame decodable, or none; no temporary file."""
    names = os.listdir(workdir)
    if len(names) != 1 or not GIF.match(names[0]):
        win.fail("the folder holds %s" % names)
    faults = rec.whole_faults(os.path.join(workdir, names[0]))
    if faults:
        win.fail("; ".join(faults))


def ending(how):
    def scenario(ising, headless, wm_close):
        env, program, window, workdir = start(ising, "50")
        start_recording(env, window)
        win.press(env, window, "Return")
        time.sleep(1.0)
        if how == "esc":
            win.press(env, window, "Escape", "Escape")
        elif how == "close":
            win.run_tool([wm_close, window], env)
        else:
            program.send_signal(signal.SIGTERM if how == "sigterm" else signal.SIGINT)
        win.expect_end(program, 0)
        ended_whole(workdir)
    return scenario


for how in ("esc", "close", "sigterm", "sigint"):
    globals()["scenario_end_" + how] = ending(how)


def main():
    scenario, ising, headless, wm_close = sys.argv[1:5]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        globals()["scenario_" + scenario](ising, headless, wm_close)
    finally:
        win.stop_all()
    print("ok")


if __name__ == "__main__":
    main()
