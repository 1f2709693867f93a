# Sourced by the scripts that build a library from Debian's source (Qt for Windows, zlib for
# WebAssembly): fetches a source package with a private apt state, leaving the machine's apt
# configuration alone.

# The first address of Debian's main archive in the apt sources, for a machine whose apt lists
# are not downloaded yet.
debian_mirror() {
    local mirror
    mirror=$(grep -rhoE '^(URIs:|deb) +[^ ]+' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
        awk '{print $2}' | grep -v security | head -n1)
    [[ -n $mirror ]] || { echo "no Debian archive in the apt sources" >&2; exit 1; }
    echo "${mirror%/}/"
}

# A deb-src line for each suite of Debian's archive this machine's apt knows (bookworm, its
# updates and its security fixes), so the source of an installed package's very version is found.
debian_source_lines() {
    local suites
    # The release's own suite first: apt takes a version's files from the first one listing it.
    suites=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Origin: Debian' \
        2>/dev/null | sort -u | sort -s -t' ' -k2,2)
    [[ -n $suites ]] || suites="$(debian_mirror) bookworm main"
    sed 's|^|deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] |' <<<"$suites"
}

# Downloads the source package in the first of the versions the archive still serves (a security
# suite's index can name a version whose source is gone from its mirror) into work and unpacks it
# into work/folder; the version is then in its debian/changelog.
fetch_debian_source() { # work source folder version...
    local work=$1 source=$2 folder=$3 apt_dir=$1/apt version
    shift 3
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
    debian_source_lines >"$apt_dir/sources.list"
    local apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
        -o APT::Sandbox::User="$(id -un)")
    apt-get "${apt_options[@]}" update
    for version in "$@"; do
        if (cd "$work" && apt-get "${apt_options[@]}" source --download-only "$source=$version"); then
            (cd "$work" && dpkg-source -x ./*.dsc "$folder")
            return
        fi
        # A partial download, not to be mistaken for the next version's.
        rm -f "$work"/*.dsc "$work"/*.tar.* "$work"/*.diff.gz
        echo "The source of $source $version cannot be downloaded; trying the next version" >&2
    done
    echo "None of the versions $* of the source $source can be downloaded" >&2
    exit 1
}
