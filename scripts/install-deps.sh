#!/usr/bin/env bash
# Installs the Debian packages Palunka needs, and only those that are missing, so a second
# run costs about a second.
#
#   scripts/install-deps.sh run    # building and running the program
#   scripts/install-deps.sh test   # that, and what the tests need: a MariaDB server and
#                                  # client, Xvfb, the desktop and AppStream validators,
#                                  # the tools that build and check the Debian package
#                                  # (dpkg-dev, lintian)
set -euo pipefail

run_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-qpa-plugins
    libqt6sql6-sqlite libqt6sql6-mysql libqt6svg6
    fonts-dejavu-core
)
test_packages=(
    mariadb-server mariadb-client sqlite3
    xvfb xauth
    desktop-file-utils appstream man-db dpkg-dev lintian
)

case "${1:-}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "Aufruf: $0 run|test" >&2
    exit 2
    ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "Dieses Skript installiert Debian-Pakete (apt-get); hier gibt es kein apt-get." >&2
    echo "Gebraucht werden: ${packages[*]}" >&2
    exit 1
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "Es fehlen Debian-Pakete: ${missing[*]}" >&2
    echo "Sie lassen sich nur als root oder mit sudo installieren, und sudo gibt es hier nicht." >&2
    echo "Bitte als root ausführen:  apt-get install ${missing[*]}" >&2
    exit 1
fi

echo "Installiere fehlende Pakete: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get update -qq ||
    ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "Die Pakete ließen sich nicht installieren (siehe oben). Als root oder mit einem" >&2
    echo "Benutzer, der sudo darf:  apt-get install ${missing[*]}" >&2
    exit 1
fi
