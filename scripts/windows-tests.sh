#!/usr/bin/env bash
# Builds Brevantor.dll for 64-bit and 32-bit Windows with mingw-w64 and tests
# it under Wine, in a Wine prefix of its own:
#   - the DLL's exports, imports and resources;
#   - the COM server tests (type library, version resource, class objects,
#     the registry after registration and after unregistration, creation by
#     ProgID, no cInifile);
#   - every tests/scripts/*.script played through COM by the Windows runner,
#     compared with the Linux runner's transcript (or NAME.expected);
#   - the core's unit tests that apply on Windows, under CTest;
#   - credit notes saved end to end: demo/sessao.script played against the
#     demo company in SQLite and in PostgreSQL (a server of its own,
#     db/pg-test-server.sh), reached through Wine's ODBC and the Linux
#     drivers (the 32-bit DLL through the i386 ones); the transcript and the
#     database afterwards compared with the Linux runner's, and the
#     references checked;
#   - brevantor-tool.exe explain on the demo company, compared with the
#     Linux tool's report.
# 32-bit runs the same when wine32 is installed (it is installed if it can
# be); otherwise the 32-bit DLL is built and its exports checked. With
# CI=true a check that lacks a package fails instead of being skipped.
#
# usage: scripts/windows-tests.sh [--linux-runner PATH] [--no-install] [--no-32]
# Exits non-zero when any check fails.
set -u

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LINUX_RUNNER="$ROOT/build/tools/runner/linux/brevantor-runner"
INSTALL=1
WANT_32=1
while [ $# -gt 0 ]; do
  case "$1" in
    --linux-runner) LINUX_RUNNER="$2"; shift 2 ;;
    --no-install) INSTALL=0; shift ;;
    --no-32) WANT_32=0; shift ;;
    *) echo "usage: $0 [--linux-runner PATH] [--no-install] [--no-32]" >&2; exit 2 ;;
  esac
