#!/usr/bin/env bash
# make-company.sh FOLDER: the demo company in FOLDER: its SQLite database
# (FOLDER/demo.db, the host tables and demo/empresa.sql), an ODBC data
# source "BrevantorDemo" for it in FOLDER/odbc.ini, and its configuration
# file FOLDER/dorvane/KAVEN.DEMO, in Windows-1252 as the host's tools write
# it. FOLDER is made anew.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=$1
database="$folder/demo.db"

rm -rf "$folder" && mkdir -p "$folder/dorvane"
sqlite3 "$database" < "$root/db/sqlite/schema.sql"
sqlite3 "$database" < "$root/demo/empresa.sql"

printf '[BrevantorDemo]\nDriver=SQLite3\nDatabase=%s\n' "$database" > "$folder/odbc.ini"

iconv -f UTF-8 -t WINDOWS-1252 > "$folder/dorvane/KAVEN.DEMO" <<INI
[Ligação]
Servidor=BrevantorDemo
Empresa=$database
User=
Password=

[Retificativos]
Documentos=NC,1;NCA,2;
DocumentosPesquisa=FA,1;FT,2;
INI
