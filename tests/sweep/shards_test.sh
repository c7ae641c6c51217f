#!/bin/bash
# A sweep in three shards, run through GNU parallel and as a Slurm job array on a one-node
# Slurm started here, each merged and compared with the sweep run in one piece.
#
#   tests/sweep/shards_test.sh ISING_SWEEP [parallel|slurm]
#
# The Slurm part needs root (slurmd runs the jobs as their owner) and Debian's slurm-wlm
# and munge; without them it is skipped (status 77). Its configuration, key, state and
# logs live in a temporary folder; the daemons are stopped and the folder removed on the
# way out, whatever happens. Every wait lasts as long as what it waits for may still
# come: while the daemons it needs run, each under a time limit of its own.
set -u
SWEEP=$(readlink -f "$1")
PART=${2:-parallel}
TMP=$(mktemp -d /tmp/ising-shards-XXXXXX)
PIDS=()
cleanup() {
    # Slurm's own shutdown first, which lets the job steps end; then SIGTERM, which the
    # daemons' timeouts pass on.
    [ -n "${SLURM_CONF:-}" ] && timeout 10 scontrol shutdown >/dev/null 2>&1 &&
        for _ in $(seq 50); do kill -0 "${PIDS[1]}" 2>/dev/null || break; sleep 0.1; done
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${PIDS[@]}"; do
        for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$p" 2>/dev/null
    done
    rm -rf "$TMP"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# Waits until the command "$@" succeeds, as long as every daemon started runs: one that
# ended (by its time limit too) ends the wait, false.
until_up() {
    until "$@"; do
        for p in "${PIDS[@]}"; do kill -0 "$p" 2>/dev/null || return 1; done
        sleep 0.1
    done
}
fail() { echo "FAIL: $*" >&2; for f in "$TMP"/*.log; do [ -f "$f" ] && { echo "== $f"; tail -20 "$f"; } >&2; done; exit 1; }
cd "$TMP" || exit 1

ARGS=(--size 8x8,12x12 --t 0.9:1.1:0.05 --equilibrate 100 --steps 500 --clock 2026 --jobs 2)
"$SWEEP" "${ARGS[@]}" --csv plain.csv --plot plain.svg 2>/dev/null || fail "the plain run"

compare() {  # $1: what ran the shards
    "$SWEEP" --merge part1.csv part2.csv part3.csv --csv merged.csv \
        --plot merged.svg 2>/dev/null || fail "$1: the merge"
    cmp -s plain.csv merged.csv || fail "$1: the merged table differs from the plain run's"
    cmp -s plain.svg merged.svg || fail "$1: the merged picture differs from the plain run's"
    echo "ok $1: 3 shards merged give the plain run's table and picture"
    rm -f part?.csv merged.csv merged.svg
}

if [ "$PART" = parallel ]; then
    command -v parallel >/dev/null || { echo "skipped: GNU parallel missing"; exit 77; }
    # ':' is GNU parallel's name for this machine; a cluster lists its ssh hosts instead.
    parallel --will-cite --sshlogin 2/: --halt now,fail=1 \
        "'$SWEEP'" "${ARGS[@]}" --shard {}/3 --csv "$TMP/part{}.csv" ::: 1 2 3 2>/dev/null ||
        fail "GNU parallel"
    compare "GNU parallel"
    exit 0
fi

# ---- a one-node Slurm of its own ----
if [ "$(id -u)" != 0 ]; then echo "skipped: the one-node Slurm needs root"; exit 77; fi
for b in munged slurmctld slurmd sbatch sinfo; do
    command -v "$b" >/dev/null || { echo "skipped: $b missing (slurm-wlm, munge)"; exit 77; }
done
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
HOST=$(hostname -s)
mkdir -p state spool munge
chmod 700 munge
dd if=/dev/urandom of=munge/munge.key bs=1024 count=1 status=none
chmod 400 munge/munge.key
# Each daemon in the foreground under a time limit of its own: should this script be
# killed outright, none outlives the test by more than that.
LIFE=240
timeout $LIFE munged -F --force --key-file="$TMP/munge/munge.key" \
    --socket="$TMP/munge/munge.socket" --pid-file="$TMP/munge/munged.pid" \
    --seed-file="$TMP/munge/munged.seed" >>munged.log 2>&1 &
PIDS+=($!)
until_up test -S munge/munge.socket || fail "munged did not start"

cat > slurm.conf <<CONF
ClusterName=isingtest
SlurmctldHost=$HOST(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$TMP/munge/munge.socket
StateSaveLocation=$TMP/state
SlurmdSpoolDir=$TMP/spool
SlurmctldPidFile=$TMP/slurmctld.pid
SlurmdPidFile=$TMP/slurmd.pid
SlurmctldLogFile=$TMP/slurmctld.log
SlurmdLogFile=$TMP/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
SchedulerType=sched/builtin
NodeName=$HOST NodeAddr=127.0.0.1 CPUs=3 State=UNKNOWN
PartitionName=sweep Nodes=$HOST Default=YES MaxTime=10 State=UP
CONF
export SLURM_CONF=$TMP/slurm.conf
timeout $LIFE slurmctld -D -i -f "$SLURM_CONF" >>slurmctld.log 2>&1 &
PIDS+=($!)
timeout $LIFE slurmd -D -f "$SLURM_CONF" -N "$HOST" >>slurmd.log 2>&1 &
PIDS+=($!)
state=""
node_idle() { state=$(timeout 10 sinfo -h -o %T 2>/dev/null); [ "$state" = idle ]; }
until_up node_idle || fail "the node did not come up (state '$state')"

cat > shard.sh <<JOB
#!/bin/sh
exec '$SWEEP' ${ARGS[*]} --shard \$SLURM_ARRAY_TASK_ID/3 --csv '$TMP'/part\$SLURM_ARRAY_TASK_ID.csv
JOB
# Polled here rather than by sbatch --wait, which looks only every few seconds.
job=$(timeout $LIFE sbatch --parsable --array=1-3 --cpus-per-task=1 --time=5 \
    --output="$TMP/shard-%a.log" shard.sh) || fail "sbatch"
# Over when Slurm answers for the array and none of its tasks is still to end; the job's
# own time limit (--time) bounds it.
ended=""
job_over() {
    ended=$(timeout 10 scontrol -o show job "$job" 2>/dev/null) && [ -n "$ended" ] &&
        ! grep -Eq 'JobState=(PENDING|CONFIGURING|RUNNING|COMPLETING|SUSPENDED|REQUEUED)' \
            <<<"$ended"
}
until_up job_over || fail "the daemons ended before the job array: $ended"
[ "$(grep -c 'JobState=COMPLETED.*ExitCode=0:0' <<<"$ended")" = 3 ] ||
    fail "the job array: $ended"
compare "a Slurm job array"
