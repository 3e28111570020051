#!/usr/bin/env bash
# The demo: an SQLite company "DEMO" through the SQLite ODBC driver, its
# configuration file KAVEN.DEMO, and a host session played by the runner
# that saves three credit notes. Shows REFERENCE and REASON of every header
# before and after.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --demo
build=${BREVANTOR_BUILD:-build/demo}
echo "== Building the plug-in and the runner in $build ($(nproc) jobs; the first run takes a minute or two)"
cmake -S . -B "$build" -DBREVANTOR_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target brevantor-runner >/dev/null
echo "== Making the demo company"

work=$(realpath "$build")/demo-company
database="$work/demo.db"
bash demo/make-company.sh "$work"
export ODBCINI="$work/odbc.ini"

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
