#!/usr/bin/env python3
"""The live view and the pace, watched from outside: the pictures a second during a long
run, a paced run's length with every step shown, the title that names the pace, Esc in a
paced run, and an Esc that a run did not read, in the queue or behind it.

Usage: live_test.py SCENARIO ISING FRAME_WATCH [sanitized]
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stress_test as st  # noqa: E402
import window_test as w  # noqa: E402

K_100 = ["space", "k"] + ["Down"] * 9 + ["Return", "Escape"]   # K 1000 -> 100
K_5 = ["space", "k"] + ["Down"] * 10 + ["Return", "Escape"]    # K 1000 -> 5

sanitized = False


def start(ising, options=("--pace", "unlimited"), screen="800x600x24"):
    env = w.start_xvfb(screen)
    program = w.spawn([ising] + list(options), env, cwd=w.make_workdir(),
                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    window = w.find_window(env)
    scale = 2 if screen.startswith("1600x") else 1
    w.wait_for_frame(env, window, size=(640 * scale, 480 * scale), scale=scale)
    return env, program, window


def watch_run(env, window, frame_watch, seconds):
    """Presses Enter and returns the times (s) at which the window showed a new step
    count over the next `seconds`."""
    watch = subprocess.Popen([frame_watch, window, str(seconds)], env=env,
                             stdout=subprocess.PIPE, text=True)
    if watch.stdout.readline().strip() != "ready":
        w.fail("frame_watch did not start")
    st.keys(env, window, ["Return"])
    out = watch.communicate(timeout=seconds + 30)[0].split("\n")
    return [float(line.split()[0]) / 1000 for line in out
            if line and line.split()[0] not in ("ready", "damage")]


def title(env, window):
    return w.run_tool(["xdotool", "getwindowname", window], env).decode().strip()


def title_after_keys(env, window, expected, within=5):
    """The title once it reads `expected`, or as it stands after `within` s: the window
    retitles itself on its own thread, later than the key's events under load."""
    deadline = time.monotonic() + within
    seen = title(env, window)
    while seen != expected and time.monotonic() < deadline:
        time.sleep(0.02)
        seen = title(env, window)
    return seen


def scenario_frames(ising, frame_watch):
    # At scale 2 (the window 1280 x 960), 360 x 360, K = 5000, hot: every step changes
    # the step count, so each new picture of it is a picture shown.
    env, program, window = start(ising, screen="1600x1200x24")
    st.keys(env, window, st.LONG_RUN[:-1])
    # The run takes some 2.5 s at full speed here: watched for less, Esc then stops it.
    watched = 1.5
    times = watch_run(env, window, frame_watch, watched)
    if len(times) < 2:
        w.fail("%d pictures during the run" % len(times))
    rate = (len(times) - 1) / (times[-1] - times[0])
    print("%d pictures in %.2f s: %.1f a second" % (len(times), times[-1] - times[0], rate))
    least = 5 if sanitized else 50  # the sanitizers' steps alone take longer than 20 ms
    if rate < least:
        w.fail("%.1f pictures a second, fewer than %d" % (rate, least))
    if times[-1] > watched - 0.2:  # still running (a quicker machine may have ended it)
        st.keys(env, window, ["Escape"])
        time.sleep(0.5)
    st.keys(env, window, ["Escape"])
    w.expect_end(program, 0)


def scenario_paced_run(ising, frame_watch):
    # 99 steps at 50 a second: 1.98 s, and each step's count on screen.
    env, program, window = start(ising, ["--pace", "50"])
    if title(env, window) != "Model Isinga - 50 krokow/s - F1 pomoc, F2 English":
        w.fail("title %r" % title(env, window))
    st.keys(env, window, K_100)
    time.sleep(0.5)
    times = watch_run(env, window, frame_watch, 8 if sanitized else 3.5)
    if len(times) < 2:
        w.fail("%d pictures during the run" % len(times))
    took = times[-1] - times[0] + 0.02  # and the wait after the last step
    print("%d steps shown, the run took %.3f s" % (len(times), took))
    # The sanitizers slow the steps and the presenting several times over, a step there
    # may take longer than its 20 ms: there the pace is only never to be beaten.
    shown, slowest = (80, 60.0) if sanitized else (99, 2.2)
    if len(times) < shown:
        w.fail("%d steps shown of 99" % len(times))
    if not 1.8 <= took <= slowest:
        w.fail("the run took %.3f s, not 2 s within %d %%" % (took, (slowest - 2) * 50))
    st.keys(env, window, ["Escape"])
    w.expect_end(program, 0)


