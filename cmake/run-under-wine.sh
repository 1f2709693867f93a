#!/usr/bin/env bash
# Runs a Windows program under wine64, passing on its output and exit status.
# Now and then wine's own Linux process fails a check of glibc's loader as it exits, after the
# Windows program has ended ("Inconsistency detected by ld.so: dl-fini.c ...", exit status 127).
# The program's own status is lost then, so that run is dropped and the program runs once more.
set -u
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

for attempt in 1 2; do
    status=0
    /usr/lib/wine/wine64 "$@" >"$out" 2>"$err" || status=$?
    [ "$attempt" = 1 ] && [ "$status" = 127 ] &&
        grep -q '^Inconsistency detected by ld\.so: dl-fini\.c' "$err" || break
    echo "run-under-wine: wine failed as it exited, so the run is repeated" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
