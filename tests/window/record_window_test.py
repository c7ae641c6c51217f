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
import tempfile
import time

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import window_test as win  # noqa: E402

GIF = re.compile(r"^ising-20\d{6}-\d{6}(-\d+)?\.gif$")
PACE = 10  # steps a second: every step a picture, 10 cs apart


def title(env, window):
    return win.run_tool(["xdotool", "getwindowname", window], env).decode().strip()


def wait_title(env, window, want, within=5.0):
    deadline = time.monotonic() + within
    while True:
        got = title(env, window)
        if want(got):
            return got
        if time.monotonic() > deadline:
            win.fail("title %r after %s s" % (got, within))
        time.sleep(0.05)


def frames(path):
    """[(delay in cs, RGB bytes)], a run of equal pictures counted as one."""
    im = Image.open(path)
    out = []
    for k in range(im.n_frames):
        im.seek(k)
        picture = im.convert("RGB").tobytes()
        d = im.info["duration"] // 10
        if out and out[-1][1] == picture:
            out[-1] = (out[-1][0] + d, picture)
        else:
            out.append((d, picture))
    return out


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
    got = frames(os.path.join(workdir, name))
    steps = len(got) - 2  # the menu, each step, the menu after the run
    if steps < 10:
        win.fail("%d steps recorded" % steps)
    for k, (d, _) in enumerate(got[1:-1]):
        if not 5 <= d <= 20:
            win.fail("step %d held %d cs" % (k + 1, d))
    held = sum(d for d, _ in got[1:-1])
    if abs(held - steps * 100 // PACE) > steps * 100 // PACE // 10 + 2:
        win.fail("%d steps held %d cs" % (steps, held))
    # The headless tool's recording of the same keys, seeded from the same clock.
    with tempfile.TemporaryDirectory(prefix="ising-record-h-") as d:
        keys = os.path.join(d, "keys")
        with open(keys, "w") as f:
            f.write("Enter %d*!x !Esc\n" % (steps - 1))
        gif = os.path.join(d, "h.gif")
        subprocess.run([headless, "--clock", str(clock), "--keys", keys, "--record", gif,
                        "--pace", str(PACE)], check=True, timeout=60,
                       stdout=subprocess.DEVNULL)
        want = frames(gif)
    if len(want) != len(got):
        win.fail("%d pictures, the headless tool's %d" % (len(got), len(want)))
    for k, ((dg, g), (dw, w)) in enumerate(zip(got, want)):
        if g != w:
            win.fail("picture %d differs from the headless tool's" % k)
        if 0 < k < len(got) - 1 and dw != 100 // PACE:
            win.fail("the headless tool held step %d %d cs" % (k, dw))
    win.press(env, window, "Escape")
    win.expect_end(program, 0)


def ended_whole(workdir):
    """One whole GIF, every frame decodable, or none; no temporary file."""
    names = os.listdir(workdir)
    if len(names) != 1 or not GIF.match(names[0]):
        win.fail("the folder holds %s" % names)
    im = Image.open(os.path.join(workdir, names[0]))
    for k in range(im.n_frames):
        im.seek(k)
        im.load()
    if im.n_frames < 2:
        win.fail("%d frames kept" % im.n_frames)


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
