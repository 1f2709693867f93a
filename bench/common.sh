# Shared by the window benchmark scripts: a scratch folder with the settings in it, processes
# that end with the script, and a private X server. Source it; it sets $scratch and $pids.

scratch=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

export XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A private X server; -displayfd reports its display number once it accepts clients, and
# -noreset keeps it from starting over, and turning clients away, between the programs measured.
start_private_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$scratch/display" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    [ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
    DISPLAY=":$(cat "$scratch/display")"
    export DISPLAY QT_QPA_PLATFORM=xcb
}
