#!/usr/bin/env bash
# End-to-end runs of the built lumivane on a virtual X screen of 1024x768 at 24 bits (the
# script runs itself again on a virtual screen, except for the no-display case). Each case starts
# the program in a fresh directory with the sample pages, steers it with xdotool and checks
# its trace (LUMIVANE_TRACE), its window and its exit status.
#
#   lumivaneRun.sh CASE LUMIVANE PAGES [XMRENDER SONG CLOSE_HELPER]
#
# Cases: window, keys, close, unmap, remap, audio, pace, nodisplay, words (the last two need
# no screen). Exit status 77 (skipped) when Xvfb or xdotool is missing, unless CI is set: then
# the case fails.
set -euo pipefail

case_name=$1
lumivane=$2
pages=$3
xmrender=${4:-}
song=${5:-}
close_helper=${6:-}
unset SDL_VIDEODRIVER LUMIVANE_ALLOW_HEADLESS
source "$(dirname "${BASH_SOURCE[0]}")/../support/windowSteering.sh"
# Waits up to 60 s (a 2-core machine under AddressSanitizer draws about 20 frames a second).
wait_tenths=600

if [ "$case_name" != nodisplay ] && [ "$case_name" != words ] && [ -z "${LUMIVANE_UNDER_XVFB:-}" ]; then
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xwininfo >/dev/null; then
    if [ -n "${CI:-}" ]; then
      echo "FAIL ($case_name): Xvfb, xdotool or xwininfo is missing" >&2
      exit 1
    fi
    echo "skipped: Xvfb, xdotool or xwininfo is missing"
    exit 77
  fi
  onVirtualScreen LUMIVANE_UNDER_XVFB "$0" "$@"
fi

title="Pelakor's Lumivane $(printf '%*s' 57 '' | tr ' ' '*') Korvask!"
window_pattern="^Pelakor's Lumivane \*{57} Korvask!$"

work=$(mktemp -d)
pid=
# pid is that of the timeout command; lumivane is its only child.
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    for child in $(cat "/proc/$pid/task/$pid/children" 2>/dev/null); do
      kill -KILL "$child" 2>/dev/null || true
    done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  for f in trace out err; do
    [ -f "$work/$f" ] && { echo "--- $f:" >&2; tail -n 20 "$work/$f" >&2; }
  done
  exit 1
}

cp "$pages" "$work/simon.txt"

