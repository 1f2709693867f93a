#!/usr/bin/env bash
# Builds a static Qt (Core, Gui, Widgets, Test) for 64-bit Windows with MinGW-w64 from Debian's qtbase source,
# caches it under ~/.cache/brimora/ and prints its install prefix as the last line of stdout.
set -euo pipefail
exec 3>&1 1>&2 # progress to stderr; only the prefix goes to the caller

QT_VERSION=6.4.2
DEBIAN_SOURCE=qt6-base
DEBIAN_VERSION=6.4.2+dfsg-10
TRIPLET=x86_64-w64-mingw32
CACHE_ROOT=${XDG_CACHE_HOME:-$HOME/.cache}/brimora

# Everything the program, its tests and the installer do not use is left out: a smaller and faster
# build, nothing to ship or patch. The build's own timings are kept beside the install
# (build-times.log, ninja's log), so the cost of what is left can be measured.
CONFIGURE_OPTIONS=(
    -release -static -xplatform win32-g++ -qt-host-path /usr
    -no-opengl -no-dbus -nomake examples -nomake tests
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-vulkan -no-freetype -no-libjpeg -no-icu
    # Text is shaped by Windows' own font engine; the bundled HarfBuzz is the largest 3rd-party part.
    -no-harfbuzz
    # The Direct2D platform plugin compiles the whole Windows platform plugin a second time. Qt
    # builds its DirectWrite font database only beside it, while the Windows plugin still asks for
    # it, so that (opt-in) database goes too; the default GDI one stays.
    -no-feature-direct2d -no-feature-directwrite3
    # Image formats, documents and desktop parts the program never reads, writes or shows.
    -no-gif -no-ico -no-feature-movie -no-feature-pdf -no-feature-textodfwriter
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-imageformat_ppm
    -no-feature-imageformat_xbm -no-feature-systemtrayicon -no-feature-sessionmanager
    -no-feature-undogroup
    # Widgets the windows do not have.
    -no-feature-mdiarea -no-feature-dockwidget -no-feature-calendarwidget -no-feature-datetimeedit
    -no-feature-colordialog -no-feature-fontdialog -no-feature-fontcombobox -no-feature-wizard
    -no-feature-undoview -no-feature-lcdnumber -no-feature-dial -no-feature-splashscreen
    -no-feature-keysequenceedit -no-feature-syntaxhighlighter -no-feature-columnview
    -no-feature-tablewidget -no-feature-treewidget
    -no-feature-datawidgetmapper -no-feature-errormessage -no-feature-toolbox
    -no-feature-commandlinkbutton
)
CMAKE_OPTIONS=(-DFEATURE_tabletevent=OFF -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
TOOLCHAIN=$(cd "$(dirname "$0")/../../cmake" && pwd)/toolchain-mingw64.cmake
source "$(dirname "$0")/../debian-source.sh"

build_key() {
    { echo "$DEBIAN_VERSION"; printf '%s\n' "${CONFIGURE_OPTIONS[@]}" "${CMAKE_OPTIONS[@]}"; cat "$TOOLCHAIN";
      $TRIPLET-g++-posix -dumpversion; } | sha256sum | cut -c1-10
}

main() {
    local key prefix
    key=$(build_key)
    prefix="$CACHE_ROOT/qt-$QT_VERSION-mingw-$key"
    mkdir -p "$CACHE_ROOT"
    # A second caller (./dev windows beside ./dev cross) waits for the first build and reuses it.
    exec 9>"$prefix.lock"
    flock 9
    if [[ -f $prefix/lib/cmake/Qt6/Qt6Config.cmake ]]; then
        echo "static Qt for Windows found in $prefix"
        echo "$prefix" >&3
        return
    fi

    # An interrupted build is taken up again where it stopped; only a finished install counts.
    local work="$prefix.build"
    local started=$SECONDS
    if [[ ! -f $work/build/build.ninja ]]; then
        rm -rf "$work"
        mkdir -p "$work/build"
        fetch_debian_source "$work" "$DEBIAN_SOURCE" qtbase "$DEBIAN_VERSION"
        (cd "$work/build" &&
            ../qtbase/configure -prefix "$prefix" "${CONFIGURE_OPTIONS[@]}" -- \
                -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" "${CMAKE_OPTIONS[@]}")
    fi
    cmake --build "$work/build" --parallel "$(nproc)"
    # Installed beside the cache and moved into place whole: a half-made install never looks cached.
    # Qt's CMake files locate the install relative to themselves, so the move is safe.
    local staging="$work/install"
    rm -rf "$staging"
    cmake --install "$work/build" --prefix "$staging"
    cp "$work/build/.ninja_log" "$staging/build-times.log"
    rm -rf "$prefix"
    mv "$staging" "$prefix"
    rm -rf "$work"
    echo "static Qt for Windows built in $(((SECONDS - started) / 60)) min into $prefix"
    echo "$prefix" >&3
}

main "$@"
