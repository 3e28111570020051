#!/usr/bin/env bash
# make-company.sh [--postgresql STATE DATABASE] FOLDER: the demo company:
# its database (the host tables and demo/empresa.sql), an ODBC data source
# "BrevantorDemo" for it in FOLDER/odbc.ini, and its configuration file
# FOLDER/dorvane/KAVEN.DEMO, in Windows-1252 as the host's tools write it.
# FOLDER is made anew.
#
# The database is SQLite's FOLDER/demo.db; with --postgresql it is DATABASE,
# made anew, on the PostgreSQL server that db/pg-test-server.sh described
# in STATE, reached through the server's unix socket with the "PostgreSQL
# Unicode" driver, with the server's login in the configuration file.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
engine=sqlite
if [[ ${1:-} == --postgresql ]]; then
  engine=postgresql
  state=$2
  base=$3
  shift 3
fi
folder=$1

rm -rf "$folder" && mkdir -p "$folder/dorvane"
case "$engine" in
sqlite)
  database="$folder/demo.db"
  sqlite3 "$database" < "$root/db/sqlite/schema.sql"
  sqlite3 "$database" < "$root/demo/empresa.sql"
  printf '[BrevantorDemo]\nDriver=SQLite3\nDatabase=%s\n' "$database" > "$folder/odbc.ini"
  user="" password=""
  ;;
postgresql)
  . "$state"
  database=$base user=$PG_USER password=$PG_PASSWORD
  export PGPASSWORD="$PG_PASSWORD" PGCLIENTENCODING=UTF8 PGOPTIONS="-c client_min_messages=warning"
  psql() { command psql -X -q -v ON_ERROR_STOP=1 -h "$PG_DIR" -p "$PG_PORT" -U "$PG_USER" "$@"; }
  psql -d postgres -c "DROP DATABASE IF EXISTS \"$base\" WITH (FORCE)" -c "CREATE DATABASE \"$base\""
  psql -d "$base" -f "$root/db/postgresql/schema.sql" -f "$root/demo/empresa.sql" > /dev/null
  printf '[BrevantorDemo]\nDriver=PostgreSQL Unicode\nServername=%s\nPort=%s\nDatabase=%s\n' \
    "$PG_DIR" "$PG_PORT" "$base" > "$folder/odbc.ini"
  ;;
esac

iconv -f UTF-8 -t WINDOWS-1252 > "$folder/dorvane/KAVEN.DEMO" <<INI
[Ligação]
Servidor=BrevantorDemo
Empresa=$database
User=$user
Password=$password

[Retificativos]
Documentos=NC,1;NCA,2;
DocumentosPesquisa=FA,1;FT,2;
INI
