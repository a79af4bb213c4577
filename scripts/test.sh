#!/usr/bin/env bash
# Installs what is missing, builds and runs the test suite. With --sanitize: the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer in its own build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=release
[ "${1:-}" = "--sanitize" ] && flavour=sanitize
bash scripts/deps.sh
bash scripts/build.sh "$flavour"
dir=build; [ "$flavour" = sanitize ] && dir=build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j "${TESSAL_JOBS:-$(nproc)}" --timeout 600
