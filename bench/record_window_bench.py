#!/usr/bin/env python3
"""The default run (180 x 180, 999 steps from a new configuration, 50 steps a second) in
the window under Xvfb, without and with F9's recording: how long it took, the step counts
the window showed (each a picture presented, counted from outside by frame_watch), and
the recording's size.

Usage: bench/record_window_bench.py BUILD   (after make build; prints one line a case)
"""
import os
import sys
import time

BUILD = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "hosts", "sdl"))
import live_test as live  # noqa: E402
import window_test as w  # noqa: E402


def case(recording):
    env, program, window = live.start(os.path.join(BUILD, "ising"), options=())
    workdir = w.workdirs[-1]
    if recording:
        w.press(env, window, "F9")
        time.sleep(0.3)
    times = live.watch_run(env, window, os.path.join(BUILD, "tests/hosts/sdl/frame_watch"), 23)
    took = times[-1] - times[0] + 0.02
    size = 0
    if recording:
        w.press(env, window, "F9")
        time.sleep(1.0)
        size = sum(os.path.getsize(os.path.join(workdir, n)) for n in os.listdir(workdir)
                   if n.endswith(".gif"))
    print("%s: %d step counts shown in %.2f s (%.1f steps a second shown), GIF %.1f MB"
          % ("recording" if recording else "without", len(times), took,
             (len(times) - 1) / (times[-1] - times[0]), size / 1e6))
    w.press(env, window, "Escape")
    w.expect_end(program, 0)
    w.stop_all()
    del w.children[:], w.workdirs[:]


try:
    for recording in (False, True, False, True):
        case(recording)
finally:
    w.stop_all()
