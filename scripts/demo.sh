#!/usr/bin/env bash
# The demo: an SQLite company "DEMO" through the SQLite ODBC driver, its
# configuration file KAVEN.DEMO, and a host session played by the runner
# that saves three credit notes. Shows REFERENCE and REASON of every header
# before and after.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=${BREVANTOR_BUILD:-build/demo}
cmake -S . -B "$build" -DBREVANTOR_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target brevantor-runner >/dev/null

work=$(realpath "$build")/demo-company
rm -rf "$work" && mkdir -p "$work/dorvane"
database="$work/demo.db"
sqlite3 "$database" < db/sqlite/schema.sql
sqlite3 "$database" < demo/empresa.sql

# The data source the configuration names, in an ODBC configuration of the
# demo's own.
cat > "$work/odbc.ini" <<INI
[BrevantorDemo]
Driver=SQLite3
Database=$database
INI
export ODBCINI="$work/odbc.ini"

# The configuration file, in Windows-1252 as the host's tools write it.
iconv -f UTF-8 -t WINDOWS-1252 > "$work/dorvane/KAVEN.DEMO" <<INI
[Ligação]
Servidor=BrevantorDemo
Empresa=$database
User=
Password=

[Retificativos]
Documentos=NC,1;NCA,2;
DocumentosPesquisa=FA,1;FT,2;
INI

show() {
  sqlite3 -header -column "$database" \
    "SELECT TPDOC, SERIE, NNUMDOC, ANO, TERCEIRO, REFERENCE, REASON FROM DOCGCCAB ORDER BY DATA"
}

echo "== Headers before the session"
show
echo
echo "== The host session (demo/sessao.script)"
"$build/tools/runner/linux/brevantor-runner" --pasta-base "$work" demo/sessao.script
echo
echo "== Headers after the session"
show
