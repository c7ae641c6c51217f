#!/bin/bash
# ising-sweep's speed: one point against the same run in ising-headless, the wall time of a
# 32-point sweep as the jobs go from 1 to the physical cores (at most 8), the attempts a
# second of small lattices, the Wolff update's spin flips a second, and the
# autocorrelation times of both algorithms at Tc for L = 16..128 with what they make of
# independent samples a second.
#
#   bench/sweep_bench.sh [BUILD_DIR]     (default build-bench)
#   BEFORE=OTHER/ising-sweep bench/sweep_bench.sh ...   the attempts a second of both, in turn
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

# With BEFORE=PATH (another build's ising-sweep) both are run in turn, N times each, so
# that a neighbour's load falls on both alike, and their tables compared.
echo
sweeps=("$BUILD/ising-sweep")
runs=$R
if [ -n "${BEFORE:-}" ]; then
    sweeps=("$BEFORE" "$BUILD/ising-sweep")
    runs=$N
fi
echo "Metropolis attempts a second by lattice size (T = 1.2, 2e7 attempts, one job, fastest of $runs)"
if [ -n "${BEFORE:-}" ]; then
    printf '%-9s %14s %14s\n' lattice 'before, M/s' 'after, M/s'
else
    printf '%-9s %14s\n' lattice 'M attempts/s'
fi
for L in 4 16 32 64 128; do
    steps=$((20000000 / (L * L)))
    t=()
    for i in $(seq "$runs"); do
        for b in "${!sweeps[@]}"; do
            t[b]=$(fastest "$(seconds taskset -c "$CPU" "${sweeps[b]}" --size "${L}x${L}" --t 1.2 \
                --equilibrate 0 --steps "$steps" --jobs 1 --clock 1 --csv "$TMP/a$b.csv")" "${t[b]:-}")
        done
    done
    if [ -n "${BEFORE:-}" ] && ! cmp -s "$TMP/a0.csv" "$TMP/a1.csv"; then
        echo "${L}x${L}: the two builds' tables differ" >&2
    fi
    printf '%-9s' "${L}x${L}"
    for b in "${!sweeps[@]}"; do
        printf ' %14.1f' "$(calc "$steps * $L * $L / ${t[b]} / 1e6")"
    done
    echo
done

echo
echo "Wolff at T = 1.0: spin flips a second (a step flips L x L spins on average; one job, fastest of $R)"
printf '%-9s %14s\n' lattice 'M flips/s'
for L in 16 64 128 256; do
    steps=$((50000000 / (L * L)))
    t=
    for i in $(seq "$R"); do
        t=$(fastest "$(seconds taskset -c "$CPU" "$BUILD/ising-sweep" --size "${L}x${L}" --t 1 \
            --algorithm wolff --equilibrate 0 --steps "$steps" --jobs 1 --clock 1 \
            --csv "$TMP/w.csv")" "$t")
    done
    printf '%-9s %14.1f\n' "${L}x${L}" "$(calc "$steps * $L * $L / $t / 1e6")"
done

# At the exact Tc in the engine's units (2.2691853 / 2.269), each run long against its
# own tau; all runs at once, one job each.
echo
echo "autocorrelation times at Tc (in steps) and independent samples a second, all runs at once"
TC=1.0000816
run_tc() {  # algorithm L steps
    local s e
    s=$(date +%s.%N)
    "$BUILD/ising-sweep" --size "$2x$2" --t $TC --algorithm "$1" --equilibrate $(($3 / 10)) \
        --steps "$3" --jobs 1 --clock 5 --csv "$TMP/tc-$1-$2.csv" 2>/dev/null
    e=$(date +%s.%N)
    awk "BEGIN { print ($e - $s) / ($3 * 1.1) }" >"$TMP/tc-$1-$2.time"
}
for L in 16 32 64 128; do
    run_tc metropolis $L $((L * L * 30)) &
    run_tc wolff $L 100000 &
done
wait
printf '%-9s %-10s %9s %9s %9s %10s %14s %8s\n' lattice algorithm 'tau|M|' tauE tauChi 'us/step' 'indep./s' ratio
for L in 16 32 64 128; do
    metro=
    for a in metropolis wolff; do
        read -r am e chi < <(python3 - "$TMP/tc-$a-$L.csv" <<'PY'
import csv, sys
r = next(csv.DictReader(open(sys.argv[1])))
print(r["absM_tau"], r["E_tau"], r["chi_tau"])
PY
)
        step=$(cat "$TMP/tc-$a-$L.time")
        # One independent sample every 2 tau steps, tau the longest of the three.
        indep=$(awk "BEGIN { m = $am; if ($e > m) m = $e; if ($chi > m) m = $chi; print 1 / (2 * m * $step) }")
        [ "$a" = metropolis ] && metro=$indep
        printf '%-9s %-10s %9.1f %9.1f %9.1f %10.2f %14.1f %8.1f\n' "${L}x${L}" "$a" "$am" "$e" "$chi" \
            "$(calc "$step * 1e6")" "$indep" "$(calc "$indep / $metro")"
    done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