# Starts lumivane in the background with extra environment settings; SIGKILL ends it after
# 150 s at the latest, since a blocked message box survives SIGTERM.
start() {
  newRun
  (cd "$work" && exec env WINDOW_RUN_TAG="$run_tag" LUMIVANE_TRACE="$work/trace" \
     LUMIVANE_MESSAGES_TO_STDERR=1 \
     ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@" \
     timeout -s KILL 150 "$lumivane" >"$work/out" 2>"$work/err") &
  pid=$!
}

# Waits for a trace line matching the extended regular expression.
has_trace_line() { grep -Eq "$1" "$work/trace" 2>/dev/null; }
wait_for() { waitFor "no trace line like '$1'" has_trace_line "$1"; }

count() { grep -Ec "$1" "$work/trace" || true; }
shown_twice() { [ "$(count '^shown ')" -ge 2 ]; }
page_count_above() { [ "$(count '^page ')" -gt "$1" ]; }

# Sets wid to the program's window, once shown.
find_window() { waitFor "no window" findRunWindow; }

hold() { holdKey 0.25 "$@"; }

# True when the file holds the beginning of the song, apart from the silent buffers of SDL's
# (1024 frames, 4096 bytes) that the disk driver writes while the device is open but paused:
# before the start, and between the reset and the close at a stop.
is_silent() { cmp -s -n "$3" <(tail -c +$(($2 + 1)) "$1") /dev/zero; }
matches_song_start() {
  local file=$1 song=$2 size skip trail sound
  size=$(stat -c %s "$file")
  for skip in 0 4096 8192 12288 16384; do
    [ "$skip" -eq 0 ] || is_silent "$file" 0 "$skip" || return 1
    for trail in 0 4096 8192; do
      sound=$((size - skip - trail))
      [ "$sound" -gt 0 ] || continue
      [ "$trail" -eq 0 ] || is_silent "$file" $((size - trail)) "$trail" || continue
      if cmp -s -n "$sound" <(tail -c +$((skip + 1)) "$file") "$song"; then
        # More than the ring of 2 s, so that blocks the audio thread rendered again count.
        [ "$sound" -gt 353600 ] || fail "$file: only $sound bytes of sound"
        return 0
      fi
    done
  done
  return 1
}

# The sound up to an M: the song from its beginning (after at most 16 KB of silence), then
# within 441 frames (10 ms, 1764 bytes) of the first byte that differs from it, silence to the
# end: a fade, not a cut.
matches_song_then_fade() {
  local file=$1 song=$2 size skip sound differ
  size=$(stat -c %s "$file")
  for skip in 0 4096 8192 12288 16384; do
    [ "$skip" -eq 0 ] || is_silent "$file" 0 "$skip" || return 1
    sound=$((size - skip))
    differ=$(cmp -n "$sound" <(tail -c +$((skip + 1)) "$file") "$song" 2>/dev/null |
             sed -n 's/.* differ: byte \([0-9]*\),.*/\1/p')
    # All of it the song: the sound ended with the song's own last byte, a cut.
    [ -n "$differ" ] || fail "$file: the song is cut, not faded"
    [ "$differ" -gt 353600 ] || continue
    # A cut would be silent right where the song ends; a fade still sounds there.
    ! is_silent "$file" $((skip + differ - 1)) 400 || fail "$file: the sound is cut, not faded"
    local silent_from=$((skip + differ - 1 + 1764))
    [ "$silent_from" -lt "$size" ] || fail "$file: the fade is cut short"
    is_silent "$file" "$silent_from" $((size - silent_from)) || return 1
    echo "$file: the song for $((differ - 1)) bytes, then a fade and $((size - silent_from)) bytes of silence"
    return 0
  done
  return 1
}

# Starts the program, waits for its first page, unmaps its window and waits until it stops
# drawing; frames_hidden is the frame it stopped at.
start_and_unmap() {
  start
  find_window
  wait_for '^page 0 '
  xdotool windowunmap "$wid"
  wait_for '^active 0 frame '
  frames_hidden=$(sed -nE 's/^active 0 frame ([0-9]+)( step [0-9]+)?$/\1/p' "$work/trace")
  sleep 0.5
}

summary_frames() { sed -nE 's/^frames ([0-9]+) presented [0-9]+ exit [0-9]+$/\1/p' "$work/trace"; }

case "$case_name" in
window)
  # Without XDG_RUNTIME_DIR SDL's Wayland probe has libwayland complain, and without a sound
  # card libasound does: the program's own lines are the only ones on the console.
  unset XDG_RUNTIME_DIR
  start
  find_window
  info=$(xwininfo -id "$wid")
  grep -Fq "\"$title\"" <<<"$info" || fail "title: $(head -n 2 <<<"$info")"
  expectCentred "$info"
  # The icon the program carries (TEST_ICON) is the window's.
  xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "no window icon"
  wait_for '^page 0 frame 0( step 0)?$'
  hold Escape
  expectExit 0
  grep -Eq '^frames [1-9][0-9]* presented [0-9]+ exit 0$' "$work/trace" || fail "summary"
  ! grep -v '^lumivane: ' "$work/err" || fail "lines of the libraries on standard error"
  ;;
keys)
  start
  find_window
  wait_for '^page 0 '
  # Space while the page grows counts, if at all, only once it has grown (181 frames).
  hold space
  wait_for '^shown '
  hold m
  wait_for '^music 2$'
  hold m
  wait_for '^music 1$'
  hold s
  wait_for '^spheres 0$'
  hold s
  wait_for '^spheres 1$'
  pages_before=$(count '^page ')
  leaving_before=$(count '^leaving ')
  # Wait until the page of the moment is shown, then move on with one Space.
  if [ "$leaving_before" -gt 0 ]; then
    wait_for '^page 1 '
    pollFor 600 shown_twice || true
  fi
  hold space
  pollFor 600 page_count_above "$pages_before" || fail "Space did not move to the next page"
  hold Escape
  expectExit 0
  # Every slide-out starts after the page has grown and ends 110 steps later; the next page
  # is loaded in the step before that, so that the last step draws it (the last field of a
  # paced run's lines is the step).
  awk '
    /^page / { page = $2; loaded = $NF }
    /^shown / { shown = $NF }
    /^leaving / { if ($NF < loaded + 181 || $NF < shown) bad = 1; left = $NF }
    /^page / && NR > 1 { if (loaded != left + 109 || page != (prev + 1) % 7) bad = 1 }
    /^page / { prev = page }
    END { exit bad }
  ' "$work/trace" || fail "page cycle"
  ;;
close)
  [ -x "$close_helper" ] || fail "no close helper"
  start
  find_window
  wait_for '^page 0 '
  "$close_helper" "$wid"
  expectExit 0
  grep -Eq 'exit 0$' "$work/trace" || fail "summary"
  ;;
