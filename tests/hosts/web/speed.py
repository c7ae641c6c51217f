#!/usr/bin/python3
"""A K = 1000 run on 180 x 180 (the defaults, T = 0.6) in headless Chromium, the page's
plain form and its vector form, against the native headless tool with the processor's
vector versions off and on; fastest of several runs each, the sides taken in turn; and the
page's size.

Usage: speed.py ISING_HEADLESS PAGE.html [REPEATS]
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser as br  # noqa: E402

HEADLESS, PAGE = sys.argv[1:3]
REPEATS = int(sys.argv[3]) if len(sys.argv) > 3 else 5


def native_once(script, vector):
    with tempfile.NamedTemporaryFile("w", suffix=".keys") as f:
        f.write(script + "\n")
        f.flush()
        env = dict(os.environ, ISING_VECTOR="1" if vector else "0")
        t = time.perf_counter()
        subprocess.run([HEADLESS, "--clock", "12345", "--keys", f.name], check=True, env=env)
        return time.perf_counter() - t


def native_run(vector):
    """The run alone: the process with the run less the process without it."""
    return native_once("Enter", vector) - native_once("", vector)


def page_run(b, form):
    extra = "&simd=0" if form == "plain" else ""
    b.open("file://" + os.path.abspath(PAGE) + "?clock=12345&pace=unlimited" + extra)
    taken = b.wait_idle()
    shown = b.eval("isingForm()")
    if shown != form:
        raise SystemExit("the page ran its %s form, not the %s one" % (shown, form))
    # Enter made in the page, and the clock read there, so that the protocol's latency
    # stays out of the figure; the end looked for at every turn the program gives the page,
    # by a message to itself: a timer set from a timer waits 4 ms or more, which the figure
    # would count.
    return b.eval("""new Promise(function (done) {
        var t0 = performance.now(), turns = new MessageChannel();
        turns.port1.onmessage = function () {
          if (isingIdle() > %d) done((performance.now() - t0) / 1000);
          else turns.port2.postMessage(0);
        };
        window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter' }));
        turns.port2.postMessage(0); })""" % taken)


def main():
    b = br.Browser()
    sides = [("native, vector versions off", lambda: native_run(False)),
             ("native, vector versions on ", lambda: native_run(True)),
             ("Chromium, the plain form   ", lambda: page_run(b, "plain")),
             ("Chromium, the vector form  ", lambda: page_run(b, "simd"))]
    times = {name: [] for name, _ in sides}
    try:
        for _ in range(REPEATS):
            for name, run in sides:
                times[name].append(run())
    finally:
        b.close()
    best = {k: min(v) for k, v in times.items()}
    vector = best[sides[1][0]]
    print("K = 1000 on 180 x 180, T = 0.6, fastest of %d:" % REPEATS)
    for name, _ in sides:
        print("  %s: %.3f s  (%.2fx the native vector build)" % (name, best[name],
                                                                best[name] / vector))
    print("  model-isinga.html: %d bytes" % os.path.getsize(PAGE))


if __name__ == "__main__":
    main()
