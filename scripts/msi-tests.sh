#!/usr/bin/env bash
# The Windows Installer package of one bitness under Wine, in a Wine prefix
# made for this run (64-bit Windows; removed at the end), one step after the
# other:
#   - the registry that DllRegisterServer writes (regsvr32 of the build's
#     DLL, then unregistered), to compare with the package's;
#   - msiexec /i of a package of a lower version: files in Program Files
#     (Program Files (x86) for the 32-bit one), the class created by its
#     ProgID from the installed runner (a client of the package's bitness);
#   - msiexec /i of this build's package, with SQLSERVERDRIVER: it replaces
#     the older one in place; the registry of the package's bitness holds
#     exactly what DllRegisterServer writes; the installation's value
#     SqlServerDriver; the demo session played by the installed runner;
#   - the lower version again: refused, with the package's message;
#   - msiexec /x: the files and values gone, the registry's classes as
#     before the first install, the company's configuration file kept.
#
# usage: scripts/msi-tests.sh 64|32 [--builds WIN64 WIN32]
#   The builds (build-win64, build-win32) must be built; the packages are
#   made from them with scripts/package-windows.sh.
set -u

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BITS=${1:-}
[ "$BITS" = 64 ] || [ "$BITS" = 32 ] ||
  { echo "usage: $0 64|32 [--builds WIN64 WIN32]" >&2; exit 2; }
shift
WIN64_BUILD=$ROOT/build-win64
WIN32_BUILD=$ROOT/build-win32
if [ "${1:-}" = --builds ]; then WIN64_BUILD=$(realpath "$2"); WIN32_BUILD=$(realpath "$3"); fi

WINESERVER=/usr/lib/wine/wineserver
# A prefix of this run's own, not one of a fixed name: a prefix has one
# wineserver and one registry, so two runs at the same time (of two builds,
# say two checkouts) in one prefix would each see the other's installs,
# upgrades and uninstalls in the registry they check, and remove each
# other's prefix.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/brevantor-msi-$BITS-XXXXXX") ||
  { echo "msi-tests: cannot make a Wine prefix" >&2; exit 1; }
export WINEPREFIX
export WINEARCH=win64 WINEDEBUG=-all LANG=C.UTF-8
if [ "$BITS" = 64 ]; then
  WINE=/usr/lib/wine/wine64 BUILD=$WIN64_BUILD ARCH=x64
  PROGRAM_FILES='C:\Program Files' PROGRAM_FILES_UNIX="$WINEPREFIX/drive_c/Program Files"
else
  WINE=/usr/bin/wine BUILD=$WIN32_BUILD ARCH=x86
  PROGRAM_FILES='C:\Program Files (x86)' PROGRAM_FILES_UNIX="$WINEPREFIX/drive_c/Program Files (x86)"
fi
INSTALLDIR="$PROGRAM_FILES\\Brevantor"
WORK=$BUILD/msi-test-logs
T=120

FAILED=0
pass() { echo "PASS  win$BITS package: $1"; }
fail() { echo "FAIL  win$BITS package: $1"; FAILED=1; }
w() { timeout $T "$WINE" "$@" </dev/null; }

KEEPALIVE_PID=""
finish() {
  exec 9>&- 2>/dev/null
  [ -n "$KEEPALIVE_PID" ] && kill "$KEEPALIVE_PID" 2>/dev/null
  "$WINESERVER" -k 2>/dev/null
  rm -rf "$WINEPREFIX"
}
trap finish EXIT

rm -rf "$WORK" && mkdir -p "$WORK"

# ---------------------------------------------------------------- the packages
# This build's version, and a lower one for the upgrade.
. "$BUILD/packaging/msi.env"
IFS=. read -r major minor patch <<<"$msi_version"
if [ "$patch" -gt 0 ]; then lower=$major.$minor.$((patch - 1))
elif [ "$minor" -gt 0 ]; then lower=$major.$((minor - 1)).0
else lower=$((major - 1)).0.0; fi
bash "$ROOT/scripts/package-windows.sh" --builds "$WIN64_BUILD" "$WIN32_BUILD" --msi-only \
  --output "$WORK/new" >"$WORK/package.log" 2>&1 &&
  bash "$ROOT/scripts/package-windows.sh" --builds "$WIN64_BUILD" "$WIN32_BUILD" --msi-only \
    --output "$WORK/old" --version "$lower" >>"$WORK/package.log" 2>&1 ||
  { fail "package-windows.sh failed (see $WORK/package.log)"; exit 1; }
NEW="Z:${WORK//\//\\}\\new\\$msi_name"
OLD="Z:${WORK//\//\\}\\old\\Brevantor-$lower-$ARCH.msi"

# ---------------------------------------------------------------- the prefix
timeout 300 /usr/lib/wine/wine64 wineboot -i </dev/null >/dev/null 2>&1 ||
  { fail "wineboot failed"; exit 1; }
