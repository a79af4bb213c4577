#!/usr/bin/env bash
# Configures and builds one flavour: "release" (default) or "sanitize" (address + undefined).
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
case "$flavour" in
  release)  dir=build;      args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DTESSAL_SANITIZE=ON -DTESSAL_BENCH=OFF) ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
# Engineers sharing one checkout give each build its own folder.
[ -n "${TESSAL_BUILD_DIR:-}" ] && dir=$TESSAL_BUILD_DIR
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" "${generator[@]}" "${args[@]}" >/dev/null
jobs=$(nproc)
cmake --build "$dir" -j "$jobs"
