# shellcheck shell=bash
# Helpers of the end-to-end scripts that steer a program's window on a virtual X screen of
# 1024x768 (virtualScreen.sh) with xdotool. The sourcing script defines fail MESSAGE
# (reports and exits), keeps the background program's process id in pid, sets wait_tenths,
# how long waitFor waits, and window_pattern, an extended regular expression for the title
# of the program's window.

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

# Each run's program carries a tag of its own in its environment, WINDOW_RUN_TAG=$run_tag:
# Wine starts the Windows program as a process of its own, below none of the script's, and
# the tag tells its windows and processes from those of a run before. The sourcing script's
# start calls newRun and passes the tag to the program alone ("env WINDOW_RUN_TAG=...").
run_count=0
newRun() {
  run_count=$((run_count + 1))
  run_tag="$$.$run_count"
  run_owner=
}

# isRunProcess PID: the process is alive (not a zombie, whose environment reads empty) and
# carries this run's tag.
isRunProcess() { grep -qsazxF "WINDOW_RUN_TAG=${run_tag:?}" "/proc/$1/environ"; }

# windowsTitled PATTERN: the ids of the windows whose name matches the extended regular
# expression, one a line. False when the list may be incomplete: a window that vanishes
# while xdotool walks the tree (any client's, Wine's own short-lived ones too) ends xdotool
# with an X error such as BadWindow. xdotool prints nothing but ids on standard output.
windowsTitled() {
  local out
  out=$(xdotool search --name "$1" 2>&1) || true
  ! grep -qv '^[0-9]*$' <<<"$out" || return 1
  [ -z "$out" ] || echo "$out"
}

# windowPid WINDOW: the process id its program gave the window (_NET_WM_PID, which SDL and
# Wine both set); empty when the window has none or is gone.
windowPid() {
  xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/^_NET_WM_PID(CARDINAL) = \([0-9]*\)$/\1/p'
}

# viewable WINDOW: the window exists and is mapped.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# findRunWindow: sets wid to a shown window whose name matches window_pattern (set by the
# sourcing script) and that belongs to the program this run started, and run_owner to that
# program's process id; false while there is none. A window of a run before, still being torn
# down, has another owner and is passed over; one that vanishes while it is looked at is
# looked for again at the next poll.
findRunWindow() {
  local id owner
  for id in $(windowsTitled "${window_pattern:?}"); do
    owner=$(windowPid "$id")
    if [ -n "$owner" ] && isRunProcess "$owner" && viewable "$id"; then
      wid=$id
      run_owner=$owner
      return 0
    fi
  done
  return 1
}

# The windows matching window_pattern are all gone, as far as a complete search tells.
windowsGone() {
  local ids
  ids=$(windowsTitled "${window_pattern:?}") && [ -z "$ids" ]
}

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

# The program whose window findRunWindow found has ended: under Wine that is not the process
# the script started and waits for.
runOwnerEnded() { ! isRunProcess "$run_owner"; }

# Waits for the program to end, the program whose window was found too, and its windows
# matching window_pattern to go, and checks its exit status. The X server destroys a client's
# windows only once it has seen the connection close: a window can outlive its program for a
# moment, and the next run's search must not meet it.
expectExit() {
  local status=0
  wait "$pid" || status=$?
  pid=
  if [ -n "${run_owner:-}" ]; then
    waitFor "the program with the window did not end" runOwnerEnded
  fi
  waitFor "the windows stay after the program ended" windowsGone
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

programEnded() { ! kill -0 "$pid" 2>/dev/null; }

# As expectExit, for a program that runs without a time limit of its own.
expectEnd() {
  waitFor "the program did not end" programEnded
  expectExit "$1"
}
