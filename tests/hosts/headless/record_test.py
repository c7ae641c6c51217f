#!/usr/bin/env python3
"""ising-headless --record as a process: the recording decoded by Pillow against the
tool's own --screen of the same script cut at the same point.

Usage: record_test.py ISING_HEADLESS
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

HEADLESS = sys.argv[1]
CLOCK = "4242"
WAIT, STEP = 100, 2  # centiseconds: a key the program waits for, a step at 50 a second
# The right-hand panels: a run shows its notice there, the menu after it the key list.
PANELS = (376, 0, 639, 239)
MENU = (376, 0, 639, 95)  # the notice's part, the same at every step
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


def run(folder, script, *args):
    keys = os.path.join(folder, "keys")
    with open(keys, "w") as f:
        f.write(script)
    return subprocess.run([HEADLESS, "--clock", CLOCK, "--keys", keys, *args],
                          capture_output=True, text=True, timeout=120)


def frames(path):
    """[(start in cs, delay in cs, picture)] and the loop count."""
    im = Image.open(path)
    out, t = [], 0
    for k in range(im.n_frames):
        im.seek(k)
        d = im.info["duration"] // 10
        out.append((t, d, im.convert("RGB")))
        t += d
    return out, im.info.get("loop")


def at(timeline, t):
    return [f for f in timeline if f[0] <= t][-1][2]


def screen(folder, script):
    png = os.path.join(folder, "cut.png")
    r = run(folder, script, "--screen", png)
    assert r.returncode == 0, r.stderr
    return Image.open(png).convert("RGB")


def masked(picture):
    p = picture.copy()
    p.paste((1, 2, 3), PANELS)
    return p


def points(tokens):
    """The script's cuts: (prefix, time in cs, steps since the wait) for each key wait and
    each step of a run. A run is Enter followed by N typed-ahead keys: N steps."""
    out, t = [], 0
    for i, tok in enumerate(tokens):
        if tok.startswith("!"):
            continue
        out.append((" ".join(tokens[:i]), t, 0))
        t += WAIT
        if tok == "Enter":
            n = 0
            while i + 1 + n < len(tokens) and tokens[i + 1 + n].startswith("!"):
                n += 1
            for k in range(1, n + 1):
                out.append((" ".join(tokens[:i + 1]) + " " + " ".join(tokens[i + 1:i + k]) +
                            " !Esc", t, k))
                t += STEP
    out.append((" ".join(tokens), t, 0))
    return out, t + WAIT


def whole_session(folder):
    tokens = "Enter !x !x !x !Esc w Enter !x !x !x !x !x !Esc w".split()
    gif = os.path.join(folder, "whole.gif")
    r = run(folder, " ".join(tokens), "--record", gif)
    check(r.returncode == 0 and r.stdout == "recorded: %s\n" % gif, "whole: %r" % (r,))
    timeline, loop = frames(gif)
    cuts, end = points(tokens)
    check(loop == 0, "whole: loop %r" % loop)
    check(timeline[-1][0] + timeline[-1][1] == end, "whole: lasts %d cs, not %d" %
          (timeline[-1][0] + timeline[-1][1], end))
    starts = {f[0] for f in timeline}
    first_notice = None
    for prefix, t, step in cuts:
        check(t in starts, "whole: no frame starts at %d cs (%r)" % (t, prefix))
        got, want = at(timeline, t), screen(folder, prefix)
        if step == 0:
            check(got.tobytes() == want.tobytes(), "whole: the wait at %d cs (%r)" % (t, prefix))
            continue
        # A step's screen is the cut's but for the panels, which show the run's notice.
        check(masked(got).tobytes() == masked(want).tobytes(),
              "whole: step %d at %d cs (%r)" % (step, t, prefix))
        notice = got.crop(MENU).tobytes()
        first_notice = first_notice or notice
        check(notice == first_notice and notice != want.crop(MENU).tobytes(),
              "whole: the notice at step %d" % step)


def spans(folder):
    # Two spans: the menu and a run of 4 steps to the menu after it; a run of 3 steps.
    script = "Rec Enter !x !x !x !Esc Rec w Enter Rec !x !x !Esc Rec w"
    gif = os.path.join(folder, "span.gif")
    with open(gif, "w") as f:
        f.write("taken")
    r = run(folder, script, "--record", gif)
    second = os.path.join(folder, "span-2.gif")
    third = os.path.join(folder, "span-3.gif")
    check(r.returncode == 0 and r.stdout == "recorded: %s\nrecorded: %s\n" % (second, third),
          "spans: %r" % (r,))
    check(open(gif).read() == "taken", "spans: a taken name was written over")
    one, _ = frames(second)
    two, _ = frames(third)
    check([f[1] for f in one] == [WAIT, STEP, STEP, STEP, STEP, WAIT],
          "spans: the first's delays %r" % [f[1] for f in one])
    check([f[1] for f in two] == [STEP, STEP, STEP, WAIT],
          "spans: the second's delays %r" % [f[1] for f in two])
    check(one[-1][2].tobytes() == screen(folder, "Enter !x !x !x !Esc").tobytes(),
          "spans: the first does not end on the menu after its run")
    check(two[-1][2].tobytes() == screen(folder, "Enter !x !x !x !Esc w Enter !x !x !Esc")
          .tobytes(), "spans: the second does not end on the menu after its run")
    check(sorted(os.listdir(folder)) == ["cut.png", "keys", "span-2.gif", "span-3.gif",
                                         "span.gif"], "spans: left %r" % os.listdir(folder))


def pace(folder):
    gif = os.path.join(folder, "slow.gif")
    r = run(folder, "Enter !x !x !Esc", "--record", gif, "--pace", "20")
    check(r.returncode == 0, "pace: %r" % (r,))
    check([f[1] for f in frames(gif)[0]] == [WAIT, 5, 5, 5, WAIT], "pace 20: %r" %
          [f[1] for f in frames(gif)[0]])


def refusals(folder):
    cases = [
        (["--record", os.path.join(folder, "none", "x.gif")], "cannot write"),
        (["--record", folder], "cannot write"),
        (["--record", ""], "needs a file name"),
        (["--record", os.path.join(folder, "x.gif"), "--pace", "unlimited"], "bad pace"),
        (["--record", os.path.join(folder, "x.gif"), "--pace", "7"], "bad pace"),
    ]
    for args, words in cases:
        r = run(folder, "Enter !Esc", *args)
        lines = r.stderr.splitlines()
        check(r.returncode == 2 and len(lines) == 1 and words in lines[0] and r.stdout == "",
              "refusal %r: %r" % (args, r))
    check(sorted(os.listdir(folder)) == ["keys"], "refusals left %r" % os.listdir(folder))


for case in (whole_session, spans, pace, refusals):
    with tempfile.TemporaryDirectory() as d:
        case(d)
for f in failures:
    print("FAIL:", f)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
