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


def saved_set(env, window, workdir):
    """F12 in the window: the six files it wrote, by ending."""
    before = set(os.listdir(workdir))
    win.press(env, window, "F12")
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
    args = ["--lx", "60", "--ly=60", "--b", "1", "--f=-1", "--t", "1.5", "--h", "0.37",
            "--k=200", "--t=20", "--lx=1000"]
    program = win.spawn([ising] + args, env, cwd=workdir, stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE)
    window = win.find_window(env)
    win.wait_for_frame(env, window)
    settle()
    files = saved_set(env, window, workdir)
    # The later --t and --lx win; both beyond a bound, clamped as the editor clamps.
    compare(files, headless, "Space x 9*Up Enter y 6*Down Enter b Right Enter f Left Enter "
            "t 200*Up Enter h 37*Right Enter k 8*Down Enter Esc")
    win.press(env, window, "Escape")
    win.expect_end(program, 0)


def main():
    scenario, ising, headless = sys.argv[1:4]
    try:
        {"options": scenario_options}[scenario](ising, headless)
    finally:
        win.stop_all()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