done
# The runner is started from other folders.
[[ $LINUX_RUNNER = /* ]] || LINUX_RUNNER="$PWD/$LINUX_RUNNER"

WINE64=/usr/lib/wine/wine64
WINE32=/usr/bin/wine
WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX="${BREVANTOR_WINEPREFIX:-/tmp/brevantor-wine-tests-$(id -u)}"
export WINEARCH=win64
export WINEDEBUG=-all
export LANG=C.UTF-8
WINE_TIMEOUT=600
LOGS="$ROOT/build-win64/wine-test-logs"

RESULTS=()
FAILED=0
pass() { RESULTS+=("PASS  $1"); echo "PASS  $1"; }
fail() { RESULTS+=("FAIL  $1"); echo "FAIL  $1"; FAILED=1; }
note() { RESULTS+=("NOTE  $1"); echo "NOTE  $1"; }
# A check that needs packages the machine lacks is skipped with a note; in
# CI, where every package a test needs is installed, it fails.
lacks() {  # what packages...
  if [ "${CI:-}" = true ]; then fail "$1: not installed: ${*:2}"; else note "$1: skipped, not installed: ${*:2}"; fi
}
# Succeeds when every package is installed; otherwise says so (lacks).
have_packages() {  # what packages...
  local package absent=()
  for package in "${@:2}"; do dpkg -s "$package" >/dev/null 2>&1 || absent+=("$package"); done
  [ ${#absent[@]} -eq 0 ] && return 0
  lacks "$1" "${absent[@]}"
  return 1
}
section() { echo; echo "=== $1"; }

# ---------------------------------------------------------------- packages
section "packages"
PACKAGES=(wine64 wine g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools libwine-dev
  cmake ninja-build googletest unixodbc libsqliteodbc tdsodbc odbc-postgresql postgresql sqlite3
  wixl msitools)
missing=()
installed() { dpkg -s "$1:$(dpkg --print-architecture)" >/dev/null 2>&1 || dpkg -s "$1" >/dev/null 2>&1; }
for p in "${PACKAGES[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  if [ $INSTALL = 1 ]; then
    echo "installing: ${missing[*]}"
    apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null &&
      DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
      "${missing[@]}" >/dev/null || { echo "cannot install ${missing[*]}"; exit 1; }
  else
    echo "missing packages: ${missing[*]}"; exit 1
  fi
fi
HAVE_32=0
if [ $WANT_32 = 1 ]; then
  if ! dpkg -s wine32:i386 >/dev/null 2>&1 && [ $INSTALL = 1 ]; then
    echo "installing wine32:i386 (32-bit Wine)"
    { dpkg --add-architecture i386 && apt-get -o DPkg::Lock::Timeout=600 update -q &&
      DEBIAN_FRONTEND=noninteractive timeout 900 apt-get -o DPkg::Lock::Timeout=600 install \
        -y -q wine32:i386 \
        libodbc2:i386 libsqliteodbc:i386 tdsodbc:i386 odbc-postgresql:i386; } >/dev/null 2>&1 || true
  fi
  dpkg -s wine32:i386 >/dev/null 2>&1 && HAVE_32=1
  # The 32-bit drivers that the scripts' and the demo's connections load.
  if [ $HAVE_32 = 1 ] && [ $INSTALL = 1 ] &&
     ! dpkg -s tdsodbc:i386 libsqliteodbc:i386 odbc-postgresql:i386 >/dev/null 2>&1; then
    echo "installing the 32-bit ODBC drivers"
    DEBIAN_FRONTEND=noninteractive timeout 900 apt-get -o DPkg::Lock::Timeout=600 install \
      -y -q tdsodbc:i386 \
      libodbc2:i386 libsqliteodbc:i386 odbc-postgresql:i386 >/dev/null 2>&1 || true
  fi
fi
[ $HAVE_32 = 1 ] && echo "32-bit Wine: yes" || echo "32-bit Wine: no"

# ---------------------------------------------------------------- Wine prefix
section "Wine prefix $WINEPREFIX"
KEEPALIVE_PID=""
# The PostgreSQL server of the demo session (db/pg-test-server.sh), once started.
PG_STATE="$WINEPREFIX/pg-test-server.state"
stop_wine() {
  exec 9>&- 2>/dev/null
  [ -n "$KEEPALIVE_PID" ] && kill "$KEEPALIVE_PID" 2>/dev/null
  "$WINESERVER" -k 2>/dev/null
  sh "$ROOT/db/pg-test-server.sh" stop "$PG_STATE"
}
trap stop_wine EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
if [ ! -f "$WINEPREFIX/system.reg" ] ||
   { [ $HAVE_32 = 1 ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; }; then
  rm -rf "$WINEPREFIX"
  timeout 300 "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || { echo "wineboot failed"; exit 1; }
fi
# The null graphics driver: message boxes are real dialogs, without a display.
timeout $WINE_TIMEOUT "$WINE64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ \
  /d null /f </dev/null >/dev/null 2>&1
"$WINESERVER" -k 2>/dev/null
"$WINESERVER" -p </dev/null >/dev/null 2>&1
# One program that stays, so that each wine call finds the prefix running:
# a shell that reads a pipe which this script holds open until it ends.
KEEPALIVE_FIFO="$WINEPREFIX/keepalive.fifo"
rm -f "$KEEPALIVE_FIFO" && mkfifo "$KEEPALIVE_FIFO"
timeout 7200 "$WINE64" cmd.exe /k <"$KEEPALIVE_FIFO" >/dev/null 2>&1 &
KEEPALIVE_PID=$!
exec 9>"$KEEPALIVE_FIFO"

# Wine's ODBC reaches the Linux driver manager. The plug-in asks for the
# "SQL Server" driver, as on Windows: here that name is FreeTDS, in a driver
# list of the tests' own.
export ODBCSYSINI="$WINEPREFIX/odbc"
mkdir -p "$ODBCSYSINI"
{ cat /etc/odbcinst.ini 2>/dev/null
  printf '\n[SQL Server]\nDescription=FreeTDS under the Windows name\nDriver=libtdsodbc.so\n'
} >"$ODBCSYSINI/odbcinst.ini"
echo "ready"

# ---------------------------------------------------------------- build
build() {  # arch folder
  local arch=$1 folder=$2 gtest="$ROOT/$2/googletest-install"
  if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$ROOT/$folder/googletest" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null &&
      ninja -C "$ROOT/$folder/googletest" install >/dev/null || return 1
  fi
  cmake -S "$ROOT" -B "$ROOT/$folder" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBREVANTOR_TESTS=OFF -DBREVANTOR_WINE_TESTS=ON \
    -DCMAKE_FIND_ROOT_PATH="$gtest" >/dev/null || return 1
  ninja -C "$ROOT/$folder" || return 1
}
section "build"
BUILT_64=0 BUILT_32=0
if build x86_64 build-win64 >"/tmp/brevantor-build-win64.log" 2>&1; then
  pass "build x86_64 (build-win64)"; BUILT_64=1
else
  fail "build x86_64 (see /tmp/brevantor-build-win64.log)"; tail -20 /tmp/brevantor-build-win64.log
fi
if build i686 build-win32 >"/tmp/brevantor-build-win32.log" 2>&1; then
  pass "build i686 (build-win32)"; BUILT_32=1
else
  fail "build i686 (see /tmp/brevantor-build-win32.log)"; tail -20 /tmp/brevantor-build-win32.log
fi
mkdir -p "$LOGS"

# ---------------------------------------------------------------- the DLL file
check_dll_file() {  # objdump dll label
  local dump exports imports
  dump=$("$1" -p "$2") || { fail "$3: objdump"; return; }
  exports=$(echo "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    grep -oE '^\s+\[ *[0-9]+\] [A-Za-z_@0-9]+$' | awk '{print $NF}' | sort | tr '\n' ' ')
  if [ "$exports" = "DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer " ]; then
    pass "$3: exports the four server functions, undecorated"
  else
    fail "$3: exports are '$exports'"
  fi
  imports=$(echo "$dump" | grep "DLL Name:" | awk '{print $3}' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  if echo "$imports" | grep -qE 'libstdc|libgcc|libwinpthread'; then
    fail "$3: needs mingw runtime DLLs: $imports"
  else
    pass "$3: imports system DLLs only ($imports)"
  fi
  local resources
  resources=$("${1%objdump}windres" -i "$2" -O rc 2>/dev/null | grep -cE '^1 TYPELIB|TYPELIB|VERSIONINFO')
  [ "${resources:-0}" -ge 1 ] && pass "$3: resources hold the type library and the version" ||
    note "$3: resources not listed by windres"
}
section "DLL files"
[ $BUILT_64 = 1 ] && check_dll_file x86_64-w64-mingw32-objdump "$ROOT/build-win64/com/Brevantor.dll" "Brevantor.dll x86_64"
[ $BUILT_32 = 1 ] && check_dll_file i686-w64-mingw32-objdump "$ROOT/build-win32/com/Brevantor.dll" "Brevantor.dll i686"

# ---------------------------------------------------------------- the zip
# scripts/package-windows.sh on the two builds: besides docs/*.md, of which
# docs/windows.md must be there, the zip holds exactly the files below.
check_zip() {
  local zip listing expected
  zip=$(bash "$ROOT/scripts/package-windows.sh" --builds "$ROOT/build-win64" "$ROOT/build-win32" \
    --output "$ROOT/build-win64/package" 2>"$LOGS/package.log" | grep '\.zip$') ||
    { fail "Windows zip: package-windows.sh failed (see $LOGS/package.log)"; return; }
  # The files, without the zip's top folder.
  listing=$(cmake -E tar tf "$zip" | grep -v '/$' | cut -d/ -f2- |
    grep -vxE 'docs/[^/]+\.md' | sort | tr '\n' ' ')
  expected="INSTALL.txt README.md"
  local bitness
  for bitness in x64 x86; do
    expected+=" $bitness/Brevantor.dll $bitness/Brevantor.tlb $bitness/brevantor-tool.exe"
    expected+=" $bitness/register.cmd $bitness/unregister.cmd"
  done
  expected+=" "
  if [ "$listing" != "$expected" ]; then
    fail "Windows zip $(basename "$zip"): holds '$listing'"
  elif ! cmake -E tar tf "$zip" | grep -qx '[^/]*/docs/windows.md'; then
    fail "Windows zip $(basename "$zip"): no docs/windows.md"
  else
    pass "Windows zip $(basename "$zip"): both DLLs, type libraries, tools and register scripts, README, INSTALL.txt, docs"
  fi
}
section "Windows zip"
if [ $BUILT_64 = 1 ] && [ $BUILT_32 = 1 ]; then check_zip; else note "Windows zip: not made, a build failed"; fi

# ---------------------------------------------------------------- under Wine
wine_path() { echo "Z:${1//\//\\}"; }

# The transcripts may differ only in the descriptions of coercion failures.
normalise() {
  sed -E 's/"Erro (Type mismatch|Overflow|Invalid use of Null|Object variable or With block variable not set|Invalid procedure call or argument)"/"Erro <coercion failure>"/' "$1"
}

play_scripts() {  # wine folder label
  local wine=$1 folder=$2 label=$3 runner="$ROOT/$2/tools/runner/windows/brevantor-runner-win.exe"
  local out="$LOGS/$label" reference script name same=0 close=0 differ=0
  mkdir -p "$out"
  # The data sources that the scripts' configurations name.
  local odbcini="$ROOT/tests/scripts/odbc.ini"
  for script in "$ROOT"/tests/scripts/*.script; do
    name=$(basename "$script" .script)
    (cd "$ROOT/tests/scripts" && ODBCINI="$odbcini" timeout $WINE_TIMEOUT "$wine" "$runner" \
      "$name.script" >"$out/$name.windows" 2>"$out/$name.stderr" </dev/null)
    local status=$?
    if [ -x "$LINUX_RUNNER" ]; then
      (cd "$ROOT/tests/scripts" && ODBCINI="$odbcini" "$LINUX_RUNNER" \
        --pasta-base "$ROOT/tests/scripts/pasta-base" "$name.script" >"$out/$name.linux" \
        2>/dev/null </dev/null)
      reference="$out/$name.linux"
    else
      reference="$ROOT/tests/scripts/$name.expected"
    fi
    if [ $status -ne 0 ] && [ $status -ne 3 ]; then
      fail "$label: $name.script: the Windows runner ended with status $status"; differ=$((differ+1))
    elif cmp -s "$reference" "$out/$name.windows"; then
      same=$((same+1))
    elif cmp -s <(normalise "$reference") <(normalise "$out/$name.windows"); then
      close=$((close+1)); note "$label: $name.script differs only in coercion descriptions"
    else
      differ=$((differ+1))
      fail "$label: $name.script: transcript differs from $(basename "$reference") (diff in $out/$name.diff)"
      diff -u "$reference" "$out/$name.windows" >"$out/$name.diff"
      head -20 "$out/$name.diff"
    fi
  done
  [ $differ -eq 0 ] && pass "$label: host scripts through COM: $same identical, $close up to coercion descriptions"
}

server_tests() {  # wine folder label registry
  local log="$LOGS/$3-com-server-$4.log"
  if BREVANTOR_DLL=$(wine_path "$ROOT/$2/com/Brevantor.dll") BREVANTOR_REGISTRY=$4 \
     timeout $WINE_TIMEOUT "$1" "$ROOT/$2/tests/wine/brevantor_com_server_tests.exe" \
     >"$log" 2>&1 </dev/null; then
    pass "$3: COM server tests, registry $4 ($(grep -oE '[0-9]+ tests? from [0-9]+ test suites? ran' "$log" | head -1))"
  else
    fail "$3: COM server tests, registry $4 (see $log)"; grep -E "Failure|FAILED" "$log" | head -20
  fi
}

# Where Wine's system functions differ from Windows' (its automation layer,
# its profile functions), the failing cases are listed, one test a line:
# "NAME  # what Wine does otherwise". A reason that begins with "as root:"
# is a difference only when Wine runs as root.
KNOWN_WINE_DIFFERENCES="$ROOT/tests/wine/known-wine-differences.txt"
known_differences() {  # all|here: every name, or those that must fail here
  sed -E 's/^[[:space:]]+//' "$KNOWN_WINE_DIFFERENCES" | grep -vE '^(#|$)' |
    awk -v here="$1" -v uid="$(id -u)" '{
      reason = $0; if (!sub(/^[^#]*#[[:space:]]*/, "", reason)) reason = ""
      if (here == "here" && reason ~ /^as root:/ && uid != 0) next
      print $1 }' | sort -u
}

