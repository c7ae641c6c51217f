#!/usr/bin/env python3
"""F12 in the real window under Xvfb: the files it keeps in the main menu, the editor and a
run, the title it shows for two seconds, and a folder it cannot write.

Usage: save_window_test.py SCENARIO ISING
"""
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "headless"))
import window_test as win  # noqa: E402
from save_files_test import read_png, table  # noqa: E402

ENDINGS = ("-histogram.csv", "-korelacja-x.csv", "-korelacja-y.csv", "-parametry.txt",
           "-seria.csv", ".png")
STEM = re.compile(r"^ising-20\d{6}-\d{6}(-\d+)?$")


def title(env, window):
    return win.run_tool(["xdotool", "getwindowname", window], env).decode().strip()


def wait_title(env, window, want, within=3.0):
    deadline = time.monotonic() + within
    while True:
        got = title(env, window)
        if (want(got) if callable(want) else got == want):
            return got
        if time.monotonic() > deadline:
            win.fail("title %r after %s s" % (got, within))
        time.sleep(0.05)


def save(env, window, workdir, before):
    """F12, and the stem of the set it wrote: the title names it, the six files are there."""
    win.press(env, window, "F12")
    shown = wait_title(env, window, lambda t: t.startswith("zapisano: "))
    stem = shown[len("zapisano: "):]
    if not STEM.match(stem):
        win.fail("saved under %r" % stem)
    names = sorted(set(os.listdir(workdir)) - before)
    if names != sorted(stem + e for e in ENDINGS):
        win.fail("F12 wrote %s" % names)
    return stem, shown


def same_as_window(env, window, png):
    """The saved screen is the picture in the window, pixel for pixel, in its 16 colours."""
    w, h, plte, rows = read_png(png)
    sw, sh, rgb = win.screenshot(env, window)
    if (w, h, sw, sh) != (640, 480, 640, 480) or len(plte) != 48:
        win.fail("sizes %s, palette of %d bytes" % ((w, h, sw, sh), len(plte)))
    for y in range(480):
        line = b"".join(plte[3 * i:3 * i + 3] for i in rows[y])
        if line != rgb[3 * 640 * y:3 * 640 * (y + 1)]:
            win.fail("saved screen differs from the window in row %d" % y)


def parameters(path):
    return dict(line.split(": ", 1) for line in open(path).read().splitlines())


def scenario_menu_editor_run(ising):
    env, program, window = win.shown_program(ising)
    workdir = win.workdirs[-1]
    # The main menu: the files, the title for two seconds, then the title before it.
    stem, shown = save(env, window, workdir, set())
    started = time.monotonic()
    same_as_window(env, window, os.path.join(workdir, stem + ".png"))
    back = wait_title(env, window, "Model Isinga - F1 pomoc, F2 English", within=4)
    held = time.monotonic() - started
    if not 1.5 < held < 3.5:
        win.fail("%r held for %.1f s" % (shown, held))
    p = parameters(os.path.join(workdir, stem + "-parametry.txt"))
    if (p["kroki"], p["LX"], p["K"]) != ("1", "180", "1000"):
        win.fail("parameters %s" % p)

    # The editor: the screen as the editor shows it; F12 did not leave the editor.
    win.press(env, window, "space")
    time.sleep(0.3)
    before = set(os.listdir(workdir))
    stem2, _ = save(env, window, workdir, before)
    same_as_window(env, window, os.path.join(workdir, stem2 + ".png"))
    win.press(env, window, "Escape")

    # A run at 10 steps a second: the files of one moment between two steps.
    win.press(env, window, "minus", "minus", "minus", "minus", "minus", "minus", "minus")
    wait_title(env, window, "Model Isinga - 10 krokow/s - F1 pomoc, F2 English")
    win.press(env, window, "Return")
    time.sleep(1.0)
    before = set(os.listdir(workdir))
    stem3, _ = save(env, window, workdir, before)
    win.expect_running(program, 0.1)
    p = parameters(os.path.join(workdir, stem3 + "-parametry.txt"))
    steps = int(p["kroki"])
    _, series = table(os.path.join(workdir, stem3 + "-seria.csv"))
    _, hist = table(os.path.join(workdir, stem3 + "-histogram.csv"))
    if not 2 <= steps < 1000 or len(series) != steps or sum(int(r[2]) for r in hist) != steps:
        win.fail("a run saved %d steps, %d in the series, %d in the histogram"
                 % (steps, len(series), sum(int(r[2]) for r in hist)))
    wait_title(env, window, "Model Isinga - 10 krokow/s - F1 pomoc, F2 English", within=4)
    win.press(env, window, "Escape")  # stops the run
    win.press(env, window, "Escape")  # ends the program
    out = win.expect_end(program, 0)
    if out:
        win.fail("unexpected output %r" % out)


def as_nobody():
    win.die_with_parent()
    if os.geteuid() == 0:
        os.setgid(65534)
        os.setuid(65534)


def reachable_by_nobody(ising, env):
    """A copy of the program, and of the sanitizer's suppressions it reads, where nobody
    can reach them: the build may sit in a folder only its owner enters (a clone in
    root's home)."""
    if os.geteuid() != 0:
        return ising
    bindir = win.make_workdir("ising-save-bin-")
    os.chmod(bindir, 0o755)

    def copy(path):
        there = os.path.join(bindir, os.path.basename(path))
        shutil.copy(path, there)
        os.chmod(there, 0o755)
        return there

    if "TSAN_OPTIONS" in env:
        env["TSAN_OPTIONS"] = re.sub(r"suppressions=([^:]+)",
                                     lambda m: "suppressions=" + copy(m.group(1)),
                                     env["TSAN_OPTIONS"])
    return copy(ising)


def scenario_read_only(ising):
    env = win.start_xvfb()
    workdir = win.make_workdir("ising-save-ro-")
    os.chmod(workdir, 0o555)
    program = subprocess.Popen([reachable_by_nobody(ising, env), "--pace", "unlimited"], env=env, cwd=workdir,
                               preexec_fn=as_nobody, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    win.children.append(program)
    window = win.find_window(env)
    win.wait_for_frame(env, window)
    win.press(env, window, "F12")
    wait_title(env, window, "nie zapisano: brak prawa zapisu w katalogu")
    wait_title(env, window, "Model Isinga - F1 pomoc, F2 English", within=4)
    win.expect_running(program, 0.2)
    if os.listdir(workdir):
        win.fail("left behind: %s" % os.listdir(workdir))
    win.press(env, window, "Escape")
    win.expect_end(program, 0)


def main():
    scenario, ising = sys.argv[1], sys.argv[2]
    try:
        {"menu_editor_run": scenario_menu_editor_run, "read_only": scenario_read_only}[scenario](ising)
    finally:
        win.stop_all()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