def scenario_default_pace(ising, frame_watch):
    # Started as a user starts it: a default run (999 steps) at 50 a second, every step's
    # count on screen, still going after 3 s.
    env, program, window = start(ising, options=())
    if title(env, window) != "Model Isinga - 50 krokow/s - F1 pomoc, F2 English":
        w.fail("title %r" % title(env, window))
    time.sleep(0.5)
    seconds = 8 if sanitized else 3
    times = watch_run(env, window, frame_watch, seconds)
    print("%d steps shown in %d s" % (len(times), seconds))
    # Every step shown (the sanitizers slow the steps: there the pace is only never beaten).
    if len(times) < (20 * seconds if sanitized else 40 * seconds):
        w.fail("%d steps shown in %d s at 50 a second" % (len(times), seconds))
    if len(times) > 50 * seconds + 10:
        w.fail("%d steps in %d s: faster than 50 a second" % (len(times), seconds))
    if not w.in_run(w.screenshot(env, window)):
        w.fail("the default run was over within 3 s")
    st.keys(env, window, ["Escape"])
    st.wait_until("the key list after Esc", lambda s: not w.in_run(s), env, window)
    st.keys(env, window, ["Escape"])
    w.expect_end(program, 0)


def scenario_pace_keys(ising, frame_watch):
    env, program, window = start(ising)
    seen = []
    expected = ["Model Isinga - %d krokow/s - F1 pomoc, F2 English" % p
                for p in (1000, 500, 200, 500, 1000)]
    expected += ["Model Isinga - F1 pomoc, F2 English"] * 2
    for key, after in zip(["minus", "minus", "KP_Subtract", "plus", "KP_Add", "plus", "plus"],
                          expected):
        st.keys(env, window, [key])
        seen.append(title_after_keys(env, window, after))
    if seen != expected:
        w.fail("titles %r, expected %r" % (seen, expected))
    # Taken by the window in the editor too: they never reach the program.
    st.keys(env, window, ["space", "minus", "Escape"])
    in_editor = title_after_keys(env, window, "Model Isinga - 1000 krokow/s - F1 pomoc, F2 English")
    if in_editor != "Model Isinga - 1000 krokow/s - F1 pomoc, F2 English":
        w.fail("title %r in the editor" % in_editor)
    w.expect_running(program, 0.3)
    st.keys(env, window, ["Escape"])
    w.expect_end(program, 0)


def scenario_esc_paced(ising, frame_watch):
    # One step a second: Esc is seen at once all the same.
    env, program, window = start(ising, ["--pace", "1"])
    st.keys(env, window, ["Return"])
    st.wait_until("the run notice", w.in_run, env, window)
    time.sleep(1.3)
    pressed = time.monotonic()
    st.keys(env, window, ["Escape"])
    st.wait_until("the key list after Esc", lambda s: not w.in_run(s), env, window)
    took = time.monotonic() - pressed
    print("the run stopped %.3f s after Esc" % took)
    if took > 0.5:
        w.fail("the paced run stopped %.3f s after Esc" % took)
    st.keys(env, window, ["Escape"])
    w.expect_end(program, 0)


def scenario_unread_esc(ising, frame_watch):
    # A run of four steps a second apart; x and Esc come during its last wait: the run
    # reads the x and ends at K, the Esc it did not read goes, the program stays.
    env, program, window = start(ising, ["--pace", "1"])
    st.keys(env, window, K_5)
    st.keys(env, window, ["Return"])
    time.sleep(3.4)
    st.keys(env, window, ["x", "Escape"], delay=80)
    time.sleep(1.5)
    w.expect_running(program, 0.1)
    st.wait_until("the key list", lambda s: not w.in_run(s), env, window)
    st.keys(env, window, ["Escape"])
    w.expect_end(program, 0)


def scenario_late_esc(ising, frame_watch):
    # An Esc a moment after a run ended by itself (K = 5, two steps a second) is still the
    # run's: dropped, the program stays; a deliberate Esc a second later ends it.
    def started():
        env, program, window = start(ising, ["--pace", "2"])
        st.keys(env, window, K_5)
        return env, program, window
    env, program, window = w.late_esc_pressed(
        started, lambda env, window: st.keys(env, window, ["Return"]))
    w.expect_running(program, 1.0)
    st.keys(env, window, ["Escape"])
    w.expect_end(program, 0)


def scenario_typed_ahead_esc(ising, frame_watch):
    # Keys typed while the program is held wait behind its full queue; a run of five steps
    # a second apart reads five of them and ends at K. The Esc among those behind the
    # queue came after the run's Enter, for the run: its end drops it, the program stays.
    env, program, window = start(ising, ["--pace", "1"])
    st.keys(env, window, ["space", "x"] + ["Up"] * 9 + ["Return", "y"] + ["Up"] * 9 +
            ["Return", "k"] + ["Down"] * 10 + ["Return", "Escape"], delay=40)
    os.kill(program.pid, signal.SIGSTOP)
    try:
        st.keys(env, window, ["BackSpace"] * 40 + ["Return"] + ["x"] * 100 + ["Escape"],
                delay=0)
    finally:
        os.kill(program.pid, signal.SIGCONT)
    w.expect_running(program, 6)
    st.keys(env, window, ["Escape"])
    w.expect_end(program, 0)


def main():
    global sanitized
    scenario, ising, frame_watch = sys.argv[1:4]
    sanitized = sys.argv[4:] == ["sanitized"]
    st.scenario_name = scenario
    try:
        globals()["scenario_" + scenario](ising, frame_watch)
    finally:
        w.stop_all()
    print("ok")


if __name__ == "__main__":
    main()
