#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB, runs every test against it
# and stops it again. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2

export PALUNKA_MARIADB_STATE="$PWD/build/mariadb-test.state"
scripts/mariadb-test-server.sh stop
trap 'scripts/mariadb-test-server.sh stop' EXIT
eval "$(scripts/mariadb-test-server.sh start)"

ctest --test-dir build --output-on-failure --timeout 600
