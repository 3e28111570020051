#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine (as root, or
# with sudo). Packages already present are left alone.
set -euo pipefail

native=(cmake g++ make googletest libgtest-dev libgmock-dev unixodbc unixodbc-dev libsqliteodbc
        odbc-postgresql tdsodbc postgresql sqlite3 clang libclang-rt-14-dev)
windows=(wine64 wine g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools libwine-dev xvfb
         ninja-build)

want=("${native[@]}")
if [[ "${1:-}" == "--windows" ]]; then want+=("${windows[@]}"); fi

missing=()
for package in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# 32-bit Wine and ODBC, for the tests of the 32-bit DLL; where the machine
# cannot have them the tests say so and check the 32-bit DLL's build only.
if [[ "${1:-}" == "--windows" ]] && ! dpkg -s wine32:i386 >/dev/null 2>&1; then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  { $sudo dpkg --add-architecture i386 && $sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive timeout 900 $sudo apt-get install -y -qq wine32:i386 \
      libodbc2:i386 libsqliteodbc:i386; } >/dev/null 2>&1 ||
    echo "install-deps: 32-bit Wine is not available here; the 32-bit DLL is only built" >&2
fi
