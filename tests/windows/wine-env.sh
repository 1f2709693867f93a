# Sourced by the Windows test scripts: a private wine prefix with Russian regional settings, quiet
# and without the Mono and Gecko installers. WINEPREFIX comes from the test's environment, and so
# does BRIMORA_APPLICATION_PATH, the registry key under HKCU\Software the program stores its
# settings in.
: "${WINEPREFIX:?set WINEPREFIX to the private wine prefix of the tests}"
: "${BRIMORA_APPLICATION_PATH:?set BRIMORA_APPLICATION_PATH to the name the settings are stored under}"
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=ru_RU.UTF-8
PATH=$PATH:/usr/lib/wine

# Creates the prefix the first time; wine's first start takes a while.
ensure_wine_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    mkdir -p "$WINEPREFIX"
    wine wineboot -i >/dev/null 2>&1
    wineserver -w
}

# A wine server of the window's own, on its X display. The prefix's server may be running for the
# console programs of the other tests (which wait while the window's tests run alone), and its
# desktop may belong to an X display that is gone; the window would never show there.
restart_wine_server() {
    wineserver -k 2>/dev/null || true
    wineserver -w
}

# The values of the registry key $1, one "Name REG_TYPE data" a line, sorted; in a text, a line
# break reads "\r\n" and a backslash "\\" as the export escapes them. `reg query` prints through the
# console code page (866 for Russian), which has no "€"; the UTF-16 export keeps every text.
registry_values() {
    local export_file
    export_file=$(mktemp --suffix=.reg)
    if wine reg export "$1" "$(winepath -w "$export_file")" /y >/dev/null 2>&1; then
        iconv -f UTF-16 -t UTF-8 "$export_file" | tr -d '\r' | sed -n \
            -e 's/^"\([^"]*\)"="\(.*\)"$/\1 REG_SZ \2/p' \
            -e 's/^"\([^"]*\)"=dword:\(.*\)$/\1 REG_DWORD 0x\2/p' \
            -e 's/^"\([^"]*\)"=hex(\([0-9a-f]*\)):.*$/\1 REG_TYPE_\2/p' | sort
    fi
    rm -f "$export_file"
}

# A registry section of the settings ($1, "General" by default), as registry_values prints it.
settings_in_registry() {
    registry_values "HKCU\\Software\\$BRIMORA_APPLICATION_PATH\\${1:-General}"
}

# Waits up to $2 seconds for a window titled $1 on the X display; prints its id.
wait_for_window() {
    local title=$1 seconds=$2 id
    for _ in $(seq $((seconds * 10))); do
        id=$(xdotool search --name "$title" 2>/dev/null | head -n1) && [ -n "$id" ] && {
            echo "$id"
            return 0
        }
        sleep 0.1
    done
    return 1
}

# Fails unless the settings section ($2, "General" by default) holds exactly the lines $1 (as
# settings_in_registry prints them).
expect_registry() {
    local stored
    stored=$(settings_in_registry "${2:-General}")
    [ "$stored" = "$1" ] || fail $'the registry holds\n'"$stored"$'\ninstead of\n'"$1"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
