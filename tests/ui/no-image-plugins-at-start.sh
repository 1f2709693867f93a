#!/bin/sh
# The window shows without loading any image plugin (Qt SVG's among them): its pictures are PNGs
# read as such, and the style's icons are read only when a control that shows one is drawn.
program=$1
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config "$program" &
pid=$!
if ! xdotool search --sync --onlyvisible --pid "$pid" >/dev/null; then
    echo "FAIL: no window appeared"
    kill "$pid"
    exit 1
fi
sleep 0.5
loaded=$(grep -E -o '[^/]*(imageformats/[^ ]*|libQt6Svg[^ ]*)$' "/proc/$pid/maps" | sort -u)
kill "$pid"
wait "$pid"
if [ -n "$loaded" ]; then
    echo "FAIL: loaded at start-up:"
    echo "$loaded"
    exit 1
fi
echo "ok: no image plugin loaded at start-up"
