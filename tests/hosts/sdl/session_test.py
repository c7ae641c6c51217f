#!/usr/bin/env python3
"""A user's session in the real window: change LX and T in the editor, run, switch the
charts, and compare what the window shows with what the headless tool draws for the same
keys. The parts of the screen that do not depend on the random lattice must agree pixel
for pixel.

Usage: session_test.py ISING ISING_HEADLESS OUTDIR
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_test as w  # noqa: E402

# xdotool key names, and the same keys for the headless tool's script.
SESSION = [
    ("space", "Space"),
    ("x", "x"), ("Down", "Down"), ("Down", "Down"), ("Down", "Down"), ("Down", "Down"),
    ("Return", "Enter"),                        # LX 180 -> 100
    ("t", "t"), ("Up", "Up"), ("Up", "Up"), ("Right", "Right"), ("Return", "Enter"),  # T 0.701
    ("k", "k"), ("Down", "Down"), ("Down", "Down"), ("Down", "Down"), ("Down", "Down"),
    ("Down", "Down"), ("Down", "Down"), ("Down", "Down"), ("Down", "Down"),
    ("Return", "Enter"),                        # K 1000 -> 200
    ("Escape", "Esc"),
    ("Return", "Enter"),                        # a run of 199 steps
]
CHARTS = [("w", "w"), ("w", "w"), ("w", "w")]   # correlation X, Y, histogram

# Regions that show no random value: the key list, the parameter rows of the status panel
# (LX, LY, coupling, boundary, T, H, K), the top of the histogram frame and its captions.
REGIONS = [(376, 1, 638, 94), (376, 150, 638, 208), (584, 214, 638, 224),
           (395, 255, 599, 255), (0, 370, 375, 479)]


def ppm_pixels(data):
    parts = data.split(maxsplit=4)
    assert parts[0] == b"P6" and parts[3] == b"255"
    return int(parts[1]), int(parts[2]), parts[4]


def headless_screen(headless, keys, workdir):
    script = os.path.join(workdir, "session.keys")
    with open(script, "w") as f:
        f.write(" ".join(keys) + "\n")
    png = os.path.join(workdir, "headless.png")
    subprocess.run([headless, "--clock", "1", "--keys", script, "--screen", png], check=True,
                   timeout=60)
    ppm = subprocess.run(["convert", png, "ppm:-"], stdout=subprocess.PIPE, check=True).stdout
    return ppm_pixels(ppm), png


def differences(a, b):
    (wa, _, ra), (wb, _, rb) = a, b
    out = []
    for x0, y0, x1, y1 in REGIONS:
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                ia, ib = 3 * (y * wa + x), 3 * (y * wb + x)
                if ra[ia:ia + 3] != rb[ib:ib + 3]:
                    out.append("(%d,%d) window %s headless %s"
                               % (x, y, tuple(ra[ia:ia + 3]), tuple(rb[ib:ib + 3])))
    return out


def main():
    ising, headless, outdir = sys.argv[1:4]
    workdir = w.make_workdir("ising-session-")
    try:
        env, program, window = w.shown_program(ising)
        w.press(env, window, *[k for k, _ in SESSION])
        time.sleep(1.5)  # the run itself takes a few milliseconds
        deadline = time.monotonic() + 30  # and under the sanitizers some seconds
        while w.in_run(w.screenshot(env, window)) and time.monotonic() < deadline:
            time.sleep(0.1)
        w.press(env, window, *[k for k, _ in CHARTS])
        expected, png = headless_screen(headless, [k for _, k in SESSION + CHARTS], workdir)
        deadline = time.monotonic() + 5
        while True:
            shot = w.screenshot(env, window)
            faults = differences(shot, expected)
            if not faults or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        width, height, rgb = shot
        with open(os.path.join(outdir, "session-window.ppm"), "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (width, height) + rgb)
        if faults:
            w.fail("%d pixels differ, first: %s" % (len(faults), "; ".join(faults[:5])))
        w.press(env, window, "Escape")
        w.expect_end(program, 0)
    finally:
        w.stop_all()
    print("ok")


if __name__ == "__main__":
    main()
