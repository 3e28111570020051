#!/bin/sh
# A throw-away connection pooler (pgbouncer) in transaction mode in front of
# a test server of db/pg-test-server.sh: every transaction of a client may
# run on another server connection (the pool hands them round in turn), as
# a shared pool does under load.
#
#   pgbouncer-test.sh start STATE PG_STATE   start it for the server that
#                                            PG_STATE describes; write to STATE
#                                            PG_STATE's lines, POOLER_DIR and
#                                            POOLER_PORT
#   pgbouncer-test.sh stop STATE             stop it and remove its folder
#
# pgbouncer refuses to run as root, so under root it runs as the user
# postgres. The first free port from 56432 on is taken.
set -eu

command="$1"
state="$2"

as_server_user() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$command" in
start)
  . "$3"
  dir=$(mktemp -d /tmp/brevantor-pooler.XXXXXX)
  chmod 755 "$dir"
  printf '"%s" "%s"\n' "$PG_USER" "$PG_PASSWORD" > "$dir/users.txt"
  port=56432
  tries=0
  while :; do
    cat > "$dir/pgbouncer.ini" <<INI
[databases]
* = host=127.0.0.1 port=$PG_PORT

[pgbouncer]
listen_addr = 127.0.0.1
listen_port = $port
unix_socket_dir =
auth_type = plain
auth_file = $dir/users.txt
pool_mode = transaction
server_round_robin = 1
default_pool_size = 4
max_client_conn = 200
ignore_startup_parameters = extra_float_digits
logfile = $dir/pgbouncer.log
pidfile = $dir/pgbouncer.pid
INI
    [ "$(id -u)" = 0 ] && chown -R postgres "$dir"
    if as_server_user pgbouncer -d -q "$dir/pgbouncer.ini" 2>>"$dir/start.log"; then
      # Ready when it answers on its port.
      i=0
      while [ $i -lt 50 ] && ! PGPASSWORD="$PG_PASSWORD" psql -q -h 127.0.0.1 -p "$port" \
          -U "$PG_USER" -d "$PG_DATABASE" -c 'SELECT 1' >/dev/null 2>&1; do
        i=$((i + 1))
        sleep 0.1
      done
      [ $i -lt 50 ] && break
      [ -f "$dir/pgbouncer.pid" ] && kill "$(cat "$dir/pgbouncer.pid")" 2>/dev/null || true
    fi
    tries=$((tries + 1))
    if [ "$tries" -ge 20 ]; then
      cat "$dir/start.log" "$dir/pgbouncer.log" >&2 2>/dev/null || true
      exit 1
    fi
    port=$((port + 1))
  done
  { cat "$3"; printf "POOLER_DIR='%s'\nPOOLER_PORT='%s'\n" "$dir" "$port"; } > "$state"
  ;;
stop)
  [ -f "$state" ] || exit 0
  . "$state"
  if [ -f "$POOLER_DIR/pgbouncer.pid" ]; then
    kill "$(cat "$POOLER_DIR/pgbouncer.pid")" 2>/dev/null || true
  fi
  rm -rf "$POOLER_DIR"
  rm -f "$state"
  ;;
*)
  echo "usage: $0 start STATE PG_STATE | stop STATE" >&2
  exit 2
  ;;
esac
