#!/usr/bin/python3
"""A K = 1000 run on 180 x 180 (the defaults, T = 0.6) in headless Chromium against the
native headless tool with the processor's vector versions off, fastest of several runs
each, the sides taken in turn; and the page's size.

Usage: speed.py ISING_HEADLESS PAGE.html [PAGE_WITH_SIMD.html] [REPEATS]
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser as br  # noqa: E402

HEADLESS, PAGE = sys.argv[1:3]
SIMD = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] != "-" else None
REPEATS = int(sys.argv[4]) if len(sys.argv) > 4 else 5


def native_once(script):
    with tempfile.NamedTemporaryFile("w", suffix=".keys") as f:
        f.write(script + "\n")
        f.flush()
        env = dict(os.environ, ISING_VECTOR="0")
        t = time.perf_counter()
        subprocess.run([HEADLESS, "--clock", "12345", "--keys", f.name], check=True, env=env)
        return time.perf_counter() - t


def native_run():
    """The run alone: the process with the run less the process without it."""
    return native_once("Enter") - native_once("")


def page_run(b, page):
    b.open("file://" + os.path.abspath(page) + "?clock=12345&pace=unlimited")
    taken = b.wait_idle()
    # Enter made in the page, and the clock read there, so that the protocol's latency
    # stays out of the figure.
    return b.eval("""new Promise(function (done) {
        var t0 = performance.now();
        window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter' }));
        (function look() {
          if (isingIdle() > %d) done((performance.now() - t0) / 1000);
          else setTimeout(look, 0);
        })(); })""" % taken)


def main():
    b = br.Browser()
    try:
        times = {"native": [], "page": [], "plain": []}
        for _ in range(REPEATS):
            times["native"].append(native_run())
            times["page"].append(page_run(b, PAGE))
            if SIMD:
                times["plain"].append(page_run(b, SIMD))
    finally:
        b.close()
    best = {k: min(v) for k, v in times.items() if v}
    print("K = 1000 on 180 x 180, T = 0.6, fastest of %d:" % REPEATS)
    print("  native, vector versions off: %.3f s" % best["native"])
    print("  Chromium, the page:          %.3f s  (%.2fx native)" %
          (best["page"], best["page"] / best["native"]))
    if SIMD:
        print("  Chromium, with -msimd128:    %.3f s  (%.2fx native)" %
              (best["plain"], best["plain"] / best["native"]))
    print("  model-isinga.html: %d bytes" % os.path.getsize(PAGE))


if __name__ == "__main__":
    main()
