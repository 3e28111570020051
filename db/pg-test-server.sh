#!/bin/sh
# A throw-away PostgreSQL server for tests.
#
#   pg-test-server.sh start STATE   initdb in a new folder under /tmp, start the
#                                   server on 127.0.0.1 and a unix socket in
#                                   that folder, create the database and roles,
#                                   and write the connection facts to STATE
#   pg-test-server.sh stop STATE    stop that server and remove its folder
#
# STATE is a shell file: PG_DIR (data and socket folder), PG_PORT, PG_USER,
# PG_PASSWORD, PG_DATABASE, and PG_SEMI_USER/PG_SEMI_PASSWORD, a second role
# whose password holds ";", "}", "=" and quotes. The server refuses to run
# as root, so under root every server command runs as the user postgres.
# The first free port from 55432 on is taken (PG_TEST_PORT overrides).
set -eu

BIN=${PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}
command="$1"
state="$2"

as_server_user() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$command" in
start)
  dir=$(mktemp -d /tmp/brevantor-pg.XXXXXX)
  # A start that fails or is interrupted leaves neither a server nor its
  # folder behind.
  trap 'status=$?
    if [ "$status" -ne 0 ]; then
      [ -f "$dir/data/postmaster.pid" ] && as_server_user "$BIN/pg_ctl" -D "$dir/data" \
        -m immediate -w stop > /dev/null 2>&1
      rm -rf "$dir"
    fi' EXIT
  trap 'exit 1' INT TERM HUP
  chmod 755 "$dir"
  [ "$(id -u)" = 0 ] && chown postgres "$dir"
  user=brevantor
  password=brevantor-test
  printf '%s\n' "$password" > "$dir/pwfile"
  [ "$(id -u)" = 0 ] && chown postgres "$dir/pwfile"
  as_server_user "$BIN/initdb" -D "$dir/data" -U "$user" --pwfile="$dir/pwfile" \
    -A scram-sha-256 -E UTF8 --locale=C.UTF-8 > "$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  port=${PG_TEST_PORT:-55432}
  tries=0
  until as_server_user "$BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
      -o "-k $dir -p $port -c listen_addresses=127.0.0.1 -c fsync=off" start > /dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -ge 40 ]; then
      cat "$dir/server.log" >&2
      exit 1
    fi
    port=$((port + 1))
  done
  export PGPASSWORD="$password"
  psql -q -h "$dir" -p "$port" -U "$user" -d postgres -v ON_ERROR_STOP=1 <<'SQL'
CREATE DATABASE brevantor;
CREATE ROLE brevantor_semi LOGIN PASSWORD 'pa;ss}w{o=rd''"x';
GRANT ALL ON DATABASE brevantor TO brevantor_semi;
SQL
  psql -q -h "$dir" -p "$port" -U "$user" -d brevantor -v ON_ERROR_STOP=1 \
    -c 'GRANT ALL ON SCHEMA public TO brevantor_semi'
  cat > "$state" <<STATE
PG_DIR='$dir'
PG_PORT='$port'
PG_USER='$user'
PG_PASSWORD='$password'
PG_DATABASE='brevantor'
PG_SEMI_USER='brevantor_semi'
PG_SEMI_PASSWORD='pa;ss}w{o=rd'"'"'"x'
STATE
  echo "PostgreSQL for tests on port $port, socket folder $dir"
  ;;
stop)
  [ -f "$state" ] || exit 0
  . "$state"
  # A server that does not stop in time is stopped at once: its folder goes.
  as_server_user "$BIN/pg_ctl" -D "$PG_DIR/data" -m fast -w -t 20 stop > /dev/null 2>&1 ||
    as_server_user "$BIN/pg_ctl" -D "$PG_DIR/data" -m immediate -w stop > /dev/null 2>&1 || true
  rm -rf "$PG_DIR"
  rm -f "$state"
  ;;
*)
  echo "usage: $0 start|stop STATE" >&2
  exit 2
  ;;
esac
