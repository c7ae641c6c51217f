"""Test helper: a showing back end's recording (F9) of a run, decoded by Pillow, against
the headless tool's recording of the same keys from the same clock.

The recording is of the main menu, each step of a run that Esc stopped, and the menu
after it, at a pace slow enough that every step is a picture of its own."""
import os
import subprocess
import tempfile

from PIL import Image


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


def headless_frames(headless, clock, steps, pace):
    """The headless tool's recording of a run of `steps` steps that Esc stops."""
    with tempfile.TemporaryDirectory(prefix="ising-record-h-") as d:
        keys = os.path.join(d, "keys")
        with open(keys, "w") as f:
            f.write("Enter %d*!x !Esc\n" % (steps - 1))
        gif = os.path.join(d, "h.gif")
        subprocess.run([headless, "--clock", str(clock), "--keys", keys, "--record", gif,
                        "--pace", str(pace)], check=True, timeout=60,
                       stdout=subprocess.DEVNULL)
        return frames(gif)


def run_faults(path, headless, clock, pace, least_steps=10):
    """What is wrong with the recording of a run at `pace`, empty when nothing: its pictures
    the headless tool's, in order, with hardly one missing; the steps held 1/pace s in the
    middle and together within a tenth of their time."""
    got = frames(path)
    steps = len(got) - 2  # the menu, each step, the menu after the run
    if steps < least_steps:
        return ["%d steps recorded" % steps]
    faults = []
    step_cs = 100 // pace
    # A step late on a loaded machine is followed by a sooner one (the pace keeps its
    # schedule): the steps' middle delay and their sum are the pace's.
    delays = sorted(d for d, _ in got[1:-1])
    if abs(delays[len(delays) // 2] - step_cs) > 1:
        faults.append("the steps held %s cs" % delays)
    held = sum(d for d, _ in got[1:-1])
    if abs(held - steps * step_cs) > steps * step_cs // 10 + 2:
        faults.append("%d steps held %d cs" % (steps, held))
    # A picture may be missing where two came less than 2 cs apart (a late step and the
    # next, on a loaded machine: the recorder keeps the later, as a display at 50 Hz
    # would show only it): the run then had more steps than pictures.
    for n in range(steps, steps + 6):
        want = headless_frames(headless, clock, n, pace)
        if want[-1][1] == got[-1][1]:
            break
    else:
        return faults + ["no run of %d..%d steps ends on the last picture" % (steps, n)]
    for k, (dw, _) in enumerate(want[1:-1]):
        if dw != step_cs:
            faults.append("the headless tool held step %d %d cs" % (k + 1, dw))
    at = 0
    for k, (_, g) in enumerate(got):
        while at < len(want) and want[at][1] != g:
            at += 1
        if at == len(want):
            return faults + ["picture %d is none of the headless tool's, in order" % k]
        at += 1
    if len(want) - len(got) > 1 + len(want) // 20:
        faults.append("%d of the headless tool's %d pictures missing"
                      % (len(want) - len(got), len(want)))
    return faults


def whole_faults(path):
    """A GIF that every frame of decodes, of two frames at least: empty when it is."""
    im = Image.open(path)
    for k in range(im.n_frames):
        im.seek(k)
        im.load()
    return [] if im.n_frames >= 2 else ["%d frames kept" % im.n_frames]
