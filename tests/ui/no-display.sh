#!/bin/sh
# The window program started where no window can open: no display variable, a display nobody
# serves, a platform plugin that does not exist. Each must end with exit code 1 and a Russian
# message naming the problem, never with Qt's abort (exit 134) and a core dump.
program=$1
failures=0

expect() { # description, expected message part, then the environment settings
    what=$1 part=$2
    shift 2
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 >/dev/null)
    code=$?
    if [ "$code" -ne 1 ] || ! printf '%s\n' "$err" | grep -q "brimora-income: не удалось открыть окно: $part"; then
        echo "FAIL: $what: exit $code, said: $err"
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

expect "no display at all" "нет графического экрана"
expect "X11 asked for, no DISPLAY" "нет графического экрана X11" QT_QPA_PLATFORM=xcb
expect "display nobody serves" "нет связи с экраном «:97»" DISPLAY=:97
expect "platform plugin missing" "не найден модуль платформы Qt «nosuch»" QT_QPA_PLATFORM=nosuch
[ "$failures" -eq 0 ]
