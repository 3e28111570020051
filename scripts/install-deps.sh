#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine (as root, or
# with sudo). Packages already present are left alone; every apt-get waits
# for the package lock when another install holds it.
#
# usage: scripts/install-deps.sh [--windows | --demo]
#   (nothing)  the native build and all its tests
#   --windows  that, and the cross-build of the DLL and Wine to test it
#   --demo     only what scripts/demo.sh needs: the compiler, CMake,
#              unixODBC with the SQLite driver, and sqlite3
set -euo pipefail

mode=${1:-}
case "$mode" in
  "" | --windows | --demo) ;;
  *) echo "usage: $0 [--windows | --demo]" >&2; exit 2 ;;
esac

native=(cmake g++ make ninja-build googletest libgtest-dev libgmock-dev unixodbc unixodbc-dev
        libsqliteodbc jq odbc-postgresql tdsodbc postgresql pgbouncer sqlite3 clang libclang-rt-14-dev
        locales)
demo=(cmake g++ make unixodbc unixodbc-dev libsqliteodbc sqlite3)
windows=(wine64 wine g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools libwine-dev xvfb
         ninja-build wixl msitools)
# A 32-bit process loads 32-bit ODBC drivers only: every driver the tests of
# the 32-bit DLL open needs its i386 package.
# (libpq5:i386, which odbc-postgresql:i386 needs, must be the version of
# libpq5:amd64, so apt may upgrade the amd64 PostgreSQL packages with it.)
windows32=(wine32:i386 libodbc2:i386 libsqliteodbc:i386 tdsodbc:i386 odbc-postgresql:i386)

sudo=""
[[ $(id -u) -eq 0 ]] || sudo=sudo
apt() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 "$@"; }

# The packages of the arguments that are not installed, one a line.
missing() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      echo "$package"
  done
}

case "$mode" in
  --demo) want=("${demo[@]}") ;;
  --windows) want=("${native[@]}" "${windows[@]}") ;;
  *) want=("${native[@]}") ;;
esac
mapfile -t absent < <(missing "${want[@]}")
if ((${#absent[@]})); then
  apt update -qq
  apt install -y -qq "${absent[@]}" >/dev/null
fi

[[ "$mode" == --demo ]] && exit 0

# The coercion tests read dates and numbers in the pt_PT locale as well. It
# is enabled in /etc/locale.gen and made by locale-gen: a locale made by
# localedef alone is lost when the locales package is configured again,
# which rebuilds every locale from that list.
if ! grep -qx 'pt_PT.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
  if grep -qE '^#[[:space:]]*pt_PT\.UTF-8 UTF-8$' /etc/locale.gen 2>/dev/null; then
    $sudo sed -i -E 's/^#[[:space:]]*(pt_PT\.UTF-8 UTF-8)$/\1/' /etc/locale.gen
  else
    echo 'pt_PT.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
fi
if ! locale -a 2>/dev/null | grep -qi '^pt_PT\.utf-\?8$'; then
  $sudo locale-gen >/dev/null
  locale -a 2>/dev/null | grep -qi '^pt_PT\.utf-\?8$' ||
    { echo "install-deps: the locale pt_PT.UTF-8 could not be made" >&2; exit 1; }
fi

# 32-bit Wine and ODBC, for the tests of the 32-bit DLL; where the machine
# cannot have them the tests say so and check the 32-bit DLL's build only.
if [[ "$mode" == --windows ]]; then
  mapfile -t absent < <(missing "${windows32[@]}")
  if ((${#absent[@]})); then
    { $sudo dpkg --add-architecture i386 && apt update -qq &&
      timeout 900 $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
        install -y -qq "${absent[@]}"; } >/dev/null 2>&1 ||
      echo "install-deps: 32-bit Wine and ODBC are not available here (${absent[*]});" \
        "the 32-bit DLL is only built" >&2
  fi
fi
