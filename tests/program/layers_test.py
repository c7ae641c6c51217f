#!/usr/bin/env python3
# The layers run one way: every #include of the programs' code points at its own room or a
# room below it (docs/house.md), and the drawing layer never reads the state.
#
# The calls too, which no include shows: no room's library needs a symbol that a room
# above it defines (nm over the libraries the build made), but for the seam's calls
# (platform/backend.h), which the host a program is linked with fills in.
#
# Usage: layers_test.py SOURCE_ROOT [ROOM=LIBRARY ...]
#   (the rules are checked on a few known cases first)
import os
import re
import subprocess
import sys

# Higher numbers stand above lower ones; a room may include its own files and any room
# with a lower number. screen, measure and engine share a floor.
FLOOR = {"core": 0, "platform": 1, "engine": 2, "measure": 2, "screen": 2, "app": 3,
         "shell": 4, "sweep": 5, "hosts": 5}

# On the shared floor, these sideways arrows are allowed, and no others: the editor's Enter
# refills the border and recomputes the energy, the set-up draws the rigid frame for the
# editor too, and the panels and charts show the measurements.
SIDEWAYS = {("screen", "engine"), ("screen", "measure")}

# Headers that no file of a room may include, whatever the floors say.
FORBIDDEN = {"platform": ["core/state.h"]}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(path):
    top = path.split("/")[0]
    return top if top in FLOOR else None


def faults_of(path, included):
    """What is wrong with `path` including `included` (both from the source root)."""
    room, target = room_of(path), room_of(included)
    if room is None or target is None:
        return []
    if included in FORBIDDEN.get(room, []):
        return ["%s reads %s" % (room, included)]
    if room == target:
        # The back ends and the sweep's own files stay apart.
        if room == "hosts" and path.split("/")[1] != included.split("/")[1]:
            return ["one back end includes another"]
        return []
    if FLOOR[target] < FLOOR[room] or (room, target) in SIDEWAYS:
        return []
    return ["%s includes %s, which is not below it" % (room, target)]


# Declared below, defined by whichever host the program is linked with (the showing
# hosts' keyboard in the shell): the arrows "by link" of docs/house.md.
SEAM = {"detectgraph", "initgraph", "closegraph", "getch", "kbhit", "run_ended",
        "clock_seconds", "console_write", "program_exit"}


def call_faults(needs, defines):
    """needs and defines: room -> set of symbols. The calls that run up a floor."""
    owner = {}
    for room, symbols in defines.items():
        for symbol in symbols:
            owner.setdefault(symbol, []).append(room)
    faults = []
    for room in sorted(needs):
        for symbol in sorted(needs[room]):
            if symbol.split("(")[0] in SEAM:
                continue
            for target in owner.get(symbol, []):
                if target != room and not (FLOOR[target] < FLOOR[room] or
                                           (room, target) in SIDEWAYS):
                    faults.append("%s calls %s, defined in %s, which is not below it"
                                  % (room, symbol, target))
    return faults


def library_symbols(library):
    """The symbols a static library needs from outside and those it defines (strongly)."""
    needed, defined = set(), set()
    out = subprocess.run(["nm", "-C", library], capture_output=True, text=True,
                         check=True).stdout
    for line in out.splitlines():
        m = re.match(r"^\s*(?:[0-9a-fA-F]+)?\s+([A-Za-z])\s+(.+)$", line)
        if not m:
            continue
        kind, name = m.group(1), m.group(2)
        if kind == "U":
            needed.add(name)
        elif kind in "TDBR":
            defined.add(name)
    return needed - defined, defined


def self_test_calls():
    needs = {"platform": {"save_now()", "getch()", "font_glyph(int)"},
             "app": {"font_glyph(int)"}, "screen": {"relaks()", "run_notice()"}}
    defines = {"app": {"save_now()"}, "shell": {"getch()"}, "platform": {"font_glyph(int)"},
               "engine": {"relaks()"}, "screen": {"run_notice()"}}
    want = ["platform calls save_now(), defined in app, which is not below it"]
    got = call_faults(needs, defines)
    if got != want:
        print("call rule wrong: %s, not %s" % (got, want))
    return got == want


def self_test():
    cases = [
        ("engine/relax.cpp", "screen/charts.h", True),
        ("engine/relax.cpp", "platform/geometry.h", False),
        ("core/state.cpp", "engine/relax.h", True),
        ("platform/canvas.cpp", "core/state.h", True),
        ("platform/canvas.cpp", "core/keys.h", False),
        ("screen/editor.cpp", "engine/energy.h", False),
        ("measure/stats.cpp", "screen/charts.h", True),
        ("hosts/sdl/window.cpp", "hosts/headless/headless.h", True),
        ("hosts/sdl/window.cpp", "hosts/sdl/keymap.h", False),
        ("app/program.cpp", "sweep/point.h", True),
        ("sweep/point.cpp", "app/program.h", False),
        ("app/program.cpp", "shell/showing.h", True),
        ("platform/canvas.cpp", "shell/help.h", True),
        ("shell/showing.cpp", "app/save.h", False),
        ("hosts/sdl/window.cpp", "shell/showing.h", False),
        ("shell/showing.cpp", "hosts/sdl/window.h", True),
    ]
    bad = [c for c in cases if bool(faults_of(c[0], c[1])) != c[2]]
    for path, included, want in bad:
        print("rule wrong: %s -> %s should %s" % (path, included, "fail" if want else "pass"))
    return not bad


def main():
    if not self_test() or not self_test_calls():
        sys.exit(1)
    root = sys.argv[1]
    faults = []
    needs, defines = {}, {}
    for pair in sys.argv[2:]:
        room, library = pair.split("=", 1)
        needs[room], defines[room] = library_symbols(library)
    faults += call_faults(needs, defines)
    for room in FLOOR:
        for folder, _, files in os.walk(os.path.join(root, room)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                full = os.path.join(folder, name)
                path = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            for fault in faults_of(path, m.group(1)):
                                faults.append("%s:%d: %s" % (path, number, fault))
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
