#!/bin/bash
# The sweep's long physics checks, each with its verdict and its time (about 20 minutes on
# 8 jobs):
#   1. T = 1.0, 64 x 64, the defaults (Metropolis), 16 clocks: the spread of each quantity
#      over the clocks within 0.7..1.4 of its mean reported error, or every row flagged;
#   2. Wolff, 128 x 128, T = 1.0, 8 replicas: E and C within 3 errors of the finite
#      lattice's exact values, C's error below 1 %;
#   3. Wolff, 32 x 32 and 64 x 64 around Tc: the Binder crossing within its reported error
#      of the exact Tc in the engine's units (2.2691853 / 2.269);
#   4. Wolff, 16 x 16 .. 128 x 128 on a fine grid around Tc: gamma/nu's systematic error
#      covers 7/4, Tc extrapolated lies within its errors of the exact, no grid warning;
#   5. the same sizes at the default step: named too coarse, gamma/nu given no errors
#      (4 and 5 about 8 minutes more on 6 jobs).
#   6. Wolff, 1024 x 1024, T = 1.0, 4 replicas: E and C within 3 errors of the finite
#      lattice's exact values (past the window's 360, on the cluster update's own lattice).
#
#   bench/sweep_physics.sh [BUILD_DIR]     (default build-bench; SWEEP_JOBS=8)
set -u
BUILD=${1:-build-bench}
JOBS=${SWEEP_JOBS:-8}
SWEEP=$(readlink -f "$BUILD/ising-sweep")
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
cd "$TMP" || exit 1
failed=0
now() { date +%s.%N; }
took() { awk "BEGIN { printf \"%.1f s\", $(now) - $1 }"; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

echo "1. Metropolis, 64x64, T = 1.0, defaults, 16 clocks ($JOBS at once)"
s=$(now)
seq 1 16 | xargs -P "$JOBS" -I{} sh -c "'$SWEEP' --size 64x64 --t 1 --clock \$(({} * 7919)) --jobs 1 --csv one-{}.csv 2>/dev/null"
echo "   $(took "$s"), load $(load)"
python3 - <<'PY' || failed=1
import csv, statistics as st
rows = [next(csv.DictReader(open("one-%d.csv" % i))) for i in range(1, 17)]
flagged = all(r["flags"] != "ok" for r in rows)
good = True
for q in ["absM", "E", "chi", "C", "U"]:
    v = [float(r[q]) for r in rows]
    e = [float(r[q + "_err"]) for r in rows]
    ratio = st.stdev(v) / st.mean(e)
    good = good and 0.7 <= ratio <= 1.4
    print("   %-5s spread / mean error %.2f, tau %.0f steps" %
          (q, ratio, st.mean(float(r[q + "_tau"]) for r in rows)))
print("   flags: " + ", ".join(sorted(set(r["flags"] for r in rows))))
print("   " + ("PASS" if good or flagged else "FAIL") +
      (": within 0.7..1.4" if good else ": every row flagged" if flagged else ""))
raise SystemExit(0 if good or flagged else 1)
PY

echo "2. Wolff, 128x128, T = 1.0, 8 replicas of 1000 + 60000 steps"
s=$(now)
"$SWEEP" --size 128x128 --t 1 --algorithm wolff --replicas 8 --jobs "$JOBS" --equilibrate 1000 \
    --steps 60000 --clock 24 --csv two.csv 2>/dev/null
echo "   $(took "$s"), load $(load)"
python3 - <<'PY' || failed=1
import csv
r = next(csv.DictReader(open("two.csv")))
e_dev, c_dev = float(r["E_dev"]), float(r["C_dev"])
c_rel = float(r["C_err"]) / float(r["C"])
print("   E %s +- %s (exact %s, %.2f errors), C %s +- %s (exact %s, %.2f errors, %.2f %%), %s" %
      (r["E"], r["E_err"], r["E_exact"], e_dev, r["C"], r["C_err"], r["C_exact"], c_dev,
       100 * c_rel, r["flags"]))
ok = abs(e_dev) <= 3 and abs(c_dev) <= 3 and c_rel < 0.01
print("   " + ("PASS" if ok else "FAIL"))
raise SystemExit(0 if ok else 1)
PY

echo "3. Wolff, 32x32 and 64x64, T = 0.985..1.015, 2000 + 1000000 steps a point"
s=$(now)
"$SWEEP" --size 32x32,64x64 --t 0.985:1.015:0.005 --algorithm wolff --jobs "$JOBS" \
    --equilibrate 2000 --steps 1000000 --clock 78 --csv three.csv 2>three.err
echo "   $(took "$s"), load $(load)"
line=$(tr '\r' '\n' <three.err | grep "cross at")
echo "   $line"
python3 - "$line" <<'PY' || failed=1
import re, sys
m = re.search(r"T = ([0-9.]+) \+- ([0-9.]+)", sys.argv[1])
t, err = float(m.group(1)), float(m.group(2))
tc = 2.0 / __import__("math").log(1 + 2 ** 0.5) / 2.269
print("   exact Tc %.5f: %.2f errors away" % (tc, abs(t - tc) / err))
print("   " + ("PASS" if abs(t - tc) <= err else "FAIL"))
raise SystemExit(0 if abs(t - tc) <= err else 1)
PY
echo "4. Wolff, 16x16 .. 128x128, T = 0.97..1.08 by 0.0025, 2000 + 100000 steps a point"
SIZES=16x16,32x32,64x64,128x128
s=$(now)
"$SWEEP" --size $SIZES --t 0.97:1.08:0.0025 --algorithm wolff --jobs "$JOBS" \
    --equilibrate 2000 --steps 100000 --clock 2026 --csv four.csv 2>four.err
echo "   $(took "$s"), load $(load)"
tr '\r' '\n' <four.err | grep -A3 "gamma/nu = \|Tc = " | sed 's/^/   /'
python3 - <<'PY' || failed=1
import math, re
text = open("four.err").read().replace("\r", "\n")
num = r"([0-9.]+) \+- ([0-9.]+) \(stat.\) \+- ([0-9.]+) \(syst.\)"
g = re.search(r"gamma/nu = " + num, text)
t = re.search(r"Tc = " + num, text)
if not g or not t:
    print("   FAIL: no gamma/nu or Tc with both errors")
    raise SystemExit(1)
g, gs, gy = map(float, g.groups())
tc, ts, ty = map(float, t.groups())
exact = 2.0 / math.log(1 + 2 ** 0.5) / 2.269
covers = abs(g - 1.75) <= gy
within = abs(tc - exact) <= math.hypot(ts, ty)
coarse = "too coarse" in text
print("   gamma/nu %.4f: 7/4 is %.4f away, the systematic error %.4f" % (g, abs(g - 1.75), gy))
print("   Tc %.5f: the exact %.7f is %.5f away, the errors %.5f and %.5f" %
      (tc, exact, abs(tc - exact), ts, ty))
print("   grid named too coarse: %s" % ("yes" if coarse else "no"))
ok = covers and within and not coarse
print("   " + ("PASS" if ok else "FAIL"))
raise SystemExit(0 if ok else 1)
PY

echo "5. the same sizes at the default T range and step (0.5:1.5:0.025), 2000 + 20000 steps"
s=$(now)
"$SWEEP" --size $SIZES --algorithm wolff --jobs "$JOBS" --clock 2026 --csv five.csv 2>five.err
echo "   $(took "$s"), load $(load)"
tr '\r' '\n' <five.err | grep "is too coarse for\|gamma/nu = " | sed 's/^/   /'
if tr '\r' '\n' <five.err | grep -q "is too coarse for" &&
    ! tr '\r' '\n' <five.err | grep -q "gamma/nu = .*+-"; then
    echo "   PASS: named too coarse, gamma/nu given without errors"
else
    echo "   FAIL: the coarse grid not named, or gamma/nu given as sound"
    failed=1
fi

echo "6. Wolff, 1024x1024, T = 1.0, 4 replicas of 500 + 5000 steps"
s=$(now)
"$SWEEP" --size 1024x1024 --t 1 --algorithm wolff --replicas 4 --jobs "$JOBS" --equilibrate 500 \
    --steps 5000 --clock 1024 --csv six.csv 2>/dev/null
echo "   $(took "$s"), load $(load)"
python3 - <<'PY' || failed=1
import csv
r = next(csv.DictReader(open("six.csv")))
e_dev, c_dev = float(r["E_dev"]), float(r["C_dev"])
print("   E %s +- %s (exact %s, %.2f errors), C %s +- %s (exact %s, %.2f errors), "
      "tau %s sweeps, %s" % (r["E"], r["E_err"], r["E_exact"], e_dev, r["C"], r["C_err"],
                             r["C_exact"], c_dev, r["tau_sweeps"], r["flags"]))
ok = abs(e_dev) <= 3 and abs(c_dev) <= 3
print("   " + ("PASS" if ok else "FAIL"))
raise SystemExit(0 if ok else 1)
PY
exit $failed
