#!/usr/bin/env bash
# Runs the window test program (a Windows Qt Test program driving the real window) under wine,
# then checks with `reg export` what the session left in the registry: the money settings and the
# one edited text.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
ensure_wine_prefix
restart_wine_server

# Qt Test's report goes to a file: wine does not pass a windowed program's console output on.
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
status=0
wine "$1" -o "$(winepath -w "$log"),txt" || status=$?
tr -d '\r' <"$log"
[ "$status" = 0 ] || fail "the window test program failed"

expect_registry $'Currency REG_SZ €\nGFT REG_SZ 42\nUE REG_SZ 42'
# Only the edited text, as one string value with its line break.
expect_registry 'sGreetThou REG_SZ Привет!\r\nКак дела?' Texts
echo "the session left the settings in the registry as expected"
