#!/bin/sh
# Runs a test program against a private X server that lives as long as the program.
. "$(dirname "$0")/private-xvfb.sh"
scratch=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM
start_xvfb_in "$scratch" || exit 1
"$@"
