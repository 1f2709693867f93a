#!/usr/bin/env bash
# Builds zlib for WebAssembly with emscripten from Debian's zlib source, in the version of this
# machine's zlib1g-dev where the archive still serves it, caches its headers and libz.a under
# ~/.cache/brimora/ and prints their install prefix as the last line of stdout.
set -euo pipefail
exec 3>&1 1>&2 # progress to stderr; only the prefix goes to the caller

DEBIAN_SOURCE=zlib
DEBIAN_PACKAGE=zlib1g-dev
CACHE_ROOT=${XDG_CACHE_HOME:-$HOME/.cache}/brimora
# The library's own files, as its Makefile puts them into libz.a (no examples, no minizip).
SOURCES=(adler32 crc32 deflate infback inffast inflate inftrees trees zutil compress uncompr
    gzclose gzlib gzread gzwrite)
CFLAGS=(-Os)

source "$(dirname "$0")/../debian-source.sh"

# The version apt knows for zlib1g-dev, as installed here: the page then inflates as the native
# programs do.
wanted_version() {
    local installed
    installed=$(dpkg-query -W -f='${db:Status-Status} ${source:Version}' \
        "$DEBIAN_PACKAGE:$(dpkg --print-architecture)" 2>/dev/null) || true
    if [[ $installed == installed\ * ]]; then
        echo "${installed#installed }"
    else
        other_versions | sed -n 1p # reads all, so apt-cache never writes into a closed pipe
    fi
}

# The versions of zlib1g-dev apt knows, newest first (its candidate first).
other_versions() {
    apt-cache madison "$DEBIAN_PACKAGE" | awk -F' *[|] *' 'NF {print $2}'
}

# Changes with this script and with the compiler, so either makes a new build. (sed reads all of
# its input: head would leave emcc writing into a closed pipe, which pipefail counts as a failure.)
build_key() {
    { cat "$0"; emcc --version | sed -n 1p; } | sha256sum | cut -c1-10
}

prefix_for() { # version key
    echo "$CACHE_ROOT/zlib-wasm-${1#*:}-$2" # without the epoch "1:", which paths do not need
}

# Where the archive no longer serves the wanted version's source, the version built instead.
substitute_note() { # version key
    echo "$(prefix_for "$1" "$2").built-from"
}

# The build for the wanted version, or the one made in its place, if there is one.
cached_prefix() { # version key
    local prefix note
    prefix=$(prefix_for "$1" "$2") note=$(substitute_note "$1" "$2")
    [[ -f $note ]] && prefix=$(prefix_for "$(cat "$note")" "$2")
    [[ -f $prefix/lib/libz.a ]] && echo "$prefix"
}

# Compiles the library in source into prefix/lib/libz.a and its headers into prefix/include.
build_into() { # source prefix
    local source=$1 prefix=$2 name
    # As zlib's configure does on a system with unistd.h and stdarg.h (emscripten's has both).
    sed -i -e 's|^#ifdef HAVE_UNISTD_H\(.*\) may be|#if 1\1 was|' \
        -e 's|^#ifdef HAVE_STDARG_H\(.*\) may be|#if 1\1 was|' "$source/zconf.h"
    mkdir -p "$prefix/lib" "$prefix/include" "$source/objects"
    for name in "${SOURCES[@]}"; do
        emcc "${CFLAGS[@]}" -c "$source/$name.c" -o "$source/objects/$name.o"
    done
    emar rcs "$prefix/lib/libz.a" "$source"/objects/*.o
    cp "$source/zlib.h" "$source/zconf.h" "$prefix/include/"
}

main() {
    local key wanted prefix
    key=$(build_key)
    wanted=$(wanted_version)
    [[ -n $wanted ]] || { echo "apt knows no version of $DEBIAN_PACKAGE" >&2; exit 1; }
    mkdir -p "$CACHE_ROOT"
    # A second caller waits for the first build and reuses it.
    exec 9>"$CACHE_ROOT/zlib-wasm-$key.lock"
    flock 9
    if prefix=$(cached_prefix "$wanted" "$key"); then
        echo "zlib for WebAssembly found in $prefix"
        echo "$prefix" >&3
        return
    fi

    local work="$CACHE_ROOT/zlib-wasm-$key.build" versions built
    rm -rf "$work"
    mkdir -p "$work"
    mapfile -t versions < <(other_versions | grep -vxF "$wanted")
    fetch_debian_source "$work" "$DEBIAN_SOURCE" zlib "$wanted" "${versions[@]}"
    built=$(dpkg-parsechangelog -l "$work/zlib/debian/changelog" -S Version)
    prefix=$(prefix_for "$built" "$key")
    # Built beside the cache and moved into place whole: a half-made build never looks cached.
    build_into "$work/zlib" "$work/install"
    rm -rf "$prefix"
    mv "$work/install" "$prefix"
    rm -rf "$work"
    [[ $built == "$wanted" ]] || echo "$built" >"$(substitute_note "$wanted" "$key")"
    echo "zlib $built for WebAssembly built into $prefix"
    echo "$prefix" >&3
}

main "$@"
