#!/usr/bin/env bash
# scene-speed.sh LUMIVANE [FRAMES] [ROUNDS] [REFERENCE]: frame rate and CPU time per frame of
# the intro's drawing paths at 640 x 480 on a virtual X screen, llvmpipe on two threads,
# everything pinned to the two cores that were the least busy when the script started.
#
# Each round runs, one right after the other: the array path of LUMIVANE, its plain
# immediate-mode path (--immediate, the reference frame), and, when REFERENCE names another
# build, that build's array path. FRAMES frames each (default 600: page 0 grows, is shown,
# slides out, page 1 grows). Then the medians over ROUNDS rounds (default 5) and their ratios.
# On a shared machine the absolute rates move with the load: read only the ratios of one
# batch, and the CPU time per frame, which the load moves less. Last, one profiling run per
# path (glFinish after each part of the frame) gives each part's share.
set -euo pipefail

lumivane=${1:?usage: scene-speed.sh LUMIVANE [FRAMES] [ROUNDS] [REFERENCE]}
frames=${2:-600}
rounds=${3:-5}
reference=${4:-}
lumivane=$(readlink -f "$lumivane")
[ -n "$reference" ] && reference=$(readlink -f "$reference")
screen=$(dirname "$(readlink -f "$0")")/../../tests/support/virtualScreen.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pages="$(dirname "$0")/../../intro/assets/simon.txt"
[ -f "$pages" ] && cp "$pages" "$work/"

# The two cores with the most idle time over one second, and the whole machine's load.
mpstat -P ALL 1 1 >"$work/mpstat"
cores=$(awk '/^Average:/ && $2 ~ /^[0-9]+$/ { print $NF, $2 }' "$work/mpstat" |
        sort -rn | head -2 | awk '{ print $2 }' | sort -n | paste -sd, -)
awk -v cores="$cores" '
  /^Average:/ && $2 == "all" { all = $NF }
  /^Average:/ && $2 ~ /^[0-9]+$/ { n++; if (index("," cores ",", "," $2 ",")) picked = picked sprintf(" cpu%s %.0f %%", $2, $NF) }
  END { printf "machine: %d cores, %.0f %% idle; pinned to cores %s (idle:%s)\n", n, all, cores, picked }' \
  "$work/mpstat"

# run NAME BINARY ARGS...: one speed run; appends "fps cpu-ms-per-frame" to $work/NAME. A run
# whose X connection failed under load says so before drawing anything and is made again.
run() {
  local name=$1 binary=$2 attempt output
  shift 2
  for attempt in 1 2 3; do
    if output=$(cd "$work" && LP_NUM_THREADS=2 LUMIVANE_MESSAGES_TO_STDERR=1 timeout -s KILL 600 \
                taskset -c "$cores" bash "$screen" /usr/bin/time -f 'cpu %U %S' -o "$work/time" \
                "$binary" --frames "$frames" --seed 1 --press 180:space "$@" 2>"$work/err"); then
      local fps cpu
      fps=$(sed -n 's/.*: \([0-9.]*\) frames per second/\1/p' <<<"$output" | head -1)
      cpu=$(awk -v n="$frames" '/^cpu/ { printf "%.2f", 1000 * ($2 + $3) / n }' "$work/time")
      echo "$fps $cpu" >>"$work/$name"
      echo "$fps fps, $cpu ms CPU a frame"
      return 0
    fi
    grep -q "no display" "$work/err" || break
  done
  cat "$work/err" >&2
  return 1
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

paths=(fast immediate)
[ -n "$reference" ] && paths+=(reference)
for round in $(seq "$rounds"); do
  line="round $round:"
  line+=" fast $(run fast "$lumivane");"
  line+=" immediate $(run immediate "$lumivane" --immediate)"
  [ -n "$reference" ] && line+="; reference $(run reference "$reference")"
  echo "$line"
done
for path in "${paths[@]}"; do
  echo "$path $(awk '{ print $1 }' "$work/$path" | median) $(awk '{ print $2 }' "$work/$path" | median)"
done >"$work/medians"
awk -v n="$frames" -v r="$rounds" '
  { fps[$1] = $2; cpu[$1] = $3; order[NR] = $1 }
  END {
    printf "medians of %d rounds of %d frames:\n", r, n
    for (k = 1; k <= NR; k++)
      printf "  %-9s %6.1f fps  %6.2f ms CPU a frame\n", order[k], fps[order[k]], cpu[order[k]]
    printf "ratio fast / immediate: %.2f in frame rate, %.2f in CPU time a frame\n",
           fps["fast"] / fps["immediate"], cpu["immediate"] / cpu["fast"]
    if ("reference" in fps)
      printf "ratio fast / reference: %.2f in frame rate, %.2f in CPU time a frame\n",
             fps["fast"] / fps["reference"], cpu["reference"] / cpu["fast"]
  }' "$work/medians"
echo "profiling (each part ends with glFinish, so the rates are lower):"
for extra in "" --immediate; do
  (cd "$work" && LP_NUM_THREADS=2 LUMIVANE_MESSAGES_TO_STDERR=1 taskset -c "$cores" bash "$screen" \
     "$lumivane" --frames "$frames" --seed 1 --press 180:space --profile $extra)
done