unit_tests() {  # wine folder label
  local wine=$1
  shift
  local log="$LOGS/$2-unit.log" tests="$LOGS/$2-unit-tests.txt" failed="$LOGS/$2-unit-failed.txt"
  # The first window of the prefix starts its desktop process, which keeps
  # the standard output it was started with: started here, writing to a
  # file, it cannot hold CTest's pipes open after a test ends.
  timeout $WINE_TIMEOUT "$wine" "$ROOT/$1/tests/wine/brevantor_portable_unit_tests.exe" \
    --gtest_filter='LigacaoTest.*' >"$LOGS/$2-desktop.log" 2>&1 </dev/null
  # A test process that Wine now and then fails to start counts only when
  # it fails again: each failing test runs up to three times.
  timeout 900 ctest --test-dir "$ROOT/$1/tests/wine" --repeat until-pass:3 >"$log" 2>&1
  local status=$?
  # "  Test  #12: Suite.Name  # GetParam() = x": the name is the third field.
  ctest --test-dir "$ROOT/$1/tests/wine" -N | awk '$1 == "Test" {print $3}' | sort -u >"$tests"
  # "  12 - Suite.Name  # GetParam() = x (Failed)": the name is the third field.
  grep -E '^\s*[0-9]+ - .*\((Failed|Timeout|Exception|Not Run)\)$' "$log" | awk '{print $3}' |
    sort -u >"$failed"
  local unknown stale passing malformed ok=1
  unknown=$(known_differences all | grep -vxF -f - "$failed")
  stale=$(known_differences all | grep -vxF -f "$tests")
  passing=$(known_differences here | grep -xF -f "$tests" | grep -vxF -f "$failed")
  malformed=$(sed -E 's/[[:space:]]*#.*//' "$KNOWN_WINE_DIFFERENCES" | awk 'NF > 1')
  if [ $status -ne 0 ] && [ ! -s "$failed" ]; then
    fail "$2: core unit tests: CTest ended with status $status (see $log)"; return
  fi
  # The list stays true: each line one test of this build, failing here.
  [ -n "$unknown" ] && { fail "$2: core unit tests failed: $(echo $unknown) (see $log)"; ok=0; }
  [ -n "$malformed" ] &&
    { fail "$2: known-wine-differences.txt: not one name a line: $(echo $malformed)"; ok=0; }
  [ -n "$stale" ] && { fail "$2: known-wine-differences.txt names no test: $(echo $stale)"; ok=0; }
  [ -n "$passing" ] &&
    { fail "$2: known-wine-differences.txt lists tests that pass under Wine: $(echo $passing)"; ok=0; }
  local summary
  summary="$(grep -oE '[0-9]+% tests passed.*' "$log"); the failures are the known Wine differences"
  [ $ok = 1 ] && pass "$2: core unit tests that apply on Windows ($summary)"
}

