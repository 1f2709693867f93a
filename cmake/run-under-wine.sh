#!/usr/bin/env bash
# Runs a Windows program under wine64, passing on its output and exit status.
# Now and then a run is lost to wine itself, and is then dropped and run once more:
# - wine's own Linux process fails a check of glibc's loader as it exits, after the Windows
#   program has ended ("Inconsistency detected by ld.so: dl-fini.c ...", exit status 127), and the
#   program's own status is lost;
# - wine ends at once with a failing status and writes nothing at all, not even the first line
#   each of our programs writes. A program that really fails says so, and one failing every time
#   still fails the second run.
set -u
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

lost_to_wine() { # status
    { [ "$1" = 127 ] && grep -q '^Inconsistency detected by ld\.so: dl-fini\.c' "$err"; } ||
        { [ "$1" != 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; }
}

for attempt in 1 2; do
    status=0
    started=$EPOCHREALTIME
    /usr/lib/wine/wine64 "$@" >"$out" 2>"$err" || status=$?
    [ "$attempt" = 1 ] && lost_to_wine "$status" || break
    elapsed_ms=$(((${EPOCHREALTIME/./} - ${started/./}) / 1000))
    echo "run-under-wine: wine64 ended with status $status after $elapsed_ms ms," \
        "$(wc -c <"$err") bytes on standard error; the run is repeated" >&2
    cat "$err" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
