#!/usr/bin/env bash
# Creates the tests' wine prefix once, so the tests after it start quickly.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
ensure_wine_prefix
