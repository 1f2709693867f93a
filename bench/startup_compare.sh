#!/usr/bin/env bash
# Start-up time and peak memory of the calculator window beside a bare Qt Widgets window of the
# same size, and beside a window of the calculator page's controls alone, all under one private X
# server.
#
#   bench/startup_compare.sh [RUNS]     (default 10 runs of each, after one unmeasured run)
#
# Start-up: from starting the program until the X server maps its window, as reported by one xev
# listening on the root window, so nothing polls beside the program; the first paint follows
# within the same event-loop turn. Peak memory: VmHWM of the process once the window has shown
# and settled for half a second. Prints the medians and the calculator's ratios to both; fails
# when either ratio to the bare window is above 1.25.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-10}
income=${BRIMORA_INCOME:-build/bin/brimora-income}
bare=${BRIMORA_BARE_WINDOW:-build/bin/brimora-bare-window}
controls=${BRIMORA_CONTROLS_WINDOW:-build/bin/brimora-controls-window}
limit=1.25
for program in "$income" "$bare" "$controls"; do
    [ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 2; }
done
command -v xev >/dev/null || { echo "xev is missing" >&2; exit 2; }

source bench/common.sh

start_private_xvfb

now_us() { echo "${EPOCHREALTIME/./}"; }

# Every window mapped on the screen, as one line each.
coproc MAPS { stdbuf -oL xev -root -event substructure 2>/dev/null | stdbuf -oL grep '^MapNotify'; }
pids+=($!)

# Runs the program once; prints "START_MS PEAK_KIB".
measure() {
    local program=$1 start pid line
    while read -r -t 0.05 line <&"${MAPS[0]}"; do :; done # mappings of earlier runs
    start=$(now_us)
    "$program" 2>/dev/null &
    pid=$!
    if ! read -r -t 10 line <&"${MAPS[0]}"; then
        kill "$pid"
        echo "$program showed no window" >&2
        return 1
    fi
    local shown_us=$(($(now_us) - start))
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
measure "$controls" >/dev/null
for _ in $(seq "$runs"); do
    measure "$income" >>"$scratch/income"
    measure "$bare" >>"$scratch/bare"
    measure "$controls" >>"$scratch/controls"
done

column_median() { cut -d' ' -f"$2" "$scratch/$1" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
income_ms=$(column_median income 1)
income_kib=$(column_median income 2)
bare_ms=$(column_median bare 1)
bare_kib=$(column_median bare 2)
controls_ms=$(column_median controls 1)
controls_kib=$(column_median controls 2)
time_ratio=$(ratio "$income_ms" "$bare_ms")
memory_ratio=$(ratio "$income_kib" "$bare_kib")

echo "medians of $runs runs under Xvfb ($DISPLAY)"
row() { printf '%-28s %14s %16s%s\n' "$@"; }
row program "start-up ms" "peak RSS KiB" ""
row brimora-income "$income_ms" "$income_kib" ""
row brimora-bare-window "$bare_ms" "$bare_kib" ""
row brimora-controls-window "$controls_ms" "$controls_kib" ""
row "ratio to the bare window" "$time_ratio" "$memory_ratio" "   (limit $limit)"
row "ratio to the controls alone" "$(ratio "$income_ms" "$controls_ms")" \
    "$(ratio "$income_kib" "$controls_kib")" ""
row "controls alone to bare" "$(ratio "$controls_ms" "$bare_ms")" \
    "$(ratio "$controls_kib" "$bare_kib")" ""

failed=0
awk -v r="$time_ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' ||
    { echo "FAIL: start-up takes more than $limit times the bare window's" >&2; failed=1; }
awk -v r="$memory_ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' ||
    { echo "FAIL: peak memory is more than $limit times the bare window's" >&2; failed=1; }
[ "$failed" = 0 ] && echo "OK"
exit "$failed"
