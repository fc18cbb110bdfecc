#!/usr/bin/env bash
# The locks of quillmark.exe under Wine, against a second program that holds them as a running
# import does (holdCopies.exe, through the import's own registry and game lock):
#   - copies that a running import holds stay while another import runs beside them, and an
#     unlocked leftover of an ended run is removed;
#   - a run that finds the game locked is refused at once and changes nothing.
#
#   copyLocksWine.sh QUILLMARK.exe HOLDCOPIES.exe
#
# WINEPREFIX names a prepared Wine prefix; LINUX_BUILD the Linux build (default preset) with
# quillmark and samplegame. No display is needed.
set -euo pipefail
quillmark_exe=$(realpath "$1")
holder_exe=$(realpath "$2")
linux=$(realpath "${LINUX_BUILD:?LINUX_BUILD names no directory}")
export WINEDEBUG=-all

work=$(mktemp -d)
holder_pid=
cleanup() {
  [ -n "$holder_pid" ] && kill -KILL "$holder_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
case_name=set-up
fail() { echo "FAILED ($case_name): $*" >&2; exit 1; }

# Starts holdCopies.exe with ARGS in $work and waits for its "held". It is killed after 20 s,
# as a run that is killed, so that nothing of its own removes what it holds.
hold() {
  rm -f "$work/held.out"
  (cd "$work" && exec timeout -s KILL 20 wine "$holder_exe" "$@" >held.out 2>held.err </dev/null) &
  holder_pid=$!
  for _ in $(seq 1 300); do
    grep -q '^held' "$work/held.out" 2>/dev/null && return 0
    kill -0 "$holder_pid" 2>/dev/null || fail "holdCopies ended: $(cat "$work/held.err")"
    sleep 0.1
  done
  fail "holdCopies did not hold"
}
# Waits until the holder has been killed.
release() {
  wait "$holder_pid" 2>/dev/null || true
  holder_pid=
  wineserver -w
}
quillmark() { # ARGS...: the exit status in $status
  status=0
  (cd "$work" && timeout -s KILL 120 wine "$quillmark_exe" "$@" >run.out 2>run.err </dev/null) || status=$?
  sed -i 's/\r$//' "$work/run.out" "$work/run.err"
}

"$linux/tools/samplegame/samplegame" "$work/game" >/dev/null
mkdir "$work/out" "$work/expected"
"$linux/texttool/quillmark" -o -p "$work/game" -d "$work/out" >/dev/null
sed -i 's/e/E/g' "$work/out/GAMEPC.TXT" "$work/out/SIMON.TXT"
cp -a "$work/game" "$work/expected/game"
"$linux/texttool/quillmark" -i -p "$work/expected/game" -d "$work/out" >/dev/null

case_name=copies-held
hold 60 game/GAMEPC game/SIMON.GME
printf 'left by a killed run' >"$work/game/GAMEPC~~tmp05"
quillmark -i -p game -d out
[ "$status" = 0 ] || fail "the import beside held copies ended with $status: $(cat "$work/run.err")"
for f in GAMEPC SIMON.GME; do
  cmp -s "$work/game/$f" "$work/expected/game/$f" || fail "$f is not the imported file"
  [ -e "$work/game/$f~~tmp00" ] || fail "the held copy $f~~tmp00 was removed"
done
[ ! -e "$work/game/GAMEPC~~tmp05" ] || fail "the unlocked leftover GAMEPC~~tmp05 was kept"
release
# Once their holder has ended they are leftovers, and the next import removes them.
quillmark -i -p game -d out
[ "$status" = 0 ] || fail "the import after the holder ended with $status"
left=$(cd "$work/game" && ls | grep '~~tmp' || true)
[ -z "$left" ] || fail "copies left after their holder ended: $left"

case_name=game-locked
cp -a "$work/game" "$work/before"
hold --lock game 60
for args in "-i" "-o" "-s"; do
  quillmark $args -p game -d out
  [ "$status" = 1 ] || fail "$args beside a held game lock ended with $status"
  grep -qx 'ERROR: The game in game is being changed by another run' "$work/run.err" ||
    fail "$args: $(cat "$work/run.err")"
done
release
diff -r "$work/game" "$work/before" >/dev/null || fail "a refused run changed the game (or left its lock file)"
echo "copy and game locks: held copies kept, leftovers removed, a locked game refused"
