#!/bin/sh
# The Windows build's tests under wine (make test-windows). The run makes its own wine
# prefix and virtual X server, in a temporary folder that it removes at the end: nothing
# is left in the home folder. Usage: run_tests.sh BUILD_DIR [JOBS]
set -u
build=$1
jobs=${2:-2}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ising-wine.XXXXXX") || exit 1
export WINEPREFIX="$tmp/prefix" HOME="$tmp/home"
# A crash ends the test at once: no debugger waiting on it with a dialog over the display.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
mkdir -p "$HOME"
xvfb=""
cleanup() {
    wineserver -k 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# One server for the whole run, large enough for the window at scale 2.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
i=0
while ! grep -q . "$tmp/display" 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 100 ] && { echo "run_tests.sh: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
export DISPLAY=":$(cat "$tmp/display")"

# The prefix (about 15 s) and wine's lasting services, started here with their output
# elsewhere: started by a test, they would hold its output open after it ended. The
# server stays for the run, so that each test's wine starts in a fraction of a second.
wineserver -p </dev/null >/dev/null 2>&1 &
if ! wine wineboot -i </dev/null >/dev/null 2>&1; then
    echo "run_tests.sh: wineboot failed" >&2
    exit 1
fi
ctest --test-dir "$build" --output-on-failure -j "$jobs" || exit 1
# The unit tests again with the vector versions off, as a processor without AVX2 runs them.
ISING_VECTOR=0 ctest --test-dir "$build" --output-on-failure -j "$jobs" -E '^windows_exe_'
