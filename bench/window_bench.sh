#!/bin/bash
# A K = 5000 run at 360 x 360 in the window (under Xvfb, keys sent by xdotool) against the
# same run in ising-headless: presenting must not hold the simulation up; and the pictures
# a second the window showed during the run.
#
#   bench/window_bench.sh [BUILD_DIR]     (default build-bench; needs Xvfb and xdotool)
#
# The window's run is timed from the Enter key until the process stops using the CPU
# (it then waits for the next key), read from /proc every 10 ms; the headless one is the
# whole process, less the same process without the run (start-up and the editor). Each
# side runs N times (default 5; the window's runs one after the other in one window), the
# two in turn, not pinned to a processor, as a user runs them; the fastest of each is
# compared: a shared machine only ever slows a run down. The pictures are counted from
# outside by FRAME_WATCH (default build/tests/hosts/sdl/frame_watch, built with the tests),
# by the step counts they show. SCREEN=1600x1200x24 opens the window at scale 2; EDIT sets
# the case (editor keys in the key script's names, default LX = LY = 360, K = 5000). Each
# window run starts from a new random lattice (Backspace), as each headless one does.
set -eu
BUILD=${1:-build-bench}
N=${N:-5}
SCREEN=${SCREEN:-1280x1024x24}
FRAME_WATCH=${FRAME_WATCH:-build/tests/hosts/sdl/frame_watch}
TMP=$(mktemp -d)
trap 'kill $ISING $XVFB 2>/dev/null || true; rm -rf "$TMP"' EXIT
ISING=
XVFB=

# Hot (T = 4.6), so that a run's time does not hang on the random lattice it starts from.
EDIT=${EDIT:-Space x 9*Up Enter y 9*Up Enter k 40*Up Enter t 40*Up Enter Esc}
echo "$EDIT" >"$TMP/setup"
echo "$EDIT Enter" >"$TMP/keys"
# The same keys for xdotool.
xkeys=$(for t in $EDIT; do
    n=1
    case $t in *\**) n=${t%%\**}; t=${t#*\*} ;; esac
    case $t in Space) t=space ;; Enter) t=Return ;; Esc) t=Escape ;; esac
    for i in $(seq "$n"); do echo "$t"; done
done)

# The shorter of a time and the fastest so far (none yet when empty).
fastest() { awk "BEGIN { t = $1; m = \"$2\"; print (m == \"\" || t < m) ? t : m }"; }

Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp 3>"$TMP/display" 2>/dev/null &
XVFB=$!
while [ ! -s "$TMP/display" ]; do sleep 0.05; done
export DISPLAY=:$(cat "$TMP/display")
"$BUILD/ising" --pace unlimited &  # the window against headless at its fastest
ISING=$!
win=$(xdotool search --sync --onlyvisible --name "Model Isinga" | head -n 1)
sleep 0.5
cpu() { awk '{print $14 + $15}' "/proc/$ISING/stat"; }
# shellcheck disable=SC2086
xdotool key --window "$win" $xkeys
sleep 0.5

# One process headless, with the run or without.
headless_process() {
    local start end
    start=$(date +%s.%N)
    "$BUILD/ising-headless" --clock 1 --keys "$1"
    end=$(date +%s.%N)
    echo "$end - $start"
}

# One run in the window: from Enter until the process has not used the CPU for 0.5 s.
# The pictures shown meanwhile go to $TMP/frames.
window_run() {
    local last start stamp idle now watch=
    if [ -x "$FRAME_WATCH" ]; then
        "$FRAME_WATCH" "$win" 30 >"$TMP/frames" &
        watch=$!
        while ! grep -q ready "$TMP/frames" 2>/dev/null; do sleep 0.01; done
    fi
    xdotool key --window "$win" BackSpace
    sleep 0.3
    last=$(cpu)
    start=$(date +%s.%N)
    xdotool key --window "$win" Return
    stamp=$start
    idle=0
    while [ $idle -lt 50 ]; do
        sleep 0.01
        now=$(cpu)
        if [ "$now" != "$last" ]; then
            last=$now
            stamp=$(date +%s.%N)
            idle=0
        else
            idle=$((idle + 1))
        fi
    done
    [ -n "$watch" ] && kill "$watch" 2>/dev/null && wait "$watch" 2>/dev/null || true
    echo "$stamp - $start"
}

# Pictures a second over the run: new step counts seen, from the first to the last.
frames_per_second() {
    awk '$1 != "ready" && $1 != "damage" { if (n == 0) first = $1; last = $1; n++ }
         END { if (n > 1) printf "%.0f", (n - 1) * 1000 / (last - first); else print "?" }' \
        "$TMP/frames"
}

# The two in turn, so that a slow spell of the machine falls on both alike.
headless=
setup=
window=
fps=
for r in $(seq "$N"); do
    headless=$(fastest "$(headless_process "$TMP/keys")" "$headless")
    setup=$(fastest "$(headless_process "$TMP/setup")" "$setup")
    window=$(fastest "$(window_run)" "$window")
    [ -s "$TMP/frames" ] && fps="$fps $(frames_per_second)"
done
headless=$(awk "BEGIN { print $headless - $setup }")
printf 'fastest of %d: headless %.3f s, window %.3f s, window/headless %.3f\n' "$N" \
    "$headless" "$window" \
    "$(awk "BEGIN { print $window / $headless }")"
[ -n "$fps" ] && echo "pictures a second in the window's runs:$fps"
