#!/usr/bin/env bash
# Installs the build folder into a temporary DESTDIR under /usr and checks what lands there:
# exactly the files of a desktop program, icons of the sizes their folders name, a desktop
# file whose program and icon exist, and the validators' verdict without a warning.
# A validator that is missing skips the test (exit 77), except in CI, where it fails.
#   check-install.sh <build folder>
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
id=de.palunka.palunka
failed=0
fail() {
    echo "FEHLER: $*"
    failed=1
}

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
usr=$dest/usr

expected="bin/palunka
share/applications/$id.desktop
share/doc/palunka/changelog.gz
share/doc/palunka/copyright
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/palunka.1.gz
share/metainfo/$id.metainfo.xml"
installed=$(cd "$dest" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$installed" != "$(echo "$expected" | sed 's|^|usr/|' | sort)" ]; then
    fail "installiert wurde nicht genau, was erwartet ist:"
    diff <(echo "$expected" | sed 's|^|usr/|' | sort) <(echo "$installed") || true
fi
[ -x "$usr/bin/palunka" ] || fail "usr/bin/palunka ist nicht ausführbar"

# Width and height of a PNG, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}
for size in 48x48 128x128; do
    png=$usr/share/icons/hicolor/$size/apps/$id.png
    [ -f "$png" ] && [ "$(png_size "$png")" != "$size" ] &&
        fail "$png ist $(png_size "$png") groß, nicht $size"
done

desktop=$usr/share/applications/$id.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$usr/bin/$exec_name" ] || fail "Exec=$exec_name ist nicht installiert"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon ist nicht installiert"
grep -qx 'StartupWMClass=Palunka' "$desktop" || fail "StartupWMClass passt nicht zur Fensterklasse"

missing=()
command -v desktop-file-validate >/dev/null || missing+=(desktop-file-utils)
command -v appstreamcli >/dev/null || missing+=(appstream)
command -v man >/dev/null || missing+=(man-db)
if [ ${#missing[@]} -gt 0 ]; then
    [ $failed -eq 0 ] || exit 1
    if [ "${CI:-}" = true ]; then
        echo "FEHLER: in CI fehlen die Prüfprogramme: ${missing[*]}"
        exit 1
    fi
    echo "übersprungen: es fehlen ${missing[*]} (scripts/install-deps.sh test)"
    exit 77
fi

out=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$out" ] || fail "desktop-file-validate: $out"
# validate-tree also checks that the desktop file the metainfo launches is installed.
if ! out=$(appstreamcli validate-tree --no-net --pedantic --explain "$dest" 2>&1) ||
    grep -q '^ *[EWIP]: ' <<<"$out"; then
    fail "appstreamcli: $out"
fi
out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l "$usr/share/man/man1/palunka.1.gz" 2>&1 >/dev/null) || true
[ -z "$out" ] || fail "man: $out"

exit $failed