# The null graphics driver: the plug-in's message boxes are real dialogs
# without a display, which the runner answers.
w reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1
"$WINESERVER" -k 2>/dev/null
"$WINESERVER" -p </dev/null >/dev/null 2>&1
mkfifo "$WINEPREFIX/keepalive.fifo"
timeout 3600 /usr/lib/wine/wine64 cmd.exe /k <"$WINEPREFIX/keepalive.fifo" >/dev/null 2>&1 &
KEEPALIVE_PID=$!
exec 9>"$WINEPREFIX/keepalive.fifo"

# A registry key of the package's view as text (reg export), one line a
# value, "" when the key is absent: when reg answers so. A reg that gave no
# answer is run again: on a loaded machine Wine now and then fails to start
# a program at all ("Application could not be started ... ShellExecuteEx
# failed"), and that is no answer about the key. After three such tries the
# failure is written to $REG_ERRORS, which fails the run: a key that could
# not be read is never taken for an absent one.
REG_ERRORS=$WORK/reg-errors.txt
export_key() {  # key
  local file="$WORK/export.reg" answer="$WORK/export.out" status try
  for try in 1 2 3; do
    rm -f "$file"
    w reg export "$1" 'Z:'"${file//\//\\}" /y "/reg:$BITS" >"$answer" 2>&1
    status=$?
    if [ $status = 0 ]; then
      iconv -f UTF-16LE -t UTF-8 "$file" | tr -d '\r' | sed '1d;/^$/d;s/^\xEF\xBB\xBF//'
      return 0
    fi
    grep -q 'Unable to find the specified registry key' "$answer" && return 0
    echo "reg export $1, try $try: exit $status: $(tr -d '\r' <"$answer" | tr '\n' ' ')" >>"$WORK/reg-retries.txt"
  done
  echo "reg export $1: exit $status: $(tr -d '\r' <"$answer" | tr '\n' ' ')" >>"$REG_ERRORS"
}
# Everything DllRegisterServer writes: each class's ProgID and CLSID key,
# the type library, each dispatch interface; the server's folder as <folder>.
com_registry() {  # folder
  local classes='HKLM\Software\Classes' folder=${1//\\/\\\\} key text
  text=$(for key in $(sed -n 's/.*Key="Software\\Classes\\\([^"\\]*\(\\{[^}]*}\)\?\).*/\1/p' \
                        "$BUILD/packaging/Brevantor.wxs" | sort -u); do
           export_key "$classes\\$key"
         done)
  printf '%s\n' "${text//"$folder"/<folder>}"
}
# The registry's classes. Windows Installer's own folders of products,
# features and upgrade codes, which Wine's leaves once made, empty, are
# not the package's.
classes() {
  export_key 'HKLM\Software\Classes' |
    grep -vxE '\[HKEY_LOCAL_MACHINE\\Software\\Classes\\Installer(\\(Features|Products|UpgradeCodes))?\]'
}

# The company's configuration file, which the package must leave alone.
bash "$ROOT/demo/make-company.sh" "$WORK/demo" >/dev/null ||
  { fail "the demo company"; exit 1; }
mkdir -p "$WINEPREFIX/drive_c/ProgramData/dorvane"
cp "$WORK/demo/dorvane/KAVEN.DEMO" "$WINEPREFIX/drive_c/ProgramData/dorvane/"

classes >"$WORK/classes-before.txt"
dll="Z:${BUILD//\//\\}\\com\\Brevantor.dll"
w regsvr32 /s "$dll" >/dev/null 2>&1 || fail "regsvr32 of the build's DLL failed"
com_registry "Z:${BUILD//\//\\}\\com\\" >"$WORK/registry-regsvr32.txt"
w regsvr32 /u /s "$dll" >/dev/null 2>&1 || fail "regsvr32 /u of the build's DLL failed"

# The installed runner playing SCRIPT (a Windows path) into FILE.
play() {  # script file
  (cd "$WORK/demo" && ODBCINI="$WORK/demo/odbc.ini" w "$INSTALLDIR\\brevantor-runner-win.exe" \
    "$1" >"$2" 2>&1)
}
smoke() {  # what
  if play "$INSTALLDIR\\smoke.script" "$WORK/smoke.txt" &&
     cmp -s "$ROOT/packaging/smoke.expected" "$WORK/smoke.txt" >/dev/null; then
    pass "$1: the installed runner creates Brevantor.Solucao by its ProgID"
  else
    fail "$1: the installed runner's smoke test: $(head -5 "$WORK/smoke.txt")"
  fi
}
# The installed products of this package's upgrade code: "NAME VERSION".
installed_versions() {
  export_key 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' |
    awk -F'"' '/^\[/ {name = ""} /^"DisplayName"=/ {name = $4}
      /^"DisplayVersion"=/ {version = $4} name ~ /^Brevantor/ && version != "" {
      print name " " version; name = ""; version = ""}'
}

# ---------------------------------------------------------------- install
if w msiexec /i "$OLD" /qn >/dev/null 2>&1; then
  pass "msiexec /i of version $lower"
else
  fail "msiexec /i of version $lower failed"; exit 1
fi
[ -f "$PROGRAM_FILES_UNIX/Brevantor/Brevantor.dll" ] && pass "Brevantor.dll in $INSTALLDIR" ||
  fail "no Brevantor.dll in $INSTALLDIR"
smoke "version $lower"
[ -z "$(export_key 'HKLM\Software\Brevantor')" ] &&
  pass "no SqlServerDriver value without SQLSERVERDRIVER" ||
  fail "HKLM\\Software\\Brevantor exists without SQLSERVERDRIVER"

# ---------------------------------------------------------------- upgrade
driver="ODBC Driver 18 for SQL Server"
if w msiexec /i "$NEW" /qn "SQLSERVERDRIVER=$driver" >/dev/null 2>&1; then
  pass "msiexec /i of version $msi_version over $lower"
else
  fail "msiexec /i of version $msi_version over $lower failed"
fi
versions=$(installed_versions)
[ "$versions" = "Brevantor (${BITS}-bit) $msi_version" ] &&
  pass "upgraded in place: one product installed, $versions" ||
  fail "installed products after the upgrade: '$versions'"
com_registry "$INSTALLDIR\\" >"$WORK/registry-msi.txt"
if [ -s "$WORK/registry-msi.txt" ] &&
   diff -u "$WORK/registry-regsvr32.txt" "$WORK/registry-msi.txt" >"$WORK/registry.diff"; then
  pass "the package's COM registry is DllRegisterServer's ($(grep -c '^\[' "$WORK/registry-msi.txt") keys)"
else
  fail "the package's COM registry differs from DllRegisterServer's ($WORK/registry.diff)"
  head -20 "$WORK/registry.diff"
fi
[ "$(export_key 'HKLM\Software\Brevantor' | grep SqlServerDriver)" = "\"SqlServerDriver\"=\"$driver\"" ] &&
  pass "SQLSERVERDRIVER written as HKLM\\Software\\Brevantor SqlServerDriver" ||
  fail "HKLM\\Software\\Brevantor: '$(export_key 'HKLM\Software\Brevantor')'"
smoke "version $msi_version"
# The demo session (demo/sessao.script) on the demo company in SQLite.
cp "$ROOT/demo/sessao.script" "$WORK/demo/"
if play sessao.script "$WORK/sessao.txt" &&
   [ "$(sqlite3 "$WORK/demo/demo.db" "SELECT COUNT(*) FROM DOCGCCAB
          WHERE TPDOC = 'NC' AND REFERENCE = 'FT-2-15-2022;FA-1-3-2022;'")" = 1 ]; then
  pass "the installed runner plays the demo session: the credit notes get their references"
else
  fail "the demo session through the installed package (see $WORK/sessao.txt)"
fi

# ---------------------------------------------------------------- downgrade
# Wine's msiexec /qn logs no launch condition's text: the package's own is
# checked.
w msiexec /i "$OLD" /qn >/dev/null 2>&1
status=$?
message=$(msiinfo export "$WORK/old/Brevantor-$lower-$ARCH.msi" LaunchCondition |
  awk -F'\t' '$1 == "NOT WIX_DOWNGRADE_DETECTED" {print $2}')
# 1603, "fatal error during installation", as an exit status.
if [ $status -eq $((1603 % 256)) ] && [[ $message = "A newer version of Brevantor"* ]]; then
  pass "version $lower over $msi_version refused (exit 1603): \"$message\""
else
  fail "the downgrade to $lower: exit $status, launch condition '$message'"
fi
[ "$(installed_versions)" = "Brevantor (${BITS}-bit) $msi_version" ] ||
  fail "after the refused downgrade: '$(installed_versions)'"

# ---------------------------------------------------------------- uninstall
if w msiexec /x "$NEW" /qn >/dev/null 2>&1; then pass "msiexec /x"; else fail "msiexec /x failed"; fi
[ ! -e "$PROGRAM_FILES_UNIX/Brevantor" ] && pass "$INSTALLDIR removed" ||
  fail "left in $INSTALLDIR: $(cd "$PROGRAM_FILES_UNIX/Brevantor" && find . -type f | head -5)"
[ -z "$(export_key 'HKLM\Software\Brevantor')" ] && pass "HKLM\\Software\\Brevantor removed" ||
  fail "HKLM\\Software\\Brevantor left: $(export_key 'HKLM\Software\Brevantor' | tr "\n" " ")"
classes >"$WORK/classes-after.txt"
if diff -u "$WORK/classes-before.txt" "$WORK/classes-after.txt" >"$WORK/classes.diff"; then
  pass "the registry's classes as before the install ($(grep -c '^\[' "$WORK/classes-after.txt") keys)"
else
  fail "the registry's classes differ from before the install ($WORK/classes.diff)"
  head -20 "$WORK/classes.diff"
fi
cmp -s "$WORK/demo/dorvane/KAVEN.DEMO" "$WINEPREFIX/drive_c/ProgramData/dorvane/KAVEN.DEMO" &&
  pass "the company's configuration file kept" || fail "KAVEN.DEMO was changed or removed"

[ ! -s "$REG_ERRORS" ] ||
  fail "reg could not read keys that the checks above then took for absent: $(head -3 "$REG_ERRORS")"
[ $FAILED = 0 ] && echo "win$BITS package: all passed" || echo "win$BITS package: FAILED"
exit $FAILED
