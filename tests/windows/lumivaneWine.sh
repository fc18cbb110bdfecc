#!/usr/bin/env bash
# End to end: lumivane.exe under Wine on a virtual X screen of 1024x768 at 24 bits, with
# Mesa's OpenGL below Wine's. Each case starts the program in a fresh directory with the
# page file, steers it with xdotool and checks its trace (LUMIVANE_TRACE), its window, its
# messages and its exit status.
#
#   lumivaneWine.sh LUMIVANE.exe PAGES XMRENDER.exe SONG
#
# WINEPREFIX names a prepared Wine prefix, SEND_WINDOW_CLOSE the Linux build's
# sendWindowClose. Wine without a window manager gives no X window the keyboard focus by
# itself: the cases focus the window before they press keys. There is no sound card here:
# the sound case gives ALSA, below Wine's wave-out, a file as its default device.
set -euo pipefail
lumivane=$(realpath "$1")
pages=$(realpath "$2")
xmrender=$(realpath "$3")
song=$(realpath "$4")
closer=${SEND_WINDOW_CLOSE:-}
export WINEDEBUG=-all
source "$(dirname "${BASH_SOURCE[0]}")/../support/windowSteering.sh"
# Waits up to 60 s.
wait_tenths=600

fail() {
  echo "FAILED (${case_name:-set-up}): $*" >&2
  for f in trace out err; do
    [ -f "$work/$f" ] && { echo "--- $f:" >&2; tail -n 20 "$work/$f" >&2; }
  done
  exit 1
}

[ -n "${WINEPREFIX:-}" ] || { echo "WINEPREFIX is not set" >&2; exit 1; }
[ -x "$closer" ] || { echo "SEND_WINDOW_CLOSE names no program" >&2; exit 1; }

title="Pelakor's Lumivane $(printf '%*s' 57 '' | tr ' ' '*') Korvask!"
window_pattern="^Pelakor's Lumivane \*{57} Korvask!$"

work=
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
  # Wine's processes go with the screen they use.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
trap cleanup EXIT

# A fresh directory with the page file for each case.
fresh() {
  case_name=$1
  [ -n "$work" ] && rm -rf "$work"
  work=$(mktemp -d)
  cp "$pages" "$work/simon.txt"
}

# Starts lumivane.exe in the background with extra environment settings; SIGKILL ends it
# after 120 s at the latest.
start() {
  newRun
  (cd "$work" && exec env WINDOW_RUN_TAG="$run_tag" LUMIVANE_TRACE=trace LUMIVANE_MESSAGES_TO_STDERR=1 \
     "$@" timeout -s KILL 120 wine "$lumivane" >"$work/out" 2>"$work/err") &
  pid=$!
}

# The program writes its files in text mode: lines end with CR LF.
lines() { tr -d '\r' <"$work/$1" 2>/dev/null; }
count() { lines trace | grep -Ec "$1" || true; }

# Waits for a trace line matching the extended regular expression.
has_trace_line() { lines trace | grep -Eq "$1"; }
wait_for() { waitFor "no trace line like '$1'" has_trace_line "$1"; }

# Sets wid to the program's window, once shown and given the keyboard focus.
find_window() {
  waitFor "no window" findRunWindow
  xdotool windowfocus --sync "$wid" 2>/dev/null || fail "the window cannot take the focus"
}

hold() { holdKey 0.25 "$1"; }

if [ -z "${LUMIVANE_UNDER_XVFB:-}" ]; then
  # No display: the window cannot be made; its message goes to standard error.
  fresh nodisplay
  (cd "$work" && exec env -u DISPLAY timeout -s KILL 60 wine "$lumivane" >"$work/out" 2>"$work/err") &&
    status=0 || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
  lines err | grep -Fxq "lumivane: Window Creation Error." || fail "no window message"
  lines err | grep -q "^lumivane: CreateWindowExA failed" || fail "no reason"

  # The song resource damaged in a copy of the program: the song does not load, no window
  # opens. The module's signature and name appear once in the program, in its XM resource.
  fresh badsong
  offset=$(grep -obUaF "Extended Module: Lumivane" "$lumivane" | cut -d: -f1)
  [ "$(wc -w <<<"$offset")" -eq 1 ] || fail "the song resource is not found once in $lumivane"
  cp "$lumivane" "$work/lumivane.exe"
  printf 'Damaged!' | dd of="$work/lumivane.exe" bs=1 seek="$offset" conv=notrunc status=none
  (cd "$work" && exec env -u DISPLAY timeout -s KILL 60 wine lumivane.exe >"$work/out" 2>"$work/err") &&
    status=0 || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
  [ "$(lines out)" = "lumivane: Error loading song" ] || fail "standard output: $(lines out)"
  # Nobody sees a windowed program's output: the failure is shown in a box too, which
  # without a display ends up on standard error.
  lines err | grep -Fxq "lumivane: Error loading song" || fail "no box for the song: $(lines err)"

  # A recording: this build writes no frames, so it is refused before anything is made.
  fresh record
  (cd "$work" && exec env -u DISPLAY timeout -s KILL 60 wine "$lumivane" --record rec --frames 3 \
     >"$work/out" 2>"$work/err") && status=0 || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
  [ ! -e "$work/rec" ] || fail "the refused recording left $(ls -R "$work/rec")"
  lines err | grep -Fxq "lumivane: cannot record into rec: this build of the intro records no frames" ||
    fail "no reason for the refused recording: $(lines err)"

  # No page file: the user is told in a box before the show starts (here, before the window
  # fails to open).
  fresh nopages
  rm "$work/simon.txt"
  (cd "$work" && exec env -u DISPLAY timeout -s KILL 60 wine "$lumivane" >"$work/out" 2>"$work/err") &&
    status=0 || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
  lines err | grep -Fxq "lumivane: Cannot open simon.txt in the folder the intro was started in; the pages stay blank." ||
    fail "no box for the missing page file: $(lines err)"
  case_name=

  # The Wine processes started without a display would serve the runs on the screen too.
  wineserver -k 2>/dev/null || true
  wineserver -w
  onVirtualScreen LUMIVANE_UNDER_XVFB "$0" "$@"
