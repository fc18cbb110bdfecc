#!/usr/bin/env bash
# End to end: the Win32 platform's window under Wine on a virtual X screen.
# windowSmokeWine.sh SMOKE.exe; WINEPREFIX names a prepared Wine prefix and SEND_WINDOW_CLOSE
# the Linux build's sendWindowClose. Re-runs itself on a virtual screen.
#
# Wine without a window manager does not give an X window the keyboard focus when the
# program asks for it, and does not take an X unmap for a minimise: the runs focus the
# window themselves, and minimising is left to the message translation's unit test.
set -euo pipefail
smoke=$(realpath "$1")
closer=${SEND_WINDOW_CLOSE:-}
export WINEDEBUG=-all
unset LUMIVANE_MESSAGES_TO_STDERR
source "$(dirname "${BASH_SOURCE[0]}")/../support/windowSteering.sh"
# Polls for up to fifteen seconds.
wait_tenths=150

fail() { failRun "$@"; }

[ -n "${WINEPREFIX:-}" ] || fail "WINEPREFIX is not set"
[ -x "$closer" ] || fail "SEND_WINDOW_CLOSE names no program"

if [ -z "${WINDOW_SMOKE_UNDER_XVFB:-}" ]; then
  # No display at all: the window cannot be made, and the box's text goes to standard error.
  set +e
  err=$(env -u DISPLAY timeout -s KILL 30 wine "$smoke" "No Display" 2>&1 >/dev/null)
  rc=$?
  set -e
  [ "$rc" -eq 1 ] || fail "without a display the exit status is $rc, not 1"
  grep -q "^lumivane: Window Creation Error" <<<"${err//$'\r'/}" ||
    fail "without a display no message on standard error: $err"
  # The Wine processes started without a display would serve the runs on the screen too.
  wineserver -k 2>/dev/null || true
  wineserver -w
  onVirtualScreen WINDOW_SMOKE_UNDER_XVFB "$0" "$@"
fi

work=$(mktemp -d)
pid=
# Wine's processes go with the screen they use.
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"; wineserver -k 2>/dev/null; wineserver -w' EXIT
title="Platform Smoke $$"
window_pattern="^$title\$"

start() {
  newRun
  env WINDOW_RUN_TAG="$run_tag" wine "$smoke" "$title" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
}

# The program writes its lines in text mode: each ends with CR LF.
lines() { tr -d '\r' <"$work/$1"; }
hasLine() { lines out | grep -qx "$1"; }
waitForLine() { waitFor "no line '$1'" hasLine "$1"; }
# Focusing a window that is not mapped yet is an X error.
focus() {
  waitFor "window $1 is not shown" viewable "$1"
  xdotool windowfocus --sync "$1"
}

# Run 1: drawing area and place, pixel format, icon, keys, key repeat, close request.
run=1
start
waitFor "no window titled '$title'" findRunWindow
waitForLine "size 640x480"
info=$(xwininfo -id "$wid")
expectCentred "$info"
hasLine "screen 1024x768" || fail "screen size"
lines out | grep -qE "^granted colour [0-9]+ [0-9]+ [0-9]+ depth (1[6-9]|[2-9][0-9]) double 1$" ||
  fail "the GL context is not double-buffered with a depth buffer of 16 bits or more"

# The class icon, as Wine hands it to X: 32 x 32 first, before any smaller size Wine derives.
expectTestIcon "$wid" more

focus "$wid"
holdKey 0.25 m
waitForLine "keyDown 0x4D"
waitForLine "keyUp 0x4D"
# Xvfb repeats a held key after 660 ms, every 40 ms; Windows marks the repeats in lParam.
holdKey 1.5 space
waitForLine "keyDown 0x20"
waitForLine "keyDown 0x20 repeat"
waitForLine "keyUp 0x20"

# Wine turns the close request into the system command SC_CLOSE, whose default handling
# sends the close message.
"$closer" "$wid" || fail "sendWindowClose failed"
expectEnd 0
hasLine "systemCommand other" || fail "no system command before the close"
hasLine "close" || fail "no close message"
# Destroying the window at the end deactivates it, after the quit.
[ "$(lines out | grep -x -A 1 close | tail -n 1)" = "quit 0" ] || fail "no quit 0 after the close"

# Run 2: Escape posts quit with 27.
run=2
start
waitFor "no window titled '$title'" findRunWindow
waitForLine "size 640x480"
focus "$wid"
holdKey 0.25 Escape
expectEnd 27

# Run 3: a real message box, dismissed with Return once it has the focus.
run=3
start --message-box
findBox() { window_pattern="^Smoke Box\$" findRunWindow && box=$wid; }
waitFor "no message box" findBox
focus "$box"
xdotool key Return
expectEnd 0
waitForLine "box dismissed"

# Run 4: the same box switched to standard error.
run=4
LUMIVANE_MESSAGES_TO_STDERR=1 start --message-box
expectEnd 0
lines err | grep -qx "lumivane: Press Return." || fail "no box line on standard error"
echo "window smoke test under Wine passed"
