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

# Everything the program does not need is left out: smaller, faster build, nothing to ship or patch.
CONFIGURE_OPTIONS=(
    -release -static -xplatform win32-g++ -qt-host-path /usr
    -no-opengl -no-dbus -nomake examples -nomake tests
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-vulkan -no-freetype -no-libjpeg -no-icu
)
CMAKE_OPTIONS=(-DFEATURE_tabletevent=OFF -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

# A CMake toolchain is the only way to name the posix-thread compilers; CROSS_COMPILE is ignored by Qt 6.
toolchain_text() {
    cat <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $TRIPLET-gcc-posix)
set(CMAKE_CXX_COMPILER $TRIPLET-g++-posix)
set(CMAKE_RC_COMPILER $TRIPLET-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$TRIPLET)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
TOOLCHAIN
}

build_key() {
    { echo "$DEBIAN_VERSION"; printf '%s\n' "${CONFIGURE_OPTIONS[@]}" "${CMAKE_OPTIONS[@]}"; toolchain_text;
      $TRIPLET-g++-posix -dumpversion; } | sha256sum | cut -c1-10
}

# The first deb-src address of Debian's main archive as this machine's apt knows it.
debian_mirror() {
    local mirror
    mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Label: Debian' 2>/dev/null | head -n1)
    if [[ -z $mirror ]]; then
        mirror=$(grep -rhoE '^(URIs:|deb) +[^ ]+' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
            awk '{print $2}' | grep -v security | head -n1)
    fi
    [[ -n $mirror ]] || { echo "no Debian archive in the apt sources" >&2; exit 1; }
    echo "${mirror%/}/"
}

# Downloads and unpacks the source with a private apt state, leaving the machine's apt configuration alone.
fetch_source() {
    local work=$1 apt_dir=$1/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(debian_mirror) bookworm main" \
        >"$apt_dir/sources.list"
    local apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
        -o APT::Sandbox::User=$(id -un))
    apt-get "${apt_options[@]}" update
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only "$DEBIAN_SOURCE=$DEBIAN_VERSION")
    (cd "$work" && dpkg-source -x ./*.dsc qtbase)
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
        fetch_source "$work"
        toolchain_text >"$work/toolchain.cmake"
        (cd "$work/build" &&
            ../qtbase/configure -prefix "$prefix" "${CONFIGURE_OPTIONS[@]}" -- \
                -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" "${CMAKE_OPTIONS[@]}")
    fi
    cmake --build "$work/build" --parallel "$(nproc)"
    # Installed beside the cache and moved into place whole: a half-made install never looks cached.
    # Qt's CMake files locate the install relative to themselves, so the move is safe.
    local staging="$work/install"
    rm -rf "$staging"
    cmake --install "$work/build" --prefix "$staging"
    rm -rf "$prefix"
    mv "$staging" "$prefix"
    rm -rf "$work"
    echo "static Qt for Windows built in $(((SECONDS - started) / 60)) min into $prefix"
    echo "$prefix" >&3
}

main "$@"
