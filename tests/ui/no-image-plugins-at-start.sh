#!/bin/sh
# The window shows without loading any image plugin (Qt SVG's among them): its pictures are PNGs
# read as such, and the style's icons are read only when a control that shows one is drawn.
program=$1
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config "$program" &
pid=$!
# Polls for what start-up does last: the window on screen, then its first title update, a
# tenth of a second after it was shown, which saves the settings.
wait_for() { # what, then a command that succeeds once it happened
    what=$1
    shift
    tries=600
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "FAIL: $what"
            kill "$pid" 2>/dev/null
            exit 1
        fi
        sleep 0.05
    done
}
wait_for "no window appeared" xdotool search --onlyvisible --pid "$pid"
wait_for "the window saved no settings" test -s "$config/$BRIMORA_APPLICATION_PATH.conf"
loaded=$(grep -E -o '[^/]*(imageformats/[^ ]*|libQt6Svg[^ ]*)$' "/proc/$pid/maps" | sort -u)
kill "$pid"
wait "$pid"
if [ -n "$loaded" ]; then
    echo "FAIL: loaded at start-up:"
    echo "$loaded"
    exit 1
fi
echo "ok: no image plugin loaded at start-up"
