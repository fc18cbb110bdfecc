#!/bin/bash
# Renders the benchmark's 32-channel module for 60 seconds with our xmrender and, where
# installed, with Debian's openmpt123 and xmp (linear interpolation, 44100 Hz, 16-bit
# stereo, written to a WAV file), and prints the whole-process CPU time of each side by side.
#
# Usage: bench/compare-players.sh [BUILD_DIR] [MODULE.xm]
#   BUILD_DIR defaults to build/default (configured with the default preset and built);
#   MODULE.xm defaults to the generated benchmark module.
# Install the other players with: sudo apt-get install openmpt123 xmp
set -euo pipefail

build=${1:-build/default}
seconds=60
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -x "$build/tools/xmrender/xmrender" ]; then
  echo "compare-players: $build/tools/xmrender/xmrender not found; build first:" >&2
  echo "  cmake --preset default && cmake --build build/default" >&2
  exit 1
fi
module=${2:-}
if [ -z "$module" ]; then
  module=$work/bench.xm
  "$build/bench/xmplayer/xmbenchmodule" "$module"
fi

# Every run is pinned to one core where taskset exists: moving between cores makes the CPU
# times of a shared machine scatter far more than the players differ.
pin=()
if command -v taskset >/dev/null; then
  pin=(taskset -c "$(( $(nproc) - 1 ))")
fi

# CPU seconds (user + system) of one run of the command, best of five.
cpu_seconds() {
  local best=""
  for _ in 1 2 3 4 5; do
    local t
    t=$( { TIMEFORMAT='%U %S'; time "${pin[@]}" "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%.3f", $1 + $2 }')
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$t
    fi
  done
  echo "$best"
}

printf '%-12s %10s %16s\n' player "cpu (s)" "realtime factor"
report() {
  printf '%-12s %10s %16s\n' "$1" "$2" "$(awk -v t="$2" -v s=$seconds 'BEGIN { if (t > 0) printf "%.0f", s / t; else print "-" }')"
}

ours=$(cpu_seconds "$build/tools/xmrender/xmrender" "$module" "$work/ours.wav" --seconds $seconds)
report xmrender "$ours"

if command -v openmpt123 >/dev/null; then
  t=$(cpu_seconds openmpt123 --batch --quiet --force --samplerate 44100 --channels 2 --no-float --filter 2 \
      --repeat -1 --end-time $seconds -o "$work/openmpt.wav" "$module")
  report openmpt123 "$t"
else
  echo "openmpt123   not installed"
fi

if command -v xmp >/dev/null; then
  t=$(cpu_seconds xmp --quiet --loop --interpolation linear --frequency 44100 --time $seconds \
      -o "$work/xmp.wav" "$module")
  report xmp "$t"
else
  echo "xmp          not installed"
fi
