#!/usr/bin/python3
"""The table of a run's arithmetic (thresholds.cpp) from the native build and from the
browser's build under node: equal line for line, or the first lines that differ shown in
full.

Usage: thresholds_test.py NATIVE_TOOL NODE TOOL.js [N]   (N random sets; the tool's own
number when not given)
"""
import subprocess
import sys

native, node, web = sys.argv[1:4]
extra = sys.argv[4:5]


def table(cmd):
    return subprocess.run(cmd, stdout=subprocess.PIPE, check=True, timeout=7200,
                          text=True).stdout.splitlines()


a, b = table([native] + extra), table([node, web] + extra)
if a != b:
    bad = [i for i, (x, y) in enumerate(zip(a, b)) if x != y]
    full_a, full_b = table([native, "-v"] + extra), table([node, web, "-v"] + extra)
    for i in bad[:3]:
        print("native:", full_a[i])
        print("web:   ", full_b[i])
    sys.exit("%d of %d lines differ (native %d lines, web %d)" % (len(bad), len(a), len(a),
                                                                   len(b)))
print("%d parameter sets: the same factors, thresholds and increments" % (len(a) - 1))
