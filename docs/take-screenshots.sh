#!/usr/bin/env bash
# Starts the program under a private X server and saves screenshots of its pages into docs/:
# the calculator empty, with the 260 PV report, and the settings page.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${BRIMORA_SCREENSHOT_DISPLAY:-}" ]; then
    export BRIMORA_SCREENSHOT_DISPLAY=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 384x567x24 -nolisten tcp" "$0" "$@"
fi

scratch=$(mktemp -d)
trap 'kill "$program" 2>/dev/null || true; rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
build/bin/brimora-income &
program=$!
window=$(xdotool search --sync --onlyvisible --name 'Расчет бонусов за личный объем' | head -n 1)
sleep 1 # the first title update and the logo

shoot() { import -window "$window" "docs/$1.png" && echo "docs/$1.png"; }

shoot calculator-empty
xdotool mousemove --window "$window" 291 100 click 1 # the volume field
xdotool type --delay 60 260
sleep 0.5
shoot calculator-260
xdotool mousemove --window "$window" 335 24 click 1 # "Настройки"
sleep 0.8 # the slide
shoot settings
