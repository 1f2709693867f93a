#!/usr/bin/env bash
# The installer in a fresh wine prefix: a silent install into Program Files with a Start-menu
# entry and an uninstall entry as Windows' list of programs shows it; the installed program
# starting; while it runs, a silent update that stops and leaves it alone, an uninstall that asks
# to close it (cancelled: nothing changes; closed and tried again: everything goes), and a silent
# uninstall that removes the rest and the entry and leaves the program's file to the next
# restart; and a silent uninstall of a closed program that removes everything at once. The
# settings always stay.
# Arguments: the installer, and the version, publisher and update page its entry names.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
installer=$1 version=$2 publisher=$3 updates_url=$4

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\BrimoraIncome'
program_dir="$WINEPREFIX/drive_c/Program Files/BrimoraIncome"
program='C:\Program Files\BrimoraIncome\brimora-income.exe'
window_title="Расчет бонусов за личный объем"

install_silently() {
    wine "$installer" /S || fail "the installer failed"
    wineserver -w
    for file in brimora-income.exe brimora-report.exe uninstall.exe; do
        [ -f "$program_dir/$file" ] || fail "$file is not in Program Files"
    done
}

start_program() {
    wine "$program" &
    program_pid=$!
    wait_for_window "$window_title" 60 >/dev/null || fail "the installed program shows no window"
}

close_program() {
    wine taskkill /im brimora-income.exe >/dev/null 2>&1 ||
        fail "could not ask the program to close"
    wait "$program_pid" || fail "the installed program ended with an error"
}

