#!/bin/sh
# Checks the search on a small generated company with every index set: the
# answers of today's statement and of the command must be the rule's on
# every probe (brevantor_bench_busca --verificar).
#
#   verificar_busca.sh sqlite GERAR_EMPRESA BENCH_BUSCA
#   verificar_busca.sh postgresql GERAR_EMPRESA BENCH_BUSCA PG_STATE
set -eu

motor="$1"
gerar="$2"
bench="$3"
dir=$(mktemp -d /tmp/brevantor-busca.XXXXXX)
trap 'rm -rf "$dir"' EXIT
db_dir=$(cd "$(dirname "$0")/../../../db" && pwd)
# A heavy customer of 300 headers: longer than the history that the SQLite
# statement walks.
empresa="--documentos 3000 --linhas 5 --semente 11 --pesado 100"

case "$motor" in
sqlite)
  sqlite3 "$dir/empresa.db" < "$db_dir/sqlite/schema.sql"
  # shellcheck disable=SC2086
  "$gerar" $empresa | sqlite3 "$dir/empresa.db"
  printf '[BuscaSqlite]\nDriver=SQLite3\nDatabase=%s\nTimeout=10000\n' "$dir/empresa.db" \
    > "$dir/odbc.ini"
  set -- BuscaSqlite "$dir/empresa.db"
  ;;
postgresql)
  . "$4"
  export PGPASSWORD="$PG_PASSWORD"
  base="busca_$$"
  psql() { command psql -X -q -v ON_ERROR_STOP=1 -h "$PG_DIR" -p "$PG_PORT" -U "$PG_USER" "$@"; }
  psql -d postgres -c "CREATE DATABASE $base"
  trap 'psql -d postgres -c "DROP DATABASE IF EXISTS $base"; rm -rf "$dir"' EXIT
  psql -d "$base" -f "$db_dir/postgresql/schema.sql"
  # shellcheck disable=SC2086
  "$gerar" --dialeto postgresql $empresa | psql -d "$base"
  printf '[BuscaPg]\nDriver=PostgreSQL Unicode\nServername=%s\nPort=%s\nDatabase=%s\n' \
    "$PG_DIR" "$PG_PORT" "$base" > "$dir/odbc.ini"
  set -- BuscaPg "$base" "$PG_USER" "$PG_PASSWORD"
  ;;
*)
  echo "usage: $0 sqlite|postgresql GERAR_EMPRESA BENCH_BUSCA [PG_STATE]" >&2
  exit 2
  ;;
esac

export ODBCINI="$dir/odbc.ini"
for indices in pk projeto cobertura; do
  "$bench" --verificar --sondas 60 --indices "$indices" "$@"
done
