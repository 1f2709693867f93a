#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and checks that every file the desktop
# entry and the metainfo name is where they say, with the dependencies a user's system needs, and
# that lintian finds nothing wrong with it.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -B "$scratch/out" >/dev/null)
debs=("$scratch"/out/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package built: ${debs[*]}"
deb=${debs[0]}
# The file is named as Debian's tools name it: package_version_architecture.deb.
expected=$(dpkg-deb -f "$deb" Package)_$(dpkg-deb -f "$deb" Version)_$(dpkg-deb -f "$deb" Architecture).deb
[ "$(basename "$deb")" = "$expected" ] || fail "package file $(basename "$deb"), expected $expected"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "package for $(dpkg-deb -f "$deb" Architecture) built on $(dpkg --print-architecture)"
root=$scratch/root
dpkg-deb -x "$deb" "$root"

for file in usr/bin/brimora-income usr/bin/brimora-report; do
    [ -x "$root/$file" ] || fail "$file missing or not executable"
done
desktop=$root/usr/share/applications/brimora-income.desktop
[ -f "$desktop" ] || fail "desktop entry missing"
desktop-file-validate "$desktop" || fail "installed desktop entry invalid"
icon=$(sed -n 's/^Icon=//p' "$desktop")
exec=$(sed -n 's/^Exec=//p' "$desktop" | cut -d' ' -f1)
[ -x "$root/usr/bin/$exec" ] || fail "Exec=$exec is not an installed program"
for file in "scalable/apps/$icon.svg" "48x48/apps/$icon.png" "256x256/apps/$icon.png"; do
    [ -s "$root/usr/share/icons/hicolor/$file" ] || fail "icon $file missing"
done
# Width and height are the big-endian words at bytes 16 to 23 of a PNG.
size=$(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" | tr -s ' ')
[ "$size" = " 0 0 0 48 0 0 0 48" ] || fail "48 px icon has another size:$size"

metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml) || fail "metainfo missing"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "installed metainfo invalid"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ "$launchable" = "$(basename "$desktop")" ] || fail "metainfo launches $launchable"
for program in brimora-income brimora-report; do
    [ -s "$root/usr/share/man/man1/$program.1.gz" ] || fail "manual page of $program missing"
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
    grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

report=$(LC_ALL=C.UTF-8 "$root/usr/bin/brimora-report" --pv=260 --locale=ru_RU)
grep -q '\*ИТОГО выходит 5.712 руб\.\*' <<<"$report" || fail "installed brimora-report printed: $report"
# Debian's own checks of a package: neither an error nor a warning.
lintian_report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $lintian_report"
echo "package ok: $(basename "$deb")"
