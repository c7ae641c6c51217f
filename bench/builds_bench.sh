#!/bin/bash
# The builds a user gets against the Release build the benchmarks measure: a whole K = 1000
# run at 180 x 180, T = 1.0 by ising-headless, from make run's build and from the package.
#
#   bench/builds_bench.sh RELEASE_DIR RUN_DIR PACKAGE.deb
#
# Each binary runs N times (default 15), the three in turn so that a neighbour's load falls
# on all alike; the fastest of each is kept, since a shared machine only slows a run down.
set -eu
RELEASE=$1
RUN=$2
DEB=$3
N=${N:-15}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

dpkg-deb -x "$DEB" "$TMP/deb"
# T = 0.6 + 8 x 0.05 on the default 180 x 180 lattice, the default K = 1000, one run.
echo "Space t 8*Up Enter Esc Enter" >"$TMP/keys"

names=(Release "make run" package)
bins=("$RELEASE/ising-headless" "$RUN/ising-headless" "$TMP/deb/usr/bin/ising-headless")
best=("" "" "")

seconds() { local s e; s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N); awk "BEGIN { print $e - $s }"; }
fastest() { awk "BEGIN { t = $1; m = \"$2\"; print (m == \"\" || t < m) ? t : m }"; }

for i in $(seq "$N"); do
    for b in 0 1 2; do
        best[b]=$(fastest "$(seconds "${bins[b]}" --clock 1 --keys "$TMP/keys")" "${best[b]}")
    done
done

echo "a whole K = 1000 run at 180 x 180, T = 1.0 (ising-headless), fastest of $N"
printf '%-9s %9s %12s\n' build time "/ Release"
for b in 0 1 2; do
    printf '%-9s %8.3fs %12.3f\n' "${names[b]}" "${best[b]}" "$(awk "BEGIN { print ${best[b]} / ${best[0]} }")"
done
