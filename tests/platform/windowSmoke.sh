#!/usr/bin/env bash
# End to end: the platform's window on a virtual X screen. windowSmoke.sh SMOKE CLOSER, where
# SMOKE is platformWindowSmoke and CLOSER is sendWindowClose. Re-runs itself on a virtual
# screen; exit status 77 (skipped) when Xvfb or xdotool is missing, unless CI is set.
set -euo pipefail
smoke=$1
closer=$2
unset SDL_VIDEODRIVER LUMIVANE_ALLOW_HEADLESS LUMIVANE_MESSAGES_TO_STDERR
source "$(dirname "${BASH_SOURCE[0]}")/../support/windowSteering.sh"
# Polls for up to ten seconds.
wait_tenths=100

fail() { failRun "$@"; }

if [ -z "${WINDOW_SMOKE_UNDER_XVFB:-}" ]; then
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    [ -n "${CI:-}" ] && fail "Xvfb or xdotool is missing"
    echo "skipped: Xvfb or xdotool is missing"
    exit 77
  fi
  # No display at all: the window is refused and the message goes to standard error.
  set +e
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout -s KILL 20 "$smoke" "No Display" 2>&1 >/dev/null)
  rc=$?
  set -e
  [ "$rc" -eq 1 ] || fail "without a display the exit status is $rc, not 1"
  grep -qx "lumivane: Failed To Register The Window Class." <<<"$err" ||
    fail "without a display no message on standard error: $err"
  onVirtualScreen WINDOW_SMOKE_UNDER_XVFB "$0" "$@"
fi

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
title="Platform Smoke $$"
window_pattern="^$title\$"

start() {
  newRun
  env WINDOW_RUN_TAG="$run_tag" "$smoke" "$title" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
}

hasFocus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
hasLine() { grep -qx "$1" "$work/out"; }
waitForLine() { waitFor "no line '$1'" hasLine "$1"; }

# Run 1: geometry, icon, keys, unmap and map, key repeat, close request.
run=1
start
waitFor "no window titled '$title'" findRunWindow
info=$(xwininfo -id "$wid")
expectCentred "$info"
waitForLine "size 640x480"
hasLine "screen 1024x768" || fail "screen size"
grep -qE "^granted colour [0-9]+ [0-9]+ [0-9]+ depth (1[6-9]|[2-9][0-9]) double 1$" "$work/out" ||
  fail "the GL context is not double-buffered with a depth buffer of 16 bits or more"

# The icon, as the only size.
expectTestIcon "$wid"

# Shown means focused too: plain key presses reach the window.
waitFor "the window did not get the keyboard focus" hasFocus
holdKey 0.2 m
waitForLine "keyDown 0x4D"
waitForLine "keyUp 0x4D"

xdotool windowunmap "$wid"
waitForLine "activate minimised"
waitForLine "size 0x0"
: >"$work/out"
xdotool windowmap "$wid"
waitForLine "size 640x480"
waitForLine "activate"
xdotool windowfocus --sync "$wid"

# Xvfb repeats a held key after 660 ms, every 40 ms.
holdKey 1.5 space
waitForLine "keyDown 0x20"
waitForLine "keyDown 0x20 repeat"
waitForLine "keyUp 0x20"

"$closer" "$wid" || fail "sendWindowClose failed"
expectEnd 0
hasLine "close" || fail "no close message"
[ "$(tail -n 1 "$work/out")" = "quit 0" ] || fail "the last message is not quit 0"

# Run 2: Escape posts quit with 27.
run=2
start
waitFor "no window titled '$title'" findRunWindow
waitFor "the window did not get the keyboard focus" hasFocus
xdotool key Escape
expectEnd 27

# Run 3: a real message box, dismissed with Return. Its title is UTF-8, which
run=3
# xdotool search does not find; xwininfo's tree lists it.
start --message-box
findBox() { box=$(xwininfo -root -tree | awk '/"Smoke Box"/ {print $1; exit}') && [ -n "$box" ]; }
waitFor "no message box" findBox
xdotool key --window "$box" Return
expectEnd 0
waitForLine "box dismissed"

# Run 4: the same box switched to standard error.
run=4
LUMIVANE_MESSAGES_TO_STDERR=1 start --message-box
expectEnd 0
grep -qx "lumivane: Press Return." "$work/err" || fail "no box line on standard error"

# The close helper refuses what is not a window.
if "$closer" 12345 2>/dev/null; then fail "sendWindowClose accepted no window"; fi
if "$closer" nonsense 2>/dev/null; then fail "sendWindowClose accepted a wrong id"; fi
echo "window smoke test passed"
