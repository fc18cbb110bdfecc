#!/usr/bin/env bash
# scene-speed.sh LUMIVANE [FRAMES] [ROUNDS]: frame rate of the intro's two drawing paths at
# 640 x 480 on a virtual X screen, with llvmpipe on two threads and everything pinned to two
# cores. Each round runs the array path and the plain immediate-mode path once, one after the
# other, for FRAMES frames (default 600: page 0 grows, is shown, slides out, page 1 grows);
# the medians and their ratio follow. Then one profiling run per path (glFinish after each
# part of the frame) gives each part's share of the frame.
set -euo pipefail

lumivane=${1:?usage: scene-speed.sh LUMIVANE [FRAMES] [ROUNDS]}
frames=${2:-600}
rounds=${3:-3}
lumivane=$(readlink -f "$lumivane")
screen=$(dirname "$(readlink -f "$0")")/../../tests/support/virtualScreen.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -f "$(dirname "$0")/../../intro/assets/simon.txt" ] && cp "$(dirname "$0")/../../intro/assets/simon.txt" "$work/"

# run ARGS...: one run's report. A run whose X connection failed under load says so before
# drawing anything and is made again.
run() {
  local attempt output
  for attempt in 1 2 3; do
    if output=$(cd "$work" && LP_NUM_THREADS=2 LUMIVANE_MESSAGES_TO_STDERR=1 timeout -s KILL 600 \
                taskset -c 0,1 bash "$screen" \
                "$lumivane" --frames "$frames" --seed 1 --press 180:space "$@" 2>"$work/err"); then
      echo "$output"
      return 0
    fi
    grep -q "no display" "$work/err" || break
  done
  cat "$work/err" >&2
  return 1
}
rate() { sed -n 's/.*: \([0-9.]*\) frames per second/\1/p' | head -1; }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

: >"$work/arrays"
: >"$work/immediate"
for round in $(seq "$rounds"); do
  fast=$(run | rate)
  plain=$(run --immediate | rate)
  echo "round $round: arrays $fast fps, immediate $plain fps"
  echo "$fast" >>"$work/arrays"
  echo "$plain" >>"$work/immediate"
done
fast=$(median <"$work/arrays")
plain=$(median <"$work/immediate")
awk -v f="$fast" -v p="$plain" -v n="$frames" \
  'BEGIN { printf "median of %d-frame runs: arrays %.1f fps, immediate %.1f fps, ratio %.2f\n", n, f, p, f / p }'
echo "profiling (each part ends with glFinish, so the rates are lower):"
run --profile
run --profile --immediate
