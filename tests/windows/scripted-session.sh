#!/usr/bin/env bash
# Runs the window test program (a Windows Qt Test program driving the real window) under wine,
# then checks with `reg query` what the session left in the registry.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
ensure_wine_prefix

wine "$1" || fail "the window test program failed"
wineserver -w

expect_registry $'Currency REG_SZ €\nGFT REG_SZ 42\nUE REG_SZ 42'
echo "the session left the settings in the registry as expected"
