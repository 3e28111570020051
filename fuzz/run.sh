#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build folder and runs each
# one for a bounded time, starting from its committed corpus.
#
#   fuzz/run.sh [seconds per target, default 60] [target ...]
#
# Exits 0 when no target found anything, 1 when one did (its input is saved
# under <build>/fuzz-artifacts/<target>/), 2 when the build failed. The build
# folder is build-fuzz at the root, or BREVANTOR_FUZZ_BUILD.
set -u

seconds=${1:-60}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BREVANTOR_FUZZ_BUILD:-$root/build-fuzz}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

CXX=clang++ cmake -S "$root" -B "$build" -DBREVANTOR_FUZZ=ON -DBREVANTOR_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 2
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null || exit 2

# The profile target writes a file on every operation: keep it in memory.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

failed=()
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"       # what this run adds
  artifacts="$build/fuzz-artifacts/$target"  # inputs that broke a check
  mkdir -p "$corpus" "$artifacts"
  log="$artifacts/run.log"
  echo "== $target: ${seconds}s"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1
  status=$?
  if [ $status -ne 0 ]; then
    failed+=("$target")
    echo "   FOUND something (exit $status); log: $log"
    grep -E -A3 "check failed|ERROR: (Address|UndefinedBehavior|Leak)Sanitizer|runtime error|libFuzzer: (timeout|out-of-memory|deadly signal)|Test unit written" "$log" | grep -v "^    #" | head -30
  else
    grep -E "^Done|stat::number_of_executed_units" "$log" | head -2 | sed 's/^/   /'
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]}"
  exit 1
fi
echo "no findings"
