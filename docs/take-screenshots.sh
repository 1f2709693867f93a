#!/usr/bin/env bash
# Starts the program under a private X server and saves screenshots of its pages into docs/:
# the calculator empty, with the 260 PV report, and the settings page; then the calculator and the
# settings page with a dark colour scheme and the calculator at a 14 pt font, set through qt6ct
# as many desktops set them. The program is build/bin/brimora-income unless given as the argument.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${BRIMORA_SCREENSHOT_DISPLAY:-}" ]; then
    export BRIMORA_SCREENSHOT_DISPLAY=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 800x800x24 -nolisten tcp" "$0" "$@"
fi

scratch=$(mktemp -d)
program=
trap 'if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
brimora_income=$(realpath "${1:-build/bin/brimora-income}")

# Starts the program with the given environment and waits for its window.
start() {
    env "$@" "$brimora_income" &
    program=$!
    window=$(xdotool search --sync --onlyvisible --name 'Расчет бонусов за личный объем' | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$window")" # WIDTH: a large font widens the window
    sleep 1 # the first title update and the logo
}

stop() {
    kill "$program"
    wait "$program" || true
    program=
}

shoot() { import -window "$window" "docs/$1.png" && echo "docs/$1.png"; }

type_volume() {
    xdotool mousemove --window "$window" $((WIDTH - 93)) 100 click 1 # the volume field
    xdotool type --delay 60 260
    sleep 0.5
}

open_settings() {
    xdotool mousemove --window "$window" $((WIDTH - 49)) 24 click 1 # "Настройки"
    sleep 0.8 # the slide
}

# qt6ct's settings: the Fusion style with the colour scheme $1 (none: the style's own colours)
# and the font size $2 in points.
desktop_settings() {
    mkdir -p "$scratch/qt6ct"
    {
        echo '[Appearance]'
        echo 'style=Fusion'
        if [ -n "$1" ]; then
            echo 'custom_palette=true'
            echo "color_scheme_path=/usr/share/qt6ct/colors/$1.conf"
        else
            echo 'custom_palette=false'
        fi
        echo '[Fonts]'
        echo "general=\"Sans Serif,$2,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\""
    } >"$scratch/qt6ct/qt6ct.conf"
}

start
shoot calculator-empty
type_volume
shoot calculator-260
open_settings
shoot settings
stop

desktop_settings darker 9
start QT_QPA_PLATFORMTHEME=qt6ct
type_volume
shoot calculator-dark
open_settings
shoot settings-dark
stop

desktop_settings '' 14
start QT_QPA_PLATFORMTHEME=qt6ct
type_volume
shoot calculator-large-font
stop
