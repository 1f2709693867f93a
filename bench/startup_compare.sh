#!/usr/bin/env bash
# Start-up time and peak memory of the calculator window beside a bare Qt Widgets window of the
# same size, both under one private X server.
#
#   bench/startup_compare.sh [RUNS]     (default 10 runs of each, after one unmeasured run)
#
# Start-up: from starting the program until its window is viewable (polled from outside with
# xdotool; the first paint follows within the same event-loop turn). Peak memory: VmHWM of the
# process once the window has shown and settled for half a second. Prints the medians and the
# calculator-to-bare ratios; fails when either ratio is above 1.25.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-10}
income=${BRIMORA_INCOME:-build/bin/brimora-income}
bare=${BRIMORA_BARE_WINDOW:-build/bin/brimora-bare-window}
limit=1.25
for program in "$income" "$bare"; do
    [ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 2; }
done
command -v xdotool >/dev/null || { echo "xdotool is missing" >&2; exit 2; }

source bench/common.sh

start_private_xvfb

now_us() { echo "${EPOCHREALTIME/./}"; }

# Runs the program once; prints "START_MS PEAK_KIB".
measure() {
    local program=$1 start pid mapped=no
    start=$(now_us)
    "$program" &
    pid=$!
    # Qt marks its windows with the process id, so the search finds this run's window only.
    for _ in $(seq 4000); do
        if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
            mapped=yes
            break
        fi
        sleep 0.002
    done
    local shown_us=$(($(now_us) - start))
    [ "$mapped" = yes ] || { kill "$pid"; echo "$program showed no window" >&2; return 1; }
    sleep 0.5
    local peak
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v us="$shown_us" -v kib="$peak" 'BEGIN { printf "%.1f %d\n", us / 1000, kib }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs each program RUNS times, taking turns so background load falls on both alike.
measure "$income" >/dev/null # warms the file cache and stores the first settings
measure "$bare" >/dev/null
for _ in $(seq "$runs"); do
    measure "$income" >>"$scratch/income"
    measure "$bare" >>"$scratch/bare"
done

income_ms=$(cut -d' ' -f1 "$scratch/income" | median)
income_kib=$(cut -d' ' -f2 "$scratch/income" | median)
bare_ms=$(cut -d' ' -f1 "$scratch/bare" | median)
bare_kib=$(cut -d' ' -f2 "$scratch/bare" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
time_ratio=$(ratio "$income_ms" "$bare_ms")
memory_ratio=$(ratio "$income_kib" "$bare_kib")

echo "medians of $runs runs under Xvfb ($DISPLAY)"
printf '%-22s %14s %16s\n' program "start-up ms" "peak RSS KiB"
printf '%-22s %14s %16s\n' brimora-income "$income_ms" "$income_kib"
printf '%-22s %14s %16s\n' brimora-bare-window "$bare_ms" "$bare_kib"
printf '%-22s %14s %16s   (limit %s)\n' ratio "$time_ratio" "$memory_ratio" "$limit"

failed=0
awk -v r="$time_ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' ||
    { echo "FAIL: start-up takes more than $limit times the bare window's" >&2; failed=1; }
awk -v r="$memory_ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' ||
    { echo "FAIL: peak memory is more than $limit times the bare window's" >&2; failed=1; }
[ "$failed" = 0 ] && echo "OK"
exit "$failed"
