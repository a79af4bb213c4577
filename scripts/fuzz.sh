#!/usr/bin/env bash
# Builds the fuzz flavour and runs every fuzzer for a fixed time (FUZZ_SECONDS, default 60) from its
# seed corpus in tests/fuzz/corpus/<name without _fuzz>/. FUZZ_TOTAL_SECONDS, when set, caps the
# whole run: each fuzzer gets its share of it when that is less than FUZZ_SECONDS. Fails when a
# fuzzer finds a crash, a leak or a hang; the input that did it is left in the build folder's
# fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
dir=${TESSAL_BUILD_DIR:-build-fuzz}
TESSAL_BUILD_DIR=$dir bash scripts/build.sh fuzz
count=$(grep -c . "$dir/fuzzers.txt" || true)
if [ -n "${FUZZ_TOTAL_SECONDS:-}" ] && [ "$count" -gt 0 ]; then
  share=$(( FUZZ_TOTAL_SECONDS / count ))
  [ "$share" -lt "$seconds" ] && seconds=$share
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
while read -r name; do
  [ -n "$name" ] || continue
  corpus="$dir/fuzz-corpus/$name"
  artifacts="$dir/fuzz-artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  seeds="tests/fuzz/corpus/${name%_fuzz}"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  binary=$(find "$dir" -type f -name "$name" -perm -u+x | head -n 1)
  echo "fuzz: $name for ${seconds}s"
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$corpus"; then
    echo "fuzz: $name FAILED; the input is in $artifacts" >&2
    status=1
  fi
done < "$dir/fuzzers.txt"
exit $status
