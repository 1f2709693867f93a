#!/usr/bin/env bash
# Soak run of the window under heaptrack: ./bench/soak.sh [SECONDS] (default 600).
# Settings go to a scratch folder; the window runs offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config QT_QPA_PLATFORM=offscreen
heaptrack -o "$scratch/soak" build/bin/brimora-soak "$seconds"
heaptrack_print "$scratch"/soak.*zst 2>/dev/null | grep -E '^(peak heap memory|peak RSS|total memory leaked|calls to allocation)' || true
