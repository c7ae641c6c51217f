#!/usr/bin/env python3
# The layers run one way: every #include of the programs' code points at its own room or a
# room below it (docs/house.md), and the drawing layer never reads the state.
#
# Usage: layers_test.py SOURCE_ROOT   (the rule is checked on a few known cases first)
import os
import re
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
    if not self_test():
        sys.exit(1)
    root = sys.argv[1]
    faults = []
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
