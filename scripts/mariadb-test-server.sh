#!/usr/bin/env bash
# A private MariaDB server for the tests and the benchmark: fresh data folder,
# loopback only, a free port, its own socket, a root password, database `palunka`.
#
#   eval "$(scripts/mariadb-test-server.sh start)"   # exports PALUNKA_TEST_MYSQL_*
#   scripts/mariadb-test-server.sh env               # prints the exports again
#   scripts/mariadb-test-server.sh stop              # stops it and removes its folder
set -euo pipefail

state_file=${PALUNKA_MARIADB_STATE:-/tmp/palunka-mariadb-test.state}
password=palunka-test

find_mariadbd() {
    for c in mariadbd mysqld /usr/sbin/mariadbd /usr/sbin/mysqld; do
        command -v "$c" >/dev/null 2>&1 && { command -v "$c"; return; }
    done
    echo "mariadbd not found (run scripts/install-deps.sh)" >&2
    exit 1
}

free_port() {
    local port
    for _ in $(seq 1 200); do
        port=$((20000 + RANDOM % 20000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return
        fi
    done
    echo "no free port found" >&2
    exit 1
}

print_env() {
    # shellcheck disable=SC1090
    . "$state_file"
    cat <<ENV
export PALUNKA_TEST_MYSQL_HOST=127.0.0.1
export PALUNKA_TEST_MYSQL_PORT=$PORT
export PALUNKA_TEST_MYSQL_USER=root
export PALUNKA_TEST_MYSQL_PASSWORD=$password
export PALUNKA_TEST_MYSQL_DATABASE=palunka
export PALUNKA_TEST_MYSQL_SOCKET=$DIR/mysqld.sock
ENV
}

start() {
    local daemon dir port
    daemon=$(find_mariadbd)
    dir=$(mktemp -d /tmp/palunka-mariadb.XXXXXX)
    port=$(free_port)
    mariadb-install-db --no-defaults --datadir="$dir/data" --user="$(id -un)" \
        --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 || {
        cat "$dir/install.log" >&2
        exit 1
    }
    "$daemon" --no-defaults --datadir="$dir/data" --socket="$dir/mysqld.sock" \
        --port="$port" --bind-address=127.0.0.1 --pid-file="$dir/mysqld.pid" \
        --user="$(id -un)" --skip-log-bin --skip-name-resolve \
        --innodb-buffer-pool-size=64M --innodb-log-file-size=16M \
        --innodb-flush-log-at-trx-commit=2 --character-set-server=utf8mb4 \
        --collation-server=utf8mb4_general_ci >"$dir/server.log" 2>&1 &
    echo "DIR=$dir" >"$state_file"
    echo "PORT=$port" >>"$state_file"
    for _ in $(seq 1 150); do
        mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot -e 'select 1' >/dev/null 2>&1 && break
        sleep 0.1
    done
    mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot <<SQL || { cat "$dir/server.log" >&2; exit 1; }
ALTER USER 'root'@'localhost' IDENTIFIED BY '$password';
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1';
ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
CREATE DATABASE IF NOT EXISTS palunka CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
FLUSH PRIVILEGES;
SQL
    print_env
}

stop() {
    [ -f "$state_file" ] || exit 0
    # shellcheck disable=SC1090
    . "$state_file"
    if [ -f "$DIR/mysqld.pid" ]; then
        local pid
        pid=$(cat "$DIR/mysqld.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -rf "$DIR" "$state_file"
}

case "${1:-}" in
start) start ;;
stop) stop ;;
env) print_env ;;
*)
    echo "usage: $0 start|stop|env" >&2
    exit 2
    ;;
esac
