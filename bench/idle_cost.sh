#!/usr/bin/env bash
# Idle cost of the open window: CPU time and writes to the settings file while the program waits
# for input, with no input at all.
#
#   bench/idle_cost.sh [SECONDS] [xvfb|offscreen] [KEYS]
#                          (default: 30 s under a private X server, a new user's settings)
#
# With KEYS, the settings file starts with that many further keys in [General] besides the three
# money settings, as a file other tools share may hold; an idle window must not read it again.
#
# Starts build/bin/brimora-income (or $BRIMORA_INCOME) with a scratch settings folder, waits for
# its first save, lets it settle, then measures SECONDS of idling: the process's CPU time (all
# threads, from /proc/PID/stat), the bytes it sent to storage (/proc/PID/io) and whether the
# settings file or its folder changed (inode, modification time, entries). Fails when the CPU
# time exceeds 0.5% of one core or anything was written.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
mode=${2:-xvfb}
keys=${3:-0}
program=${BRIMORA_INCOME:-build/bin/brimora-income}
[ -x "$program" ] || { echo "no program at $program: build first (./dev build)" >&2; exit 2; }

# The name the program stores its settings under, as the build wrote it beside the program's folder.
application_path=${BRIMORA_APPLICATION_PATH:-$(cat "$(dirname "$program")/../application-path" 2>/dev/null)} ||
    { echo "no application-path file beside $program: set BRIMORA_APPLICATION_PATH" >&2; exit 2; }

source bench/common.sh
settings=$XDG_CONFIG_HOME/$application_path.conf
if [ "$keys" -gt 0 ]; then
    mkdir -p "$XDG_CONFIG_HOME"
    awk -v n="$keys" 'BEGIN {
        print "[General]\nCurrency=руб\nGFT=42\nUE=42"
        for (i = 1; i <= n; i++) printf "OtherTool%05d=some value %d\n", i, i
    }' >"$settings"
fi

case "$mode" in
xvfb) start_private_xvfb ;;
offscreen) export QT_QPA_PLATFORM=offscreen ;;
*) echo "mode must be xvfb or offscreen" >&2; exit 2 ;;
esac

"$program" &
pid=$!
pids+=("$pid")

for _ in $(seq 200); do [ -s "$settings" ] && break; sleep 0.1; done
[ -s "$settings" ] || { echo "the program stored no settings within 20 s" >&2; exit 1; }
sleep 2 # start-up work is over

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
storage_bytes() { awk '/^write_bytes:/ { print $2 }' "/proc/$pid/io"; }
file_stamp() { stat -c '%i %y' "$settings"; }
folder_state() { stat -c '%y' "$XDG_CONFIG_HOME"; ls -A "$XDG_CONFIG_HOME"; }

ticks_per_second=$(getconf CLK_TCK)
cpu_before=$(cpu_ticks)
bytes_before=$(storage_bytes)
stamp_before=$(file_stamp)
folder_before=$(folder_state)
text_before=$(cat "$settings")

sleep "$seconds"

kill -0 "$pid" 2>/dev/null || { echo "the program ended while idling" >&2; exit 1; }
cpu_after=$(cpu_ticks)
bytes_after=$(storage_bytes)
stamp_after=$(file_stamp)
folder_after=$(folder_state)
text_after=$(cat "$settings")

cpu_ms=$(((cpu_after - cpu_before) * 1000 / ticks_per_second))
share=$(awk -v ms="$cpu_ms" -v s="$seconds" 'BEGIN { printf "%.3f", ms / (s * 10) }')
written=no
if [ "$stamp_before" != "$stamp_after" ] || [ "$folder_before" != "$folder_after" ] ||
    [ "$text_before" != "$text_after" ]; then
    written=yes
fi

echo "mode:                 $mode"
echo "settings file:        $(wc -c <"$settings") bytes, $keys further keys"
echo "idle time:            ${seconds} s"
echo "CPU time:             ${cpu_ms} ms (${share}% of one core; limit 0.5%)"
echo "bytes to storage:     $((bytes_after - bytes_before))"
echo "settings file:        $stamp_before -> $stamp_after"
echo "settings file written: $written"

awk -v share="$share" 'BEGIN { exit !(share <= 0.5) }' || { echo "FAIL: too much CPU time" >&2; exit 1; }
[ "$written" = no ] || { echo "FAIL: the settings were written while idle" >&2; exit 1; }
echo "OK"
