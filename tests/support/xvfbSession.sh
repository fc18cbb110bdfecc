# shellcheck shell=bash
# Helpers of the end-to-end scripts that steer a program's window on a virtual X screen of
# 1024x768 (virtualScreen.sh) with xdotool. The sourcing script defines fail MESSAGE (reports and exits), keeps
# the background program's process id in pid and sets wait_tenths, how long waitFor waits.

# onVirtualScreen GUARD SCRIPT ARGS...: runs SCRIPT ARGS... again with the variable GUARD set
# to 1, on a fresh virtual screen of its own (virtualScreen.sh beside this file); does not
# return. The script tests GUARD to know which of the two runs it is.
onVirtualScreen() {
  local guard=$1
  shift
  export "$guard=1"
  exec bash "$(dirname "${BASH_SOURCE[0]}")/virtualScreen.sh" bash "$@"
}

# failRun MESSAGE...: the window scripts' failure: names the run ($run) it happened in,
# prints every file of the run's directory ($work) and exits 1.
failRun() {
  echo "FAILED (${run:-before the runs}): $*" >&2
  for f in "${work:-/nonexistent}"/*; do
    [ -f "$f" ] && { echo "--- $(basename "$f")"; cat "$f"; } >&2
  done
  exit 1
}

# findWindow: sets wid to the first window titled exactly $title; false while there is none.
findWindow() { wid=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1) && [ -n "$wid" ]; }

# Runs COMMAND every 0.1 s until it succeeds, TENTHS times at most; false when it never does.
pollFor() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# waitFor WHAT COMMAND...: fails with WHAT when COMMAND does not succeed in time.
waitFor() {
  local what=$1
  shift
  pollFor "${wait_tenths:?}" "$@" || fail "$what"
}

# Checks the xwininfo output of a window: 640x480, centred on the screen.
expectCentred() {
  grep -q "Width: 640$" <<<"$1" || fail "width: $1"
  grep -q "Height: 480$" <<<"$1" || fail "height: $1"
  grep -q "Absolute upper-left X:  192$" <<<"$1" || fail "left: $1"
  grep -q "Absolute upper-left Y:  144$" <<<"$1" || fail "top: $1"
}

# expectTestIcon WINDOW [more]: the window's _NET_WM_ICON (width, height, then ARGB pixels
# top row first) is the 32 x 32 test icon, green top left, red top right, blue bottom left,
# white bottom right; with more, smaller sizes may follow it.
expectTestIcon() {
  local icon pixels extra
  icon=$(xprop -id "$1" -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON | sed 's/^[^=]*=//; s/,/ /g')
  read -r -a pixels <<<"$icon"
  extra=$((${#pixels[@]} - 2 - 32 * 32))
  [ "$extra" -eq 0 ] || { [ "${2:-}" = more ] && [ "$extra" -gt 0 ]; } ||
    fail "icon property: ${icon:0:200}"
  [ "${pixels[0]} ${pixels[1]}" = "32 32" ] || fail "icon size ${pixels[0]} x ${pixels[1]}"
  [ "${pixels[2]}" = $((0xff00ff00)) ] || fail "icon top left ${pixels[2]}"
  [ "${pixels[2 + 31]}" = $((0xffff0000)) ] || fail "icon top right ${pixels[33]}"
  [ "${pixels[2 + 31 * 32]}" = $((0xff0000ff)) ] || fail "icon bottom left ${pixels[994]}"
  [ "${pixels[2 + 32 * 32 - 1]}" = $((0xffffffff)) ] || fail "icon bottom right"
}

# holdKey SECONDS XDOTOOL_KEY_ARGUMENTS...: a plain tap can go down and up within one pass of
# the program's loop, so the key is held. The key may end the program, and its window with
# it, before it comes up again.
holdKey() {
  local seconds=$1
  shift
  xdotool keydown "$@"
  sleep "$seconds"
  xdotool keyup "$@" 2>/dev/null || true
}

# Waits for the program to end and checks its exit status.
expectExit() {
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

programEnded() { ! kill -0 "$pid" 2>/dev/null; }

# As expectExit, for a program that runs without a time limit of its own.
expectEnd() {
  waitFor "the program did not end" programEnded
  expectExit "$1"
}