unmap)
  start_and_unmap
  # Unmapped, the window has no focus: the key is sent to it directly.
  hold --window "$wid" Escape
  expectExit 0
  [ "$(summary_frames)" = "$frames_hidden" ] || fail "frames drawn while unmapped"
  ;;
remap)
  start_and_unmap
  xdotool windowmap "$wid"
  xdotool windowfocus --sync "$wid"
  wait_for '^active 1 frame '
  frames_shown=$(sed -nE 's/^active 1 frame ([0-9]+)( step [0-9]+)?$/\1/p' "$work/trace")
  [ "$frames_shown" = "$frames_hidden" ] || fail "frames drawn while unmapped"
  sleep 0.5
  hold Escape
  expectExit 0
  [ "$(summary_frames)" -gt "$frames_shown" ] || fail "no frames after mapping again"
  ;;
audio)
  # SDL's disk driver writes exactly the bytes the device was handed, in real time; each
  # opening of the device starts the file anew.
  start SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw"
  find_window
  wait_for '^page 0 '
  sleep 3
  hold m
  wait_for '^music 2$'
  first=$(stat -c %s "$work/out.raw")
  cp "$work/out.raw" "$work/first.raw"
  sleep 1
  [ "$(stat -c %s "$work/out.raw")" = "$first" ] || fail "sound goes on after M"
  hold m
  wait_for '^music 1$'
  sleep 3
  hold Escape
  expectExit 0
  "$xmrender" "$song" "$work/song.wav" --seconds 30 >/dev/null
  # xmrender writes a 44-byte WAV header before the frames.
  tail -c +45 "$work/song.wav" >"$work/song.raw"
  matches_song_then_fade "$work/first.raw" "$work/song.raw" ||
    fail "the sound up to M is not the song from its beginning and a fade"
  matches_song_start "$work/out.raw" "$work/song.raw" || fail "out.raw differs from the song rendered from its beginning"
  ;;
pace)
  # The show takes 60 steps a second whatever the rasteriser draws: the same with one
  # rasteriser thread as with four.
  for threads in 1 4; do
    rm -f "$work/trace"
    start LP_NUM_THREADS=$threads
    find_window
    wait_for '^page 0 '
    sleep 10
    hold Escape
    expectExit 0
    line=$(grep -E '^steps [0-9]+ in [0-9.]+ s$' "$work/trace") || fail "no steps line"
    read -r steps seconds < <(sed -E 's/^steps ([0-9]+) in ([0-9.]+) s$/\1 \2/' <<<"$line")
    frames=$(summary_frames)
    per_ten=$(awk -v s="$steps" -v t="$seconds" 'BEGIN { printf "%d", s * 10 / t + 0.5 }')
    echo "LP_NUM_THREADS=$threads: $steps steps and $frames frames in $seconds s: $per_ten steps in 10 s"
    [ "$per_ten" -ge 570 ] && [ "$per_ten" -le 630 ] || fail "$per_ten steps in 10 s"
  done
  ;;
nodisplay)
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LUMIVANE_MESSAGES_TO_STDERR=1 \
     ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
     timeout -s KILL 150 "$lumivane" >"$work/out" 2>"$work/err") && status=0 || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
  grep -Fxq "lumivane: no display could be opened (SDL video driver offscreen)" "$work/err" ||
    fail "no reason: $(cat "$work/err")"
  ! grep -q "Register" "$work/err" || fail "a window class is blamed: $(cat "$work/err")"
  ! grep -qv "^lumivane: " "$work/err" || fail "a line not of the program's: $(cat "$work/err")"
  ;;
words)
  # --help: the usage on standard output, nothing else, exit 0.
  (cd "$work" && exec "$lumivane" --help >"$work/out" 2>"$work/err") && status=0 || status=$?
  [ "$status" -eq 0 ] || fail "--help: exit status $status"
  [ ! -s "$work/err" ] || fail "--help: standard error: $(cat "$work/err")"
  head -1 "$work/out" | grep -q "^usage: lumivane " || fail "--help: $(cat "$work/out")"
  # Told twice how many frames to draw: which one is meant is not guessed.
  (cd "$work" && exec "$lumivane" --frames 5 --frames 9 >"$work/out" 2>"$work/err") && status=0 ||
    status=$?
  [ "$status" -eq 1 ] || fail "--frames twice: exit status $status"
  [ "$(head -1 "$work/err")" = "lumivane: --frames is given twice" ] ||
    fail "--frames twice: $(cat "$work/err")"
  ;;
*)
  echo "unknown case $case_name" >&2
  exit 2
  ;;
esac
echo "ok ($case_name)"
