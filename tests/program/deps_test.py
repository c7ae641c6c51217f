#!/usr/bin/env python3
# What each make target installs (tools/install-deps.sh --list): make run none of the other
# targets' toolchains, nor anything they pull in; make test everything.
import re
import shutil
import subprocess
import sys

SCRIPT = sys.argv[1]

# The heavy toolchains, each by its packages' names.
WINE = r"wine.*"
MINGW = r".*mingw-w64.*"
EMSCRIPTEN = r"emscripten"
CHROMIUM = r"chromium.*"
LINTIAN = r"lintian"

# A group, and what neither it nor any package it depends on may be.
FORBIDDEN = {
    "run": [WINE, MINGW, EMSCRIPTEN, CHROMIUM, LINTIAN],
    "build": [WINE, MINGW, EMSCRIPTEN, CHROMIUM, LINTIAN],
    "deb": [WINE, MINGW, EMSCRIPTEN, CHROMIUM],
    "web": [WINE, MINGW, CHROMIUM, LINTIAN],
    "windows": [EMSCRIPTEN, CHROMIUM, LINTIAN],
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def listed(*groups):
    r = subprocess.run(["sh", SCRIPT, "--list", *groups], capture_output=True, text=True)
    if r.returncode != 0:
        fail(f"--list {' '.join(groups)}: status {r.returncode}: {r.stderr.strip()}")
        return set()
    return set(r.stdout.split())


def closure(packages):
    """The packages and everything they depend on, installed or not, from apt's lists."""
    r = subprocess.run(
        ["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests",
         "--no-conflicts", "--no-breaks", "--no-replaces", "--no-enhances", *sorted(packages)],
        capture_output=True, text=True)
    if r.returncode != 0:
        fail(f"apt-cache depends: status {r.returncode}: {r.stderr.strip()}")
        return set(packages)
    return {line.strip("<>") for line in r.stdout.splitlines() if line and not line[0].isspace()}


have_apt = shutil.which("apt-cache") is not None
if not have_apt:
    print("no apt-cache: the groups' own lists only, not what they pull in")

for group, patterns in FORBIDDEN.items():
    packages = listed(group)
    if not packages:
        fail(f"{group}: an empty list")
    pulled = closure(packages) if have_apt else packages
    bad = sorted(p for p in pulled if any(re.fullmatch(x, p) for x in patterns))
    if bad:
        fail(f"{group} installs {' '.join(bad)}")
    else:
        print(f"ok {group}: {len(packages)} packages, {len(pulled)} with what they pull in")

everything = listed("test")
for group in FORBIDDEN:
    left_out = listed(group) - everything
    if left_out:
        fail(f"test leaves out {group}'s {' '.join(sorted(left_out))}")
for needed in ("wine", "g++-mingw-w64-x86-64-posix", "emscripten", "chromium", "lintian", "xvfb"):
    if needed not in everything:
        fail(f"test does not install {needed}")

for args in (["--list"], ["--list", "nothing"], ["nothing"]):
    r = subprocess.run(["sh", SCRIPT, *args], capture_output=True, text=True)
    if r.returncode != 2 or r.stdout or not r.stderr.strip():
        fail(f"{' '.join(args)}: status {r.returncode}, expected 2 with one line on stderr")

print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
