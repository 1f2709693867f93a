#!/usr/bin/env bash
# The program itself under wine: it starts with a value of the wrong type in the registry, shows its
# window with the default in that field, stores the missing values, leaves the number it cannot show
# as it is, and ends when its window is closed.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
ensure_wine_prefix
restart_wine_server

wine reg delete "HKCU\\Software\\$BRIMORA_APPLICATION_PATH" /f >/dev/null 2>&1 || true
wine reg add "HKCU\\Software\\$BRIMORA_APPLICATION_PATH\\General" /v UE /t REG_DWORD /d 7 /f >/dev/null

wine "$1" &
program=$!
wait_for_window "Расчет бонусов за личный объем" 60 >/dev/null || fail "no window appeared"
# The first save comes with the first title update, a tenth of a second after the window shows.
for _ in $(seq 50); do
    [[ $(settings_in_registry) == *"GFT REG_SZ 42"* ]] && break
    sleep 0.2
done
wine taskkill /im "$(basename "$1")" >/dev/null 2>&1 || fail "could not ask the program to close"
wait "$program" || fail "the program ended with an error"

expect_registry $'Currency REG_SZ руб\nGFT REG_SZ 42\nUE REG_DWORD 0x00000007'
echo "the program started, stored the missing values, kept the number and closed"