fi

# The window: exact title, drawing area centred, the carried icon; Escape ends with 0. No
# sound device: the music is off, said once.
fresh window
start
find_window
info=$(xwininfo -id "$wid")
grep -Fq "\"$title\"" <<<"$info" || fail "title: $(head -n 2 <<<"$info")"
expectCentred "$info"
xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "no window icon"
wait_for '^page 0 frame 0( step 0)?$'
hold Escape
expectExit 0
lines trace | grep -Eq '^frames [1-9][0-9]* presented [0-9]+ exit 0$' || fail "summary"
[ "$(lines err | grep -c '^lumivane: no music (no sound device')" -eq 1 ] ||
  fail "the missing sound device is not reported once"

# The keys: Space once the page has grown, M twice, S twice, then Escape.
fresh keys
start
find_window
wait_for '^shown frame '
hold space
wait_for '^leaving frame '
wait_for '^page 1 '
hold m
wait_for '^music 2$'
hold m
wait_for '^music 1$'
hold s
wait_for '^spheres 0$'
hold s
wait_for '^spheres 1$'
hold Escape
expectExit 0
# The last field of each line is the step the page cycle counts.
awk '
  /^page 0 / { loaded = $NF }
  /^shown / { shown = $NF }
  /^leaving / { left = $NF }
  /^page 1 / { if (shown != loaded + 181 || left < shown || $NF != left + 109) bad = 1 }
  END { exit bad }
' <(lines trace) || fail "page cycle"

# The close request of a window manager: Wine makes it the system command SC_CLOSE, whose
# default handling closes the window; the exit code is 0.
fresh close
start
find_window
wait_for '^page 0 '
"$closer" "$wid" || fail "sendWindowClose failed"
expectExit 0
lines trace | grep -Eq 'exit 0$' || fail "summary"

# Sound through wave-out: ALSA's default device writes what Wine plays into a file. The
# music is the song from its beginning, byte for byte as xmrender.exe renders it, for longer
# than the ring of 2 s (so the blocks the audio thread rendered again count), and stops
# with M.
fresh sound
mkdir "$work/home"
cat >"$work/home/.asoundrc" <<ALSA
pcm.!default {
  type file
  slave.pcm "null"
  file "$work/sound.raw"
  format "raw"
}
ALSA
start HOME="$work/home"
find_window
wait_for '^page 0 '
ring=353600
for _ in $(seq 300); do
  [ "$(stat -c %s "$work/sound.raw" 2>/dev/null || echo 0)" -gt $((2 * ring)) ] && break
  sleep 0.1
done
hold m
wait_for '^music 2$'
sleep 0.5
size=$(stat -c %s "$work/sound.raw")
sleep 1
[ "$(stat -c %s "$work/sound.raw")" = "$size" ] || fail "the sound goes on after M"
hold Escape
expectExit 0
lines err | grep -q "no music" && fail "the sound device was not opened"
[ "$size" -gt $((2 * ring)) ] || fail "only $size bytes of sound"
(cd "$work" && timeout -s KILL 60 wine "$xmrender" "$song" song.wav --seconds $((size / 176400 + 2)) >/dev/null) ||
  fail "xmrender.exe failed"
# xmrender writes a 44-byte WAV header before the frames.
tail -c +45 "$work/song.wav" >"$work/song.raw"
cmp -n "$size" "$work/sound.raw" "$work/song.raw" || fail "the sound is not the song from its beginning"
echo "lumivane under Wine passed"
