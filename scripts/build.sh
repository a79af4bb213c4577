#!/usr/bin/env bash
# Configures and builds one flavour: "release" (default), "sanitize" (address + undefined) or "fuzz"
# (clang with libFuzzer, address and undefined; builds only the fuzz targets).
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
case "$flavour" in
  release)  dir=build;      args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DTESSAL_SANITIZE=ON -DTESSAL_BENCH=OFF) ;;
  fuzz)     dir=build-fuzz; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAL_FUZZ=ON -DTESSAL_BENCH=OFF
                                  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
# Engineers sharing one checkout give each build its own folder.
[ -n "${TESSAL_BUILD_DIR:-}" ] && dir=$TESSAL_BUILD_DIR
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# ccache lets several checkouts of one machine share their compiles; paths are taken relative to
# the checkout so that they match.
if command -v ccache >/dev/null; then
  args+=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=1;ccache")
fi
[ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" "${generator[@]}" "${args[@]}" >/dev/null
# TESSAL_JOBS caps the build's jobs where several builds share one machine. By default a job per
# core, but no more than the free memory holds: a batch of eight files takes up to about 1.2 GB to
# compile, and a machine out of memory stalls every job at once.
free_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || echo 0)
jobs=$(nproc)
if [ "${free_mb:-0}" -gt 0 ] && [ $((free_mb / 1200)) -lt "$jobs" ]; then
  jobs=$((free_mb / 1200)); [ "$jobs" -ge 1 ] || jobs=1
fi
jobs=${TESSAL_JOBS:-$jobs}
if [ "$flavour" = fuzz ]; then
  # Configure again so that a fuzzer added since the last build is listed.
  cmake -S . -B "$dir" >/dev/null
  mapfile -t fuzzers < "$dir/fuzzers.txt"
  [ ${#fuzzers[@]} -gt 0 ] || { echo "no fuzz targets in tests/fuzz" >&2; exit 1; }
  cmake --build "$dir" -j "$jobs" --target "${fuzzers[@]}"
else
  cmake --build "$dir" -j "$jobs"
fi
