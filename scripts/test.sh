#!/usr/bin/env bash
# The test command: installs what it needs, builds the native plug-in with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# (unit tests, host scripts, SQLite and PostgreSQL, and the Windows DLL
# under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --windows

build=${BREVANTOR_BUILD:-build/test}
cmake -S . -B "$build" -DBREVANTOR_SANITIZE=ON -DBREVANTOR_WINDOWS_TESTS=ON -DBREVANTOR_FUZZ_TESTS=ON \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 1800
