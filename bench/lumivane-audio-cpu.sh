#!/usr/bin/env bash
# CPU time of lumivane's audio thread while the music plays: runs the built program on a
# virtual X screen with SDL's disk audio driver (real time, no sound card needed) for
# SECONDS (20 unless given) and prints the thread's share of one core.
#
#   bench/lumivane-audio-cpu.sh BUILD_DIR [SECONDS]
#
# The audio thread has no name of its own: it carries the program's name, and the player
# starts it before the window and its GL driver threads exist, so it is the first thread
# so named after the main thread. Its run time comes from /proc/PID/task/TID/schedstat
# (nanoseconds), or from utime + stime in .../stat (clock ticks) where the kernel keeps no
# schedstat.
set -euo pipefail

build=${1:?usage: lumivane-audio-cpu.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
lumivane=$(cd "$build" && pwd)/intro/lumivane
pages=$(cd "$(dirname "$0")/.." && pwd)/intro/assets/simon.txt

if [ -z "${AUDIO_CPU_UNDER_XVFB:-}" ]; then
  AUDIO_CPU_UNDER_XVFB=1 exec bash "$(dirname "$0")/../tests/support/virtualScreen.sh" bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$pages" "$work/simon.txt"
cd "$work"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" LUMIVANE_MESSAGES_TO_STDERR=1 \
  "$lumivane" >/dev/null 2>"$work/err" &
pid=$!

audio_thread() {
  local task tid
  for task in $(ls "/proc/$pid/task" | sort -n); do
    tid=$task
    [ "$tid" = "$pid" ] && continue
    [ "$(cat "/proc/$pid/task/$tid/comm")" = lumivane ] && { echo "$tid"; return 0; }
  done
  return 1
}

# Run time of a thread in nanoseconds.
run_time() {
  local dir=/proc/$pid/task/$1
  if [ -r "$dir/schedstat" ]; then
    awk '{ print $1 }' "$dir/schedstat"
  else
    awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.0f\n", ($12 + $13) * 1e9 / hz }' "$dir/stat"
  fi
}

now() { date +%s%N; }

tid=
for _ in $(seq 100); do
  tid=$(audio_thread) && [ -n "$tid" ] && break
  sleep 0.1
done
[ -n "$tid" ] || { echo "no audio thread found" >&2; cat "$work/err" >&2; exit 1; }
# The ring is filled before the thread starts; measure from a second in, while it renders.
sleep 1
start_cpu=$(run_time "$tid")
start_main=$(run_time "$pid")
start_wall=$(now)
sleep "$seconds"
end_cpu=$(run_time "$tid")
end_main=$(run_time "$pid")
end_wall=$(now)
xdotool keydown Escape
sleep 0.25
xdotool keyup Escape 2>/dev/null || true
wait "$pid" || true
pid=

sound_bytes=$(stat -c %s "$work/out.raw")
awk -v cpu=$((end_cpu - start_cpu)) -v main=$((end_main - start_main)) -v wall=$((end_wall - start_wall)) \
    -v bytes="$sound_bytes" 'BEGIN {
  printf "audio thread: %.3f s of CPU in %.1f s: %.3f %% of one core\n", cpu / 1e9, wall / 1e9, 100 * cpu / wall
  printf "window thread: %.1f %% of one core (drawing as fast as it can)\n", 100 * main / wall
  printf "sound written: %.1f s\n", bytes / 176400
}'
