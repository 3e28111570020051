#!/usr/bin/env bash
# The Windows packages, in one folder:
#   Brevantor-<version>-windows.zip: x64/ and x86/, each with Brevantor.dll,
#     Brevantor.tlb, brevantor-tool.exe and register.cmd/unregister.cmd, and
#     README.md, docs/ and INSTALL.txt. CPack packs the build folder it runs
#     in; the 64-bit build's takes in the 32-bit build's install as well
#     (cmake/cpack_project.cmake), so that one zip serves both hosts.
#   Brevantor-<version>-x64.msi and Brevantor-<version>-x86.msi: the Windows
#     Installer package of each bitness, made by wixl (msitools) from the
#     build's packaging/Brevantor.wxs (cmake/msi.cmake).
#
# usage: scripts/package-windows.sh [--builds WIN64 WIN32] [--output DIR]
#                                   [--version X.Y.Z] [--msi-only]
#   Without --builds, configures and builds the presets win64 and win32
#   (build/win64, build/win32) first. The packages go to DIR (build/package);
#   their paths are printed, one a line. --version gives the installers
#   another version than project()'s (to try an upgrade); --msi-only makes
#   no zip.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
win64=$root/build/win64
win32=$root/build/win32
output=$root/build/package
build=1
version=""
zip=1
usage="usage: $0 [--builds WIN64 WIN32] [--output DIR] [--version X.Y.Z] [--msi-only]"
while [ $# -gt 0 ]; do
  case "$1" in
    --builds) win64=$(realpath "$2"); win32=$(realpath "$3"); build=0; shift 3 ;;
    --output) output=$(realpath -m "$2"); shift 2 ;;
    --version) version=$2; shift 2 ;;
    --msi-only) zip=0; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
if [ -n "$version" ] && ! [[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
  echo "package-windows: --version takes X.Y.Z (the fields Windows Installer compares)" >&2
  exit 2
fi

if [ $build = 1 ]; then
  for preset in win64 win32; do
    (cd "$root" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset")
  done
fi

mkdir -p "$output"
if [ $zip = 1 ]; then
  log=$(cpack --config "$win64/CPackConfig.cmake" -B "$output" -D "BREVANTOR_WIN32_BUILD=$win32")
  # "CPack: - package: PATH generated."
  sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$log" | grep . ||
    { echo "$log" >&2; echo "package-windows: cpack made no zip" >&2; exit 1; }
fi

for folder in "$win64" "$win32"; do
  [ -f "$folder/packaging/msi.env" ] ||
    { echo "package-windows: $folder was not configured with the Windows packaging" >&2; exit 1; }
  msi_arch="" msi_version="" msi_upgrade_code="" msi_name=""
  # shellcheck source=/dev/null
  . "$folder/packaging/msi.env"
  if [ -n "$version" ]; then
    msi_version=$version
    msi_name=Brevantor-$version-$msi_arch.msi
  fi
  package=$output/$msi_name
  rm -f "$package"
  # wixl takes the files by names relative to the build folder.
  (cd "$folder" && wixl -a "$msi_arch" -D "ProductVersion=$msi_version" -o "$package" \
    packaging/Brevantor.wxs) ||
    { echo "package-windows: wixl failed on $folder/packaging/Brevantor.wxs" >&2; exit 1; }
  # What wixl cannot say: the SQL Server driver's value is written only when
  # SQLSERVERDRIVER is given, and removed with its key at uninstall (a "-"
  # name; the condition holds then too, or Wine leaves the value); and a
  # package of the same version replaces the
  # installed one (the version range that finds products to remove includes
  # its maximum) instead of being installed beside it.
  msibuild "$package" \
    -q "UPDATE Component SET Condition = 'SQLSERVERDRIVER OR REMOVE~=\"ALL\"' WHERE Component = 'SqlServerDriver'" \
    -q "INSERT INTO Registry (Registry, Root, \`Key\`, Name, Component_)
        VALUES ('SqlServerDriverKey', 2, 'Software\\Brevantor', '-', 'SqlServerDriver')" \
    -q "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_UPGRADE_DETECTED'" \
    -q "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty)
        VALUES ('$msi_upgrade_code', '$msi_version', 513, 'WIX_UPGRADE_DETECTED')" ||
    { echo "package-windows: msibuild failed on $package" >&2; exit 1; }
  echo "$package"
done
