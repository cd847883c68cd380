#!/usr/bin/env bash
# Installs what building and running need (no database server), builds the program in
# Release and starts it from the per-user data folder, where it keeps the lists: deleting
# or rebuilding build/ never touches them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target palunka -j2

# The folder the installed program uses too. Started from a writable folder, Palunka keeps
# its data beside itself, so the copy started here keeps it there.
data=${XDG_DATA_HOME:-$HOME/.local/share}/Palunka
mkdir -p "$data"
# Earlier, run.sh started build/palunka, which kept the lists in build/.
if [ -f build/palunka.db ] && [ ! -e "$data/palunka.db" ]; then
    for f in palunka.db palunka.ini backups; do
        if [ -e "build/$f" ]; then mv "build/$f" "$data/"; fi
    done
    echo "Die Listen aus build/ liegen jetzt in $data"
elif [ -f build/palunka.db ]; then
    echo "Hinweis: build/palunka.db bleibt liegen; Palunka nutzt $data/palunka.db"
fi
install -m 0755 build/palunka "$data/palunka"
exec "$data/palunka"
