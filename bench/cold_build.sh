#!/usr/bin/env bash
# Times what a newcomer meets first: scripts/test on a fresh clone with an empty compiler cache,
# held to the given number of cores with taskset.
# Usage: bench/cold_build.sh CORES [WORK_DIR]   (default WORK_DIR: a new folder under /tmp)
set -euo pipefail
cores="${1:?how many cores}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${2:-$(mktemp -d /tmp/qv-cold.XXXXXX)}"
clone="$work/clone"
rm -rf "$clone" "$work/ccache"
git clone -q --no-hardlinks "$root" "$clone"
last=$((cores - 1))
export CCACHE_DIR="$work/ccache" JOBS="$cores"
echo "cold build: $cores cores (0-$last), load before: $(cut -d' ' -f1-3 /proc/loadavg), commit $(git -C "$clone" rev-parse --short HEAD)"
start=$(date +%s)
taskset -c "0-$last" "$clone/scripts/setup" >"$work/setup.log" 2>&1
built=$(date +%s)
status=0
taskset -c "0-$last" "$clone/scripts/test" >"$work/test.log" 2>&1 || status=$?
done_at=$(date +%s)
echo "build: $((built - start)) s, tests: $((done_at - built)) s, whole scripts/test: $((done_at - start)) s, exit $status"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg); logs in $work"
