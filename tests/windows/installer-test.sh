#!/usr/bin/env bash
# The installer in a fresh wine prefix: a silent install into Program Files with a Start-menu
# entry, the installed program starting, and a silent uninstall that keeps the user's settings.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
installer=$1

rm -rf "$WINEPREFIX"
ensure_wine_prefix

wine "$installer" /S || fail "the installer failed"
wineserver -w
program_dir="$WINEPREFIX/drive_c/Program Files/BrimoraIncome"
for file in brimora-income.exe brimora-report.exe uninstall.exe; do
    [ -f "$program_dir/$file" ] || fail "$file is not in Program Files"
done
shortcut=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Brimora - расчет бонусов.lnk')
[ -n "$shortcut" ] || fail "no Start-menu entry"

wine 'C:\Program Files\BrimoraIncome\brimora-income.exe' &
program=$!
wait_for_window "Расчет бонусов за личный объем" 60 >/dev/null || fail "the installed program shows no window"
for _ in $(seq 50); do
    [ -n "$(settings_in_registry)" ] && break
    sleep 0.2
done
wine taskkill /im brimora-income.exe >/dev/null 2>&1 || fail "could not ask the program to close"
wait "$program" || fail "the installed program ended with an error"
wineserver -w

wine 'C:\Program Files\BrimoraIncome\uninstall.exe' /S || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself; wait until every wine program has ended.
wineserver -w
[ ! -e "$program_dir" ] || fail "the program folder is still there: $(ls "$program_dir")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ -n "$(settings_in_registry)" ] || fail "the uninstaller removed the user's settings"
echo "installed, started, uninstalled; the settings stay"