# The demo company of an engine (sqlite or postgresql), made anew in FOLDER
# by demo/make-company.sh: SQLite's FOLDER/demo.db, or the database
# PG_DEMO_DATABASE on the tests' PostgreSQL server.
PG_DEMO_DATABASE=brevantor_demo
make_demo_company() {  # engine folder
  case $1 in
    sqlite) bash "$ROOT/demo/make-company.sh" "$2" ;;
    postgresql) bash "$ROOT/demo/make-company.sh" --postgresql "$PG_STATE" "$PG_DEMO_DATABASE" "$2" ;;
  esac
}
# A query on the demo company, one row a line, the columns separated by "|".
demo_query() {  # engine folder sql
  case $1 in
    sqlite) sqlite3 "$2/demo.db" "$3" ;;
    postgresql)
      (. "$PG_STATE" && PGPASSWORD=$PG_PASSWORD PGCLIENTENCODING=UTF8 psql -X -A -t -F '|' \
        -v ON_ERROR_STOP=1 -h "$PG_DIR" -p "$PG_PORT" -U "$PG_USER" -d "$PG_DEMO_DATABASE" -c "$3") ;;
  esac
}
# The database's content: SQLite's whole dump; PostgreSQL's rows of the two
# tables, in key order.
demo_rows() {  # engine folder
  case $1 in
    sqlite) sqlite3 "$2/demo.db" .dump ;;
    postgresql)
      demo_query "$1" "$2" "SELECT * FROM DOCGCCAB ORDER BY TPDOC, SERIE, NNUMDOC, ANO" &&
        demo_query "$1" "$2" "SELECT * FROM DOCGCLIN ORDER BY TPDOCUM, SERIE, NNUMDOC, ANO, ORDENACA" ;;
  esac
}

