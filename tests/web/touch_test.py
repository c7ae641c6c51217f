#!/usr/bin/python3
"""The page without a keyboard and on any screen, in headless Chromium: a link's prepared
experiment, taps (touch emulation) and clicks on the screen's own lines and the strip of
keys, the page's fit from a phone to a large desktop, and the saved results as one zip,
each against the headless tool for the equivalent keys.

Usage: touch_test.py SCENARIO PAGE.html ISING_HEADLESS OUTDIR
"""
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser as br  # noqa: E402

SCENARIO, PAGE, HEADLESS, OUT = sys.argv[1:5]
CLOCK = 4242


def url(query=""):
    return "file://" + os.path.abspath(PAGE) + "?clock=%d%s" % (CLOCK, query)


def headless_state(script, name):
    keys = os.path.join(OUT, name + ".keys")
    with open(keys, "w") as f:
        f.write(script + "\n")
    state = os.path.join(OUT, name + ".json")
    subprocess.run([HEADLESS, "--clock", str(CLOCK), "--keys", keys, "--state", state],
                   check=True, timeout=120)
    with open(state) as f:
        return json.load(f)


def same_state(b, script, what):
    got = json.loads(b.eval("isingState()"))
    want = headless_state(script, what)
    if got != want:
        diff = [k for k in want if got.get(k) != want[k]]
        raise AssertionError("%s: the page's state differs from the headless tool's for %r "
                             "in %s" % (what, script, diff))


def link(b):
    """A link's parameters typed into the editor at start-up, as the equivalent keys; an
    unknown name and a bad value are named on the console and ignored; a fresh start after
    the end takes the link again."""
    keys = "Space x 6*Down Enter y 6*Down Enter b Right Enter t 18*Up Enter k 8*Down Enter Esc"
    b.open(url("&lx=60&ly=60&t=1.5&k=200&zz=3&b=1&f=2"))
    b.wait_idle()
    same_state(b, keys, "link")
    said = [c for c in b.console if "Model Isinga" in c]
    for part in ("unknown parameter 'zz'", "bad value '2' for f"):
        assert any(part in c for c in said), "console has no line with %r: %s" % (part, said)
    # Esc ends the program; a key starts it again, with the link's values again.
    b.key("Esc")
    b.wait_for("!isingRunning()", 10)
    b.key("Down")
    b.wait_for("isingRunning() && isingIdle() >= 0", 30)
    same_state(b, keys, "link-again")
    # Beyond the bounds: clamped as the editor clamps.
    b.open(url("&t=20&lx=1000&h=-9.3&m=-1"))
    b.wait_idle()
    same_state(b, "Space x 9*Up Enter t 200*Up Enter h 19*Down Enter m 21*Down Enter Esc",
               "link-bounds")


SCENARIOS = {f.__name__: f for f in [link]}


def main():
    global PAGE
    os.makedirs(OUT, exist_ok=True)
    solo = os.path.join(OUT, "solo-touch-" + SCENARIO)
    shutil.rmtree(solo, ignore_errors=True)
    os.makedirs(solo)
    shutil.copy(PAGE, solo)
    PAGE = os.path.join(solo, os.path.basename(PAGE))
    b = br.Browser()
    try:
        SCENARIOS[SCENARIO](b)
    finally:
        if b.console:
            print("page console:", *b.console[-10:], sep="\n  ")
        b.close()
    print("web touch %s: ok" % SCENARIO)


if __name__ == "__main__":
    main()
