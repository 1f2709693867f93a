# Starts a private X server for tests and benchmarks; source it, then call
#   start_xvfb_in FOLDER      (sets DISPLAY and xvfb_pid; returns 1 when the server did not start)
# The server picks a free display itself and reports it once it accepts clients (-displayfd), so
# nothing meets a server that is still starting, or one still going away after the run before.
# Without -noreset the server starts over whenever its last client leaves, and a client that
# connects then is turned away: the accessibility bus, for one, connects briefly before the program
# does, and a benchmark's programs come and go one after another.
start_xvfb_in() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    xvfb_tries=0
    while [ ! -s "$1/display" ]; do
        xvfb_tries=$((xvfb_tries + 1))
        if [ "$xvfb_tries" -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "Xvfb did not start:" >&2
            cat "$1/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
}
