#!/usr/bin/env python3
"""The window's help (F1) and its other language (F2), watched from outside: the title
that names both, the help over the picture with the program going on under it, any key
taking it down without reaching the program, and the screen redrawn in the other
language at once, the same as the headless tool draws it in that language.

Usage: languages_test.py SCENARIO ISING HEADLESS
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stress_test as st  # noqa: E402
import window_test as w  # noqa: E402

HELP_BOX = (104, 86, 535, 417)    # shell/help.h
MENU_PANEL = (376, 1, 638, 94)
LABELS = (376, 96, 638, 239)      # the status panel, its values aside
STEP_FIELD = (526, 214, 571, 224)  # outside the help's box
PL_TITLE = "Model Isinga - 50 krokow/s - F1 pomoc, F2 English"
EN_TITLE = "Ising Model - 50 steps/s - F1 help, F2 polski"


def title(env, window):
    return w.run_tool(["xdotool", "getwindowname", window], env).decode().strip()


def wait_title(env, window, want, within=5.0):
    deadline = time.monotonic() + within
    got = title(env, window)
    while got != want and time.monotonic() < deadline:
        time.sleep(0.05)
        got = title(env, window)
    if got != want:
        w.fail("title %r, not %r" % (got, want))


def region(shot, box):
    width, _, rgb = shot
    x0, y0, x1, y1 = box
    return b"".join(rgb[3 * (y * width + x0):3 * (y * width + x1 + 1)] for y in range(y0, y1 + 1))


def help_up(shot):
    width, _, rgb = shot
    x0, y0, x1, y1 = HELP_BOX

    def px(x, y):
        return tuple(rgb[3 * (y * width + x):3 * (y * width + x) + 3])
    return all(px(x, y) == w.WHITE for x, y in ((x0, y0), (x1, y1), (x0 + 2, y0 + 2),
                                               (x0 + 50, y1))) and px(x0 + 1, y0 + 1) == w.BLACK


def wait_for(what, test, env, window, within=5.0):
    return st.wait_until(what, test, env, window, within)


def headless_shot(headless, keys, lang):
    workdir = w.make_workdir("ising-lang-")
    script = os.path.join(workdir, "k.keys")
    with open(script, "w") as f:
        f.write(keys + "\n")
    png = os.path.join(workdir, "h.png")
    subprocess.run([headless, "--clock", "1", "--lang", lang, "--keys", script, "--screen", png],
                   check=True, timeout=60)
    ppm = subprocess.run(["convert", png, "ppm:-"], stdout=subprocess.PIPE, check=True).stdout
    parts = ppm.split(maxsplit=4)
    return int(parts[1]), int(parts[2]), parts[4]


def start(ising, options=()):
    env = w.start_xvfb()
    program = w.spawn([ising] + list(options), env, cwd=w.make_workdir(),
                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    window = w.find_window(env)
    w.wait_for_frame(env, window)
    return env, program, window


def scenario_help(ising, headless):
    env, program, window = start(ising)
    wait_title(env, window, PL_TITLE)
    time.sleep(0.3)
    before = w.screenshot(env, window)
    w.press(env, window, "F1")
    shot = wait_for("the help", help_up, env, window)
    if w.box_cut(shot, HELP_BOX) != w.box_cut(before, HELP_BOX):
        w.fail("the help changed the picture outside its box")
    # Any key takes it down and goes no further: "w" would have drawn the next chart.
    w.press(env, window, "w")
    after = wait_for("the help gone", lambda s: not help_up(s), env, window)
    time.sleep(0.5)
    after = w.screenshot(env, window)
    if after[2] != before[2]:
        w.fail("the screen after the help is not the one before it: a key reached the program")

    # Over a run, which goes on under it.
    w.press(env, window, "Return")
    wait_for("the run notice", w.in_run, env, window)
    w.press(env, window, "F1")
    first = wait_for("the help over the run", help_up, env, window)
    time.sleep(1.0)
    later = w.screenshot(env, window)
    if not help_up(later) or region(later, STEP_FIELD) == region(first, STEP_FIELD):
        w.fail("the run did not go on under the help")
    w.press(env, window, "Escape")  # takes the help down only
    wait_for("the help gone", lambda s: not help_up(s), env, window)
    if not w.in_run(w.screenshot(env, window)):
        w.fail("the Esc that took the help down stopped the run")
    w.press(env, window, "Escape")
    wait_for("the key list after Esc", lambda s: not w.in_run(s), env, window, within=10)
    w.press(env, window, "Escape")
    w.expect_end(program, 0)


def scenario_language(ising, headless):
    env, program, window = start(ising, ["--pace", "unlimited"])
    polish = headless_shot(headless, "", "pl")
    english = headless_shot(headless, "", "en")
    same = lambda box, want: lambda s: region(s, box) == region(want, box)  # noqa: E731
    wait_for("the Polish menu", same(MENU_PANEL, polish), env, window)
    w.press(env, window, "F2")
    wait_title(env, window, "Ising Model - F1 help, F2 polski")
    wait_for("the English menu", same(MENU_PANEL, english), env, window)
    shot = w.screenshot(env, window)
    if region(shot, (376, 175, 638, 224)) != region(english, (376, 175, 638, 224)):
        w.fail("the status panel's labels are not the English ones")
    # The help in the language shown.
    w.press(env, window, "F1")
    english_help = wait_for("the help", help_up, env, window)
    w.press(env, window, "space")
    wait_for("the help gone", lambda s: not help_up(s), env, window)

    # In the editor, the list follows the language both ways.
    editor_en = headless_shot(headless, "Space", "en")
    editor_pl = headless_shot(headless, "Space", "pl")
    w.press(env, window, "space")
    wait_for("the English editor", same(MENU_PANEL, editor_en), env, window)
    w.press(env, window, "F2")
    wait_title(env, window, "Model Isinga - F1 pomoc, F2 English")
    wait_for("the Polish editor", same(MENU_PANEL, editor_pl), env, window)
    w.press(env, window, "F1")
    polish_help = wait_for("the help", help_up, env, window)
    if region(polish_help, HELP_BOX) == region(english_help, HELP_BOX):
        w.fail("the help did not change its language")
    w.press(env, window, "F1")
    wait_for("the help gone", lambda s: not help_up(s), env, window)
    w.press(env, window, "Escape")
    w.press(env, window, "Escape")
    w.expect_end(program, 0)


def scenario_lang_option(ising, headless):
    env, program, window = start(ising, ["--lang", "en"])
    wait_title(env, window, EN_TITLE)
    english = headless_shot(headless, "", "en")
    wait_for("the English menu", lambda s: region(s, MENU_PANEL) == region(english, MENU_PANEL),
             env, window)
    w.press(env, window, "Escape")
    w.expect_end(program, 0)


# The locale's variables (over the tests' LANG=C), the options, the language shown.
LOCALES = [
    ({"LANG": "en_US.UTF-8"}, [], "en"),
    ({"LANG": "en_GB.UTF-8"}, [], "en"),
    ({"LANG": "C"}, [], "pl"),
    ({"LANG": "pl_PL.UTF-8"}, [], "pl"),
    ({"LANG": None}, [], "pl"),
    ({"LANG": "POSIX"}, [], "pl"),
    ({"LANG": "en_US.UTF-8", "LC_ALL": "pl_PL.UTF-8"}, [], "pl"),
    ({"LANG": "pl_PL.UTF-8", "LC_ALL": "en_US.UTF-8"}, [], "en"),
    ({"LANG": "C", "LC_MESSAGES": "en_US.UTF-8"}, [], "en"),
    ({"LANG": "en_US.UTF-8", "LC_MESSAGES": "pl_PL.UTF-8"}, [], "pl"),
    ({"LANG": "en_US.UTF-8", "LC_ALL": ""}, [], "en"),
    ({"LANG": "en_US.UTF-8"}, ["--lang", "pl"], "pl"),
    ({"LANG": "pl_PL.UTF-8"}, ["--lang", "en"], "en"),
]


def scenario_locale(ising, headless):
    """The window opens in the locale's language for messages (LC_ALL, LC_MESSAGES, LANG,
    the first set): Polish for Polish and where none is named, English for any other;
    --lang over it. Told by the title and the menu, as the headless tool draws it."""
    env = w.start_xvfb()
    menus = {lang: headless_shot(headless, "", lang) for lang in ("pl", "en")}
    titles = {"pl": PL_TITLE, "en": EN_TITLE}
    for variables, options, lang in LOCALES:
        case = "%s %s" % (" ".join("%s=%s" % kv for kv in sorted(variables.items())),
                          " ".join(options))
        print("case:", case)
        run_env = dict(env)
        for name, value in variables.items():
            if value is None:
                run_env.pop(name, None)
            else:
                run_env[name] = value
        program = w.spawn([ising] + options, run_env, cwd=w.make_workdir(),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        window = w.find_window(env)
        w.wait_for_frame(env, window)
        wait_title(env, window, titles[lang])
        wait_for("%s: the %s menu" % (case, lang),
                 lambda s: region(s, MENU_PANEL) == region(menus[lang], MENU_PANEL), env, window)
        w.press(env, window, "Escape")
        w.expect_end(program, 0)


def main():
    scenario, ising, headless = sys.argv[1:4]
    st.scenario_name = "languages_" + scenario
    try:
        globals()["scenario_" + scenario](ising, headless)
    finally:
        w.stop_all()
    print("ok")


if __name__ == "__main__":
    main()
