#!/bin/bash
# ising-sweep's speed: one point against the same run in ising-headless, and the wall
# time of a 32-point sweep as the jobs go from 1 to the physical cores (at most 8).
#
#   bench/sweep_bench.sh [BUILD_DIR]     (default build-bench)
#
# A point and the headless run are whole processes, start-up included, each run N times
# (default 5) in turn on one processor, the fastest of each compared: a shared machine
# only ever slows a run down. The sweep is run R times (default 3) for each number of jobs,
# the fastest kept.
set -eu
BUILD=${1:-build-bench}
N=${N:-5}
R=${R:-3}
CPU=${CPU:-1}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

seconds() { local s e; s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N); awk "BEGIN { print $e - $s }"; }
calc() { awk "BEGIN { print $1 }"; }
fastest() { awk "BEGIN { t = $1; m = \"$2\"; print (m == \"\" || t < m) ? t : m }"; }

echo "one point against the window's run headless (K = 5000: 4999 steps at T = 1.0, the same lattices), fastest of $N"
printf '%-9s %10s %10s %7s\n' lattice headless sweep ratio
for L in 60 180 360; do
    # The window's way: sizes, T = 0.6 + 8 x 0.05, K = 1000 + 40 x 100, a new configuration
    # (a changed size makes one; at 180 x 180 Backspace does).
    case $L in
    60) keys="x 6*Down Enter y 6*Down Enter" new="Esc Enter" ;;
    180) keys="" new="Esc Backspace Enter" ;;
    360) keys="x 9*Up Enter y 9*Up Enter" new="Esc Enter" ;;
    esac
    # The temperature and the magnetisation the window's new configuration aims at, so that the sweep's point
    # is the same run, flip for flip.
    echo "Space $keys t 8*Up Enter k 40*Up Enter" >"$TMP/keys"
    "$BUILD/ising-headless" --clock 1 --keys "$TMP/keys" --state "$TMP/s.json"
    m=$(sed -n 's/^"m_akt": \(.*\),$/\1/p' "$TMP/s.json")
    t=$(sed -n 's/^"temp": \(.*\),$/\1/p' "$TMP/s.json")
    echo "Space $keys t 8*Up Enter k 40*Up Enter $new" >"$TMP/keys"
    h= s=
    for i in $(seq "$N"); do
        h=$(fastest "$(seconds taskset -c "$CPU" "$BUILD/ising-headless" --clock 1 --keys "$TMP/keys")" "$h")
        s=$(fastest "$(seconds taskset -c "$CPU" "$BUILD/ising-sweep" --size "${L}x${L}" \
            --t "$t" --start-m "$m" --equilibrate 0 --steps 4999 --jobs 1 --clock 1 \
            --csv "$TMP/p.csv")" "$s")
    done
    printf '%-9s %9.3fs %9.3fs %7.3f\n' "${L}x${L}" "$h" "$s" "$(calc "$s / $h")"
done

cores=$(lscpu -p=core,socket | grep -v '^#' | sort -u | wc -l)
max=$((cores < 8 ? cores : 8))
echo
echo "a 32-point sweep (128x128, T = 0.5..2.05, 1000 + 4000 steps a point) on $cores physical cores, fastest of $R"
# Whole points cannot be shared out: 32 equal ones on j jobs take ceil(32 / j) rounds, so
# the efficiency cannot pass 32 / (j ceil(32 / j)) ("bound").
printf '%5s %9s %8s %11s %6s\n' jobs wall speedup efficiency bound
one=
for j in $(seq "$max"); do
    t=
    for i in $(seq "$R"); do
        t=$(fastest "$(seconds "$BUILD/ising-sweep" --size 128x128 --t 0.5:2.05:0.05 \
            --equilibrate 1000 --steps 4000 --jobs "$j" --clock 1 --csv "$TMP/s.csv")" "$t")
    done
    [ -z "$one" ] && one=$t
    printf '%5d %8.2fs %8.2f %11.2f %6.2f\n' "$j" "$t" "$(calc "$one / $t")" \
        "$(calc "$one / $t / $j")" "$(calc "32 / ($j * int((32 + $j - 1) / $j))")"
done
