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

# A private X server for the programs measured.
source tests/ui/private-xvfb.sh
start_private_xvfb() {
    local started=0
    start_xvfb_in "$scratch" || started=1
    pids+=("$xvfb_pid")
    [ "$started" = 0 ] || exit 2
    export QT_QPA_PLATFORM=xcb
}
