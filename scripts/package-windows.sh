#!/usr/bin/env bash
# The Windows zip, Brevantor-<version>-windows.zip: x64/ and x86/, each with
# Brevantor.dll, Brevantor.tlb and brevantor-tool.exe, and README.md, docs/
# and INSTALL.txt. CPack packs the build folder it runs in; the 64-bit
# build's takes in the 32-bit build's install as well
# (cmake/cpack_project.cmake), so that one zip serves both hosts.
#
# usage: scripts/package-windows.sh [--builds WIN64 WIN32] [--output DIR]
#   Without --builds, configures and builds the presets win64 and win32
#   (build/win64, build/win32) first. The zip goes to DIR (build/package);
#   its path is printed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
win64=$root/build/win64
win32=$root/build/win32
output=$root/build/package
build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --builds) win64=$(realpath "$2"); win32=$(realpath "$3"); build=0; shift 3 ;;
    --output) output=$(realpath -m "$2"); shift 2 ;;
    *) echo "usage: $0 [--builds WIN64 WIN32] [--output DIR]" >&2; exit 2 ;;
  esac
done

if [ $build = 1 ]; then
  for preset in win64 win32; do
    (cd "$root" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset")
  done
fi

mkdir -p "$output"
log=$(cpack --config "$win64/CPackConfig.cmake" -B "$output" -D "BREVANTOR_WIN32_BUILD=$win32")
# "CPack: - package: PATH generated."
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$log" | grep . ||
  { echo "$log" >&2; echo "package-windows: cpack made no zip" >&2; exit 1; }