# The entry's values as the list of programs shows them, in KiB the size of the installed files.
expect_uninstall_entry() {
    local bytes=0 file shown expected
    for file in "$program_dir"/*; do
        bytes=$((bytes + $(stat -c %s "$file")))
    done
    shown=$(registry_values "$uninstall_key" |
        grep -E '^(Display(Icon|Name|Version)|EstimatedSize|InstallDate|Publisher|URLUpdateInfo) ') ||
        true
    expected=$(printf '%s\n' \
        'DisplayIcon REG_SZ C:\\Program Files\\BrimoraIncome\\brimora-income.exe' \
        'DisplayName REG_SZ Brimora: расчет бонусов' \
        "DisplayVersion REG_SZ $version" \
        "EstimatedSize REG_DWORD $(printf '0x%08x' $(((bytes + 1023) / 1024)))" \
        "InstallDate REG_SZ $(date +%Y%m%d)" \
        "Publisher REG_SZ $publisher" \
        "URLUpdateInfo REG_SZ $updates_url")
    [ "$shown" = "$expected" ] ||
        fail $'the uninstall entry holds\n'"$shown"$'\ninstead of\n'"$expected"
}

# As Windows starts it from the entry, the uninstaller hands over to a copy of itself in the
# temporary folder and ends at once with 0. Started as that copy is, from elsewhere with _?= and
# the folder, its own exit code tells; _?= takes the rest of the command line as it is, unquoted,
# so the folder goes by its short name. Wine hands Linux the exit code's low byte.
run_uninstaller_copy() { # its options
    local copy="$WINEPREFIX/drive_c/windows/temp/brimora-uninstall.exe" folder
    cp "$program_dir/uninstall.exe" "$copy"
    folder=$(winepath -s 'C:\Program Files\BrimoraIncome')
    wine "$(winepath -w "$copy")" "$@" "_?=$folder" >/dev/null
}

# The uninstaller's window and its question box have the same caption, the window's with a blank
# at the end. Keys go to the window that has the focus, as a person's do.
uninstaller_window() { wait_for_window '^Удаление Brimora: расчет бонусов $' 60; }
question_box() { wait_for_window '^Удаление Brimora: расчет бонусов$' 60; }
press() { xdotool windowfocus --sync "$1" key "$2"; }

# Starts the uninstaller as a person does, with the program open: "Удалить" on its first page
# brings up the question to close the program.
start_uninstall_of_running_program() {
    run_uninstaller_copy &
    uninstaller_pid=$!
    uninstaller=$(uninstaller_window) || fail "the uninstaller shows no window"
    press "$uninstaller" Return
    box=$(question_box) || fail "the uninstaller does not ask to close the running program"
}

# Closes the uninstaller's last page, pressing Enter until "Закрыть", its default button once the
# page has finished, takes it; sets status to its exit code.
finish_uninstaller() {
    for _ in $(seq 100); do
        xdotool getwindowname "$uninstaller" >/dev/null 2>&1 || break
        press "$uninstaller" Return 2>/dev/null || true
        sleep 0.3
    done
    status=0
    wait "$uninstaller_pid" || status=$?
}

# Waits up to $2 seconds for the file or folder $1 to go.
wait_until_gone() {
    for _ in $(seq $(($2 * 10))); do
        [ -e "$1" ] || return 0
        sleep 0.1
    done
    return 1
}

rm -rf "$WINEPREFIX"
ensure_wine_prefix

install_silently
shortcut=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Brimora - расчет бонусов.lnk')
[ -n "$shortcut" ] || fail "no Start-menu entry"
expect_uninstall_entry

start_program
for _ in $(seq 50); do
    [ -n "$(settings_in_registry)" ] && break
    sleep 0.2
done

# An update cannot replace a running program's file: silently, with nobody to close the
# program, it stops with NSIS's "aborted" code and changes nothing. (Until the program is closed,
# wineserver -w would wait for it too; wine itself waits for the program it starts.)
status=0
wine "$installer" /S || status=$?
[ "$status" -eq 2 ] || fail "the installer ended with $status over the running program, not 2"
[ -n "$(xdotool search --name "$window_title")" ] || fail "the update closed the running program"
expect_uninstall_entry

# Cancelled at the question, the uninstall changes nothing and ends with NSIS's "aborted" code.
start_uninstall_of_running_program
press "$box" Escape
finish_uninstaller
[ "$status" -eq 2 ] || fail "the cancelled uninstaller ended with $status, not 2"
for file in brimora-income.exe brimora-report.exe uninstall.exe; do
    [ -f "$program_dir/$file" ] || fail "the cancelled uninstaller removed $file"
done
[ -e "$shortcut" ] || fail "the cancelled uninstaller removed the Start-menu entry"
expect_uninstall_entry

# Removing it silently: all the rest goes, the program's file and folder at the next restart,
# and the exit code says so (3010, "restart needed", as Windows Installer has it).
status=0
run_uninstaller_copy /S || status=$?
[ "$status" -eq $((3010 % 256)) ] ||
    fail "the uninstaller ended with $status while the program ran, not 3010"
[ -z "$(registry_values "$uninstall_key")" ] || fail "the uninstall entry is still there"
for file in brimora-report.exe uninstall.exe; do
    [ ! -e "$program_dir/$file" ] || fail "$file is still there"
done
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
pending=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
    /v PendingFileRenameOperations 2>/dev/null) || true
[[ $pending == *'\??\C:\Program Files\BrimoraIncome\brimora-income.exe\0\0'* ]] ||
    fail "the program's file is not marked for removal at the next restart: $pending"
close_program
wineserver -w
wine wineboot -r >/dev/null 2>&1
wineserver -w
[ ! -e "$program_dir" ] ||
    fail "after a restart the program folder is still there: $(ls "$program_dir")"
[ -n "$(settings_in_registry)" ] || fail "the uninstaller removed the user's settings"

# The program closed after the question, a retry removes everything at once.
install_silently
start_program
start_uninstall_of_running_program
close_program
press "$box" Return
wait_until_gone "$program_dir" 60 || fail "after the retry the program folder is still there"
finish_uninstaller
[ "$status" -eq 0 ] || fail "the uninstaller ended with $status after the retry, not 0"
wineserver -w
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ -z "$(registry_values "$uninstall_key")" ] || fail "the uninstall entry is still there"

# With the program closed, the uninstall started as Windows starts it removes everything at once.
install_silently
wine 'C:\Program Files\BrimoraIncome\uninstall.exe' /S || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself; wait until every wine program has ended.
wineserver -w
[ ! -e "$program_dir" ] || fail "the program folder is still there: $(ls "$program_dir")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ -z "$(registry_values "$uninstall_key")" ] || fail "the uninstall entry is still there"
[ -n "$(settings_in_registry)" ] || fail "the uninstaller removed the user's settings"
echo "installed with its entry; kept while it ran; removed at the restart or at once; settings stay"