# REFERENCE and REASON of the credit notes after demo/sessao.script.
DEMO_REFERENCES='NC-1-1-2023|FT-2-15-2022;FA-1-3-2022;|Devolução de mercadoria
NC-1-2-2023|FA-1-8-2023;|*
NCA-2-1-2023|*|Acerto de preço'
demo_references() {  # engine folder
  demo_query "$1" "$2" "SELECT TPDOC || '-' || SERIE || '-' || NNUMDOC || '-' || ANO, REFERENCE,
    REASON FROM DOCGCCAB WHERE TPDOC IN ('NC', 'NCA') ORDER BY TPDOC, SERIE, NNUMDOC"
}

# The ODBC driver libraries that a process loaded, from the dynamic
# loader's record of it (LD_DEBUG=files, LD_DEBUG_OUTPUT=PREFIX).
loaded_drivers() {  # prefix library
  sed -nE "s|.*file=([^ ]*/$2) \[.*|\1|p" "$1".* 2>/dev/null | sort -u
}

# brevantor-tool.exe explain on the demo company, before the host session
# references its credit notes: the report of NC-1-1-2023 (exit 0) as the
# Linux tool's on the Linux copy of the company, up to the spelling of the
# configuration file's folder and of the database's path; FA-1-3-2022, not
# listed in Documentos, exit 3.
tool_explain() {  # wine folder label work
  local wine=$1 tool="$ROOT/$2/tools/support/brevantor-tool.exe" label=$3 work=$4
  local what="$3: brevantor-tool.exe explain" status
  local linux_tool
  linux_tool="$(dirname "$LINUX_RUNNER")/../../support/brevantor-tool"
  ODBCINI="$work/windows/odbc.ini" timeout $WINE_TIMEOUT "$wine" "$tool" explain \
    DEMO NC 1 1 2023 >"$work/explain.windows" 2>"$work/explain.stderr" </dev/null
  status=$?
  if [ $status -ne 0 ]; then
    fail "$what DEMO NC 1 1 2023: exit $status, not 0 (report in $work/explain.windows)"
  elif [ ! -x "$linux_tool" ]; then
    pass "$what DEMO NC 1 1 2023: exit 0 (no Linux tool at $linux_tool to compare with)"
  elif ! make_demo_company sqlite "$work/linux"; then
    fail "$what: the Linux copy of the demo company"
  else
    ODBCINI="$work/linux/odbc.ini" "$linux_tool" explain --pasta-base "$work/linux" \
      DEMO NC 1 1 2023 >"$work/explain.linux" 2>/dev/null </dev/null
    local windows linux
    windows=$(<"$work/explain.windows")
    # The report writes a backslash of a text as "\\" (its escaping).
    windows=${windows//'C:\\ProgramData\\dorvane\\KAVEN.DEMO'/<configuration file>}
    windows=${windows//'C:\\ProgramData\\dorvane'/<dorvane folder>}
    windows=${windows//"$work/windows/demo.db"/<database>}
    linux=$(<"$work/explain.linux")
    linux=${linux//"$work/linux/dorvane/KAVEN.DEMO"/<configuration file>}
    linux=${linux//"$work/linux/dorvane"/<dorvane folder>}
    linux=${linux//"$work/linux/demo.db"/<database>}
    printf '%s\n' "$windows" >"$work/explain.windows.normalised"
    printf '%s\n' "$linux" >"$work/explain.linux.normalised"
    if cmp -s "$work/explain.linux.normalised" "$work/explain.windows.normalised"; then
      pass "$what DEMO NC 1 1 2023: exit 0, the Linux tool's report up to the paths"
    else
      diff -u "$work/explain.linux.normalised" "$work/explain.windows.normalised" \
        >"$work/explain.diff"
      fail "$what DEMO NC 1 1 2023: the report differs from the Linux tool's (diff in $work/explain.diff)"
      head -20 "$work/explain.diff"
    fi
  fi
  ODBCINI="$work/windows/odbc.ini" timeout $WINE_TIMEOUT "$wine" "$tool" explain \
    DEMO FA 1 3 2022 >"$work/explain-fa.windows" 2>&1 </dev/null
  status=$?
  [ $status -eq 3 ] && pass "$what DEMO FA 1 3 2022: exit 3 (not eligible)" ||
    fail "$what DEMO FA 1 3 2022: exit $status, not 3 (report in $work/explain-fa.windows)"
}

# demo/sessao.script played by the Windows runner on the demo company of an
# engine, reached through Wine's ODBC, which hands it to the Linux unixODBC
# and the engine's driver: the transcript and the database afterwards
# must be the Linux runner's on the same kind of database, the credit
# notes' REFERENCE and REASON the expected ones, and the driver the one of
# the DLL's bitness (a 32-bit process loads the i386 library).
credit_notes() {  # wine folder label engine
  local wine=$1 folder=$2 label=$3 engine=$4
  local runner="$ROOT/$2/tools/runner/windows/brevantor-runner-win.exe"
  local work="$LOGS/$3/demo-$4" what="$3: credit notes saved end to end"
  local arch=amd64 multiarch=x86_64-linux-gnu package library
  [ "$label" = win32 ] && arch=i386 multiarch=i386-linux-gnu
  case $engine in
    sqlite) package=libsqliteodbc library=libsqlite3odbc.so what+=" on SQLite" ;;
    postgresql) package=odbc-postgresql library=psqlodbcw.so what+=" on PostgreSQL" ;;
  esac
  have_packages "$what" "libodbc2:$arch" "$package:$arch" || return
  if [ $engine = postgresql ] && [ ! -f "$PG_STATE" ]; then
    fail "$what: no PostgreSQL test server (see $LOGS/pg-test-server.log)"; return
  fi
  make_demo_company $engine "$work/windows" || { fail "$what: the demo database"; return; }
  cp "$work/windows/dorvane/KAVEN.DEMO" "$WINEPREFIX/drive_c/ProgramData/dorvane/"
  [ $engine = sqlite ] && tool_explain "$wine" "$folder" "$label" "$work"
  rm -f "$work/loader".*
  (cd "$ROOT" && ODBCINI="$work/windows/odbc.ini" LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" \
    timeout $WINE_TIMEOUT "$wine" "$runner" demo/sessao.script >"$work/sessao.windows" \
    2>"$work/sessao.stderr" </dev/null)
  local status=$?
  rm -f "$WINEPREFIX/drive_c/ProgramData/dorvane/KAVEN.DEMO"
  [ $status -eq 0 ] || { fail "$what: the Windows runner ended with status $status"; return; }
  local drivers references
  drivers=$(loaded_drivers "$work/loader" "$library")
  if [ "$drivers" != "/usr/lib/$multiarch/odbc/$library" ]; then
    fail "$what: the session loaded the driver '$(echo $drivers)', not /usr/lib/$multiarch/odbc/$library"
    return
  fi
  references=$(demo_references $engine "$work/windows")
  if [ "$references" != "$DEMO_REFERENCES" ]; then
    fail "$what: REFERENCE/REASON in the database are (transcript in $work/sessao.windows)"
    echo "$references"; return
  fi
  demo_rows $engine "$work/windows" >"$work/database.windows" ||
    { fail "$what: the database's rows"; return; }
  if [ ! -x "$LINUX_RUNNER" ]; then
    pass "$what ($drivers; references checked, no Linux runner to compare with)"; return
  fi
  make_demo_company $engine "$work/linux" || { fail "$what: the demo database"; return; }
  (cd "$ROOT" && ODBCINI="$work/linux/odbc.ini" "$LINUX_RUNNER" --pasta-base "$work/linux" \
    demo/sessao.script >"$work/sessao.linux" 2>/dev/null </dev/null)
  if ! cmp -s "$work/sessao.linux" "$work/sessao.windows"; then
    diff -u "$work/sessao.linux" "$work/sessao.windows" >"$work/sessao.diff"
    fail "$what: transcript differs from the Linux runner's (diff in $work/sessao.diff)"
    head -20 "$work/sessao.diff"; return
  fi
  demo_rows $engine "$work/linux" >"$work/database.linux" ||
    { fail "$what: the database's rows"; return; }
  if ! cmp -s "$work/database.linux" "$work/database.windows"; then
    diff -u "$work/database.linux" "$work/database.windows" >"$work/database.diff"
    fail "$what: the database differs from the Linux runner's afterwards (diff in $work/database.diff)"
    return
  fi
  pass "$what ($drivers; transcript and database as on Linux)"
}

run_arch() {  # wine folder label
  local wine=$1 folder=$2 label=$3 dll
  dll=$(wine_path "$ROOT/$folder/com/Brevantor.dll")
  section "$label under Wine"
  # The configuration files in the common application data folder.
  rm -rf "$WINEPREFIX/drive_c/ProgramData/dorvane"
  cp -r "$ROOT/tests/scripts/pasta-base/dorvane" "$WINEPREFIX/drive_c/ProgramData/"
  timeout $WINE_TIMEOUT "$wine" regsvr32 /u /s "$dll" </dev/null >/dev/null 2>&1
  if timeout $WINE_TIMEOUT "$wine" regsvr32 /s "$dll" </dev/null >/dev/null 2>&1; then
    pass "$label: regsvr32 /s registers"
  else
    fail "$label: regsvr32 /s failed"; return
  fi
  server_tests "$wine" "$folder" "$label" present
  play_scripts "$wine" "$folder" "$label"
  credit_notes "$wine" "$folder" "$label" sqlite
  credit_notes "$wine" "$folder" "$label" postgresql
  unit_tests "$wine" "$folder" "$label"
  if timeout $WINE_TIMEOUT "$wine" regsvr32 /u /s "$dll" </dev/null >/dev/null 2>&1; then
    pass "$label: regsvr32 /u /s unregisters"
  else
    fail "$label: regsvr32 /u /s failed"
  fi
  # A DLL that is not registered unregisters all the same.
  timeout $WINE_TIMEOUT "$wine" regsvr32 /u /s "$dll" </dev/null >/dev/null 2>&1
  local again=$?
  [ $again -eq 0 ] && pass "$label: regsvr32 /u /s again succeeds" ||
    fail "$label: regsvr32 /u /s again ended with status $again"
  server_tests "$wine" "$folder" "$label" absent
}

[ -x "$LINUX_RUNNER" ] && echo "reference transcripts: $LINUX_RUNNER" ||
  echo "reference transcripts: tests/scripts/*.expected (no Linux runner at $LINUX_RUNNER)"
# Nothing left from an earlier run: the two DLLs share ProgIDs and the type
# library key, so both go before either is tested.
timeout $WINE_TIMEOUT "$WINE64" regsvr32 /u /s "$(wine_path "$ROOT/build-win64/com/Brevantor.dll")" \
  </dev/null >/dev/null 2>&1
[ $HAVE_32 = 1 ] && timeout $WINE_TIMEOUT "$WINE32" regsvr32 /u /s \
  "$(wine_path "$ROOT/build-win32/com/Brevantor.dll")" </dev/null >/dev/null 2>&1
# The PostgreSQL server of the demo session, stopped when the script ends.
sh "$ROOT/db/pg-test-server.sh" stop "$PG_STATE"
if ! timeout 120 sh "$ROOT/db/pg-test-server.sh" start "$PG_STATE" >"$LOGS/pg-test-server.log" 2>&1
then
  fail "PostgreSQL test server: db/pg-test-server.sh start failed (see $LOGS/pg-test-server.log)"
fi
[ $BUILT_64 = 1 ] && run_arch "$WINE64" build-win64 win64
if [ $BUILT_32 = 1 ]; then
  if [ $HAVE_32 = 1 ]; then
    run_arch "$WINE32" build-win32 win32
  elif [ $WANT_32 = 1 ]; then
    lacks "win32 under Wine (the i686 DLL was built and its exports checked)" wine32:i386
  else
    note "win32 under Wine: not run (--no-32); the i686 DLL was built and its exports checked"
  fi
fi

# ---------------------------------------------------------------- summary
section "summary"
printf '%s\n' "${RESULTS[@]}"
if [ $FAILED = 0 ]; then
  echo "windows tests: all passed"
else
  echo "windows tests: FAILED"
fi
exit $FAILED
