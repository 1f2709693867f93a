#!/bin/sh
# Runs a test program against a private X server that lives as long as the program. The server
# picks a free display itself and reports it once it accepts clients (-displayfd), so a test never
# meets a server that is still starting, or one still going away after the test before. Without
# -noreset the server starts over whenever its last client leaves, and a client that connects then
# is turned away: the accessibility bus, for one, connects briefly before the program does.
scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$scratch/display" 2>"$scratch/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM
tries=0
while [ ! -s "$scratch/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$scratch/log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY
"$@"
