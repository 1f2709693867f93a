#!/bin/sh
# The program on Wayland: in weston nested in the X server the test runs under (weston's headless
# backend has no seat, so no clipboard), the user types 260 into the volume field and presses
# "Копировать"; the Wayland clipboard must then hold exactly the bytes brimora-report prints
# for 260 PV.
#   wayland-copy.sh BRIMORA-INCOME BRIMORA-REPORT      (under with-xvfb.sh)
set -eu
program=$1
report=$2
for tool in weston wl-paste xdotool xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (./dev installs it)"
        exit 77
    fi
done

# Private runtime, home and settings folders, so nothing of the user's is read or changed.
scratch=$(mktemp -d)
compositor=
window_program=
cleanup() {
    [ -z "$window_program" ] || kill "$window_program" 2>/dev/null || true
    [ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/home" "$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset WAYLAND_DISPLAY

wait_for() { # seconds, then a command that succeeds once the wait is over
    tries=$(($1 * 10))
    shift
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ]; then
            echo "FAIL: timed out waiting for: $*"
            exit 1
        fi
        sleep 0.1
    done
}

# The output as large as the window's designed size, so kiosk-shell shows the window as designed.
weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so --socket=brimora-test \
    --width=384 --height=567 --idle-time=0 >"$scratch/weston.log" 2>&1 &
compositor=$!
wait_for 20 test -S "$XDG_RUNTIME_DIR/brimora-test"
export WAYLAND_DISPLAY=brimora-test
# xdotool's search does not find weston's window; xwininfo lists it.
weston_window() { xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }' | grep .; }
wait_for 20 weston_window
output=$(weston_window)

# The protocol log shows when the window hands weston its first frame.
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$program" >"$scratch/program.log" 2>&1 &
window_program=$!
wait_for 20 grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$scratch/program.log"
# Once weston has that frame, and the window its keyboard, it takes the clicks and keys.
wait_for 20 grep -q 'wl_keyboard@[0-9]*\.enter(' "$scratch/program.log"

# The pointer over weston's window gives its seat the X keyboard too. Each step waits until the
# protocol log shows the program has the pointer there, or has its keys, before the next.
seen() { # pattern count: the protocol log has more than count lines that match
    test "$(grep -c "$1" "$scratch/program.log")" -gt "$2"
}
count() { grep -c "$1" "$scratch/program.log" || true; }
release='wl_pointer@[0-9]*\.button(.*, 0)$'
key='wl_keyboard@[0-9]*\.key('
click_at() { # x y: the pointer moved there, then a click once the window has it there
    xdotool mousemove --window "$output" "$1" "$2"
    wait_for 10 seen "wl_pointer@[0-9]*\.\(enter\|motion\)(.*$1\.00000000, $2\.00000000)" 0
    releases=$(count "$release")
    xdotool click 1
    wait_for 10 seen "$release" "$releases"
}
click_at 291 100 # the volume field
keys=$(count "$key")
xdotool type --delay 20 260
wait_for 10 seen "$key" $((keys + 5)) # three keys, each down and up
click_at 287 222 # "Копировать"

# The copy lands once the program has handled the click: read the clipboard until it holds the
# report, for ten seconds at most.
"$report" --pv=260 >"$scratch/expected"
copied_report() {
    wl-paste --no-newline >"$scratch/copied" 2>&1 && cmp -s "$scratch/expected" "$scratch/copied"
}
tries=100
while ! copied_report && [ "$tries" -gt 0 ]; do
    tries=$((tries - 1))
    sleep 0.1
done
if ! cmp -s "$scratch/expected" "$scratch/copied"; then
    echo "FAIL: the Wayland clipboard holds other bytes than brimora-report --pv=260 prints"
    diff "$scratch/expected" "$scratch/copied" | head -n 20 || true
    echo "--- program (without its protocol log):"
    grep -v '^\[' "$scratch/program.log" || true
    exit 1
fi
if ! grep -q "$(printf '\r')\$" "$scratch/copied"; then
    echo "FAIL: the copied lines do not end with CR LF"
    exit 1
fi
echo "ok: the Wayland clipboard holds the report for 260 PV, $(wc -c <"$scratch/copied") bytes with CR LF line ends"
