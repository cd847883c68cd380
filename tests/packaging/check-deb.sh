#!/usr/bin/env bash
# Builds the Debian package from the build folder with cpack into a temporary folder and
# checks it: its name, its control fields, Depends with the Qt runtime, both SQL drivers
# and the translations but no database server, every dependency a package that exists
# here, its files with their modes, and lintian's verdict without an error or a warning.
# Without dpkg-dev (dpkg-shlibdeps) the test skips (exit 77), and without lintian that check
# does; in CI both fail instead.
#   check-deb.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
failed=0
fail() {
    echo "FEHLER: $*"
    failed=1
}

if ! command -v dpkg-shlibdeps >/dev/null; then
    if [ "${CI:-}" = true ]; then
        echo "FEHLER: in CI fehlt dpkg-shlibdeps (dpkg-dev)"
        exit 1
    fi
    echo "übersprungen: es fehlt dpkg-shlibdeps (scripts/install-deps.sh test)"
    exit 77
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
deb=$out/palunka_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
    echo "FEHLER: kein $(basename "$deb"); cpack machte: $(cd "$out" && ls ./*.deb 2>/dev/null)"
    exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = palunka ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ "$(field Description | wc -l)" -ge 3 ] || fail "Description ohne ausführlichen Text"

depends=$(field Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | sort -u)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6sql6 libqt6svg6 \
    libqt6sql6-sqlite libqt6sql6-mysql qt6-qpa-plugins qt6-translations-l10n libc6; do
    grep -qx "$needed" <<<"$names" || fail "Depends ohne $needed: $depends"
done
grep -E '^(mariadb-server|mysql-server|default-mysql-server)' <<<"$names" &&
    fail "Depends verlangt einen Datenbankserver: $depends"
# The program runs here, so everything it depends on is installed here under that name.
for name in $names; do
    dpkg-query -W "$name" >/dev/null 2>&1 || fail "Depends nennt $name, das es hier nicht gibt"
done

contents=$(dpkg-deb -c "$deb")
grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/palunka$' <<<"$contents" ||
    fail "usr/bin/palunka fehlt oder hat nicht 0755 root/root"
grep -v ' \./usr/' <<<"$contents" | grep . && fail "Dateien außerhalb von /usr"
grep -E '^-' <<<"$contents" | grep -Ev '^-rw-r--r-- root/root |/usr/bin/palunka$' &&
    fail "Dateien, die nicht 0644 root/root sind"
dpkg-deb -x "$deb" "$out/root"
gzip -dc "$out/root/usr/share/doc/palunka/changelog.gz" | sed -n 1p |
    grep -q "^palunka ($version) " || fail "changelog nennt nicht die Version $version"
[ "$(head -c4 "$out/root/usr/bin/palunka" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] ||
    fail "usr/bin/palunka ist kein Programm"

if command -v lintian >/dev/null; then
    # Info tags stay: lintian's spelling list takes the German "Programm" for a typo.
    out=$(lintian --no-tag-display-limit "$deb" 2>&1 | grep -E '^[EW]: ' || true)
    [ -z "$out" ] || fail "lintian: $out"
elif [ "${CI:-}" = true ]; then
    fail "in CI fehlt lintian"
else
    echo "lintian fehlt, seine Prüfung entfällt (scripts/install-deps.sh test)"
fi

exit $failed
