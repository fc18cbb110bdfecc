#!/usr/bin/env bash
# Builds the libFuzzer targets, writes their seed corpora with the project's own builders and
# runs every target for a bounded time, all of them side by side. Fails when any target finds
# a crash, a sanitizer report, a leak, a timeout or runs out of memory.
#
#   FUZZ_SECONDS   run time of each target in seconds (default 60)
#   FUZZ_TARGETS   space-separated subset of the targets (default: all that fuzz/CMakeLists.txt
#                  lists, as the configured build writes them into fuzz/fuzzTargets.txt)
#   FUZZ_WORK      directory for corpora, logs and crash inputs (default build/fuzz/work)
#   FUZZ_BUILD     build directory instead of the preset's build/fuzz
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-build/fuzz}
work=${FUZZ_WORK:-$build/work}

if [ -n "${FUZZ_BUILD:-}" ]; then
  cmake --preset fuzz -B "$build"
else
  cmake --preset fuzz
fi
targets=${FUZZ_TARGETS:-$(cat "$build/fuzz/fuzzTargets.txt")}
[ -n "$targets" ] || { echo "no fuzz targets" >&2; exit 1; }
if [ -n "${FUZZ_BUILD:-}" ]; then
  cmake --build "$build" -j "$(nproc)" --target fuzzSeeds $targets
else
  cmake --build --preset fuzz -j "$(nproc)" --target fuzzSeeds $targets
fi

rm -rf "$work/seeds" "$work/logs"
mkdir -p "$work/seeds" "$work/logs" "$work/corpus" "$work/artifacts"
"$build/fuzz/fuzzSeeds" "$work/seeds"

# Leaks are checked at the end of every run; UBSan reports stop the run like ASan's do.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# The PO reader's faults of depth (thousands of marks on one line) need inputs far longer than
# libFuzzer's default of 4096 bytes.
maxLength() {
  case "$1" in
    poReaderFuzz) echo 131072 ;;
    *) echo 0 ;;
  esac
}

pids=()
for target in $targets; do
  mkdir -p "$work/corpus/$target" "$work/seeds/$target"
  "$build/fuzz/$target" -max_len="$(maxLength "$target")" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -detect_leaks=1 \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/$target-" \
      "$work/corpus/$target" "$work/seeds/$target" \
      >"$work/logs/$target.log" 2>&1 &
  pids+=("$!")
done

status=0
set -- $targets
for pid in "${pids[@]}"; do
  target=$1
  shift
  if wait "$pid" && ! grep -q -e 'runtime error:' -e 'ERROR: AddressSanitizer' \
                             -e 'ERROR: LeakSanitizer' "$work/logs/$target.log"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/logs/$target.log")
    echo "== $target: ok, ${runs:-?} runs in ${seconds}s"
  else
    echo "== $target: FAILED; log follows (crash inputs in $work/artifacts)"
    tail -n 80 "$work/logs/$target.log"
    status=1
  fi
done
exit "$status"
