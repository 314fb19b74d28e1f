#!/usr/bin/env bash
# Times what a newcomer meets first: scripts/test on a fresh clone with an empty compiler cache,
# held to the given cores with taskset. CORES is a count (the first CORES cores) or a list such as 6-7.
# At the end it adds up the compiler's time per step from ninja's log (the steps' wall times, which on
# cores of their own are their CPU times), for the whole build and for the test programs' files.
# Usage: bench/cold_build.sh CORES [WORK_DIR]   (default WORK_DIR: a new folder under /tmp)
set -euo pipefail
cores="${1:?how many cores, or which (6-7)}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${2:-$(mktemp -d /tmp/qv-cold.XXXXXX)}"
clone="$work/clone"
if [[ "$cores" =~ ^[0-9]+$ ]]; then
    cores="0-$((cores - 1))"
fi
count=$(taskset -c "$cores" nproc)
rm -rf "$clone" "$work/ccache"
git clone -q --no-hardlinks "$root" "$clone"
export CCACHE_DIR="$work/ccache" JOBS="$count"
echo "cold build: $count cores ($cores), load before: $(cut -d' ' -f1-3 /proc/loadavg), commit $(git -C "$clone" rev-parse --short HEAD)"
start=$(date +%s)
taskset -c "$cores" "$clone/scripts/setup" >"$work/setup.log" 2>&1
built=$(date +%s)
status=0
taskset -c "$cores" "$clone/scripts/test" >"$work/test.log" 2>&1 || status=$?
done_at=$(date +%s)
echo "build: $((built - start)) s, tests: $((done_at - built)) s, whole scripts/test: $((done_at - start)) s, exit $status"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg); logs in $work"
# ninja's log: start and end in ms, then the output; the first build's steps only.
awk -F'\t' 'NR > 1 { t = ($2 - $1) / 1000; all += t; if ($4 ~ /\.o$/) { cc += t; if ($4 ~ /^tests\//) tests += t } }
    END { printf "steps: %.0f s in all, compiling %.0f s, the test files %.0f s\n", all, cc, tests }' \
    "$clone/build/.ninja_log"
