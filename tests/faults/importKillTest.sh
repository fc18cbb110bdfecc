#!/usr/bin/env bash
# Kills a Quillmark import with SIGKILL part way, then runs an export, then the same import
# again. The export, the next run after the kill, must see the game all old or all new (an
# import killed between its renames is put back from its journal) and write the texts of that
# game; the import must then end with exit 0, both game files new and no temporary copy or
# journal left, whatever the first left behind.
#   1. At every call of the write, sync, open, close, rename, link, remove and lock families
#      after the program's start, the kill comes from strace as the call is entered.
#   2. At random moments: the import runs in the background and is killed after a random
#      delay of up to 40 ms (an import takes 20 to 30 ms here), KILL_RUNS times per game.
#
# Usage: importKillTest.sh QUILLMARK SAMPLEGAME WORKDIR
set -uo pipefail
command -v strace >/dev/null || { echo "strace is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

quillmark=$(realpath "$1")
samplegame=$(realpath "$2")
work=$3
randomRuns=${KILL_RUNS:-60}
. "$(dirname "$0")/importFixture.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2

killCalls="write writev fsync openat close rename unlink link flock chmod chown lseek"
kills=0
interrupted=0
oldSeen=0
putBack=0
prepare() {
  local g=$1 b=base$1
  makeGameAndEditedTexts "$g"
  freshRun "$g" "$b/clean"
  (cd "$b/clean" && strace -f -qq -o ../trace.log "$quillmark" -i -l de $(gameFlag "$g") -p game -d out >/dev/null) ||
    exit 2
  cp -a "$b/clean/game" "$b/new"
  local v
  for v in old new; do
    mkdir -p "$b/export-$v" && "$quillmark" -o -l de $(gameFlag "$g") -p "$b/$v" -d "$b/export-$v" >/dev/null || exit 2
  done
}

sameFiles() { # dir1 dir2 files...
  local a=$1 b=$2 f; shift 2
  for f in "$@"; do cmp -s "$a/$f" "$b/$f" || return 1; done
}

# The state the next run after the kill sees, by an export: all old or all new, and the texts
# of that game.
exportAndCheck() {
  local g=$1 dir=$2 what=$3 v seen=none
  rm -rf "$dir/seen" && mkdir "$dir/seen"
  (cd "$dir" && "$quillmark" -o -l de $(gameFlag "$g") -p game -d seen >stdout 2>err) ||
    { fail "game $g $what: the export after the kill failed: $(cat "$dir/err")"; return; }
  for v in old new; do
    sameFiles "$dir/game" "base$g/$v" $(gameFiles "$g") && seen=$v
  done
  if [ "$seen" = none ]; then
    fail "game $g $what: the next run sees a game neither all old nor all new"
  else
    sameFiles "$dir/seen" "base$g/export-$seen" $(textFiles "$g") || fail "game $g $what: the export is not the $seen game's"
    [ "$seen" = old ] && oldSeen=$((oldSeen + 1))
  fi
  [ ! -e "$dir/game/quillmark.journal" ] || fail "game $g $what: the journal is left after the export"
  grep -q "was cut short" "$dir/stdout" && putBack=$((putBack + 1))
}

importArgs() { echo "-i -l de $(gameFlag "$1") -p game -d out"; }

# After a killed run in $2: an export, the import again, then the promise.
rerunAndCheck() {
  local g=$1 dir=$2 what=$3 f
  exportAndCheck "$g" "$dir" "$what"
  (cd "$dir" && "$quillmark" $(importArgs "$g") >stdout 2>err)
  local status=$?
  [ "$status" = 0 ] || fail "game $g $what: the second import ended with $status: $(cat "$dir/err")"
  for f in $(gameFiles "$g"); do
    cmp -s "$dir/game/$f" "base$g/new/$f" || fail "game $g $what: $f is not new after the second import"
  done
  local left
  left=$(find "$dir/game" -name '*~~tmp*' -o -name quillmark.journal | wc -l)
  [ "$left" = 0 ] || fail "game $g $what: $left temporary files left after the second import"
}

callsBeforeMain() {
  awk -v s="$2" '/ write\(1, "Quillmark/ { exit } index($2, s "(") == 1 { n++ } END { print n + 0 }' "$1"
}

killAtEveryCall() {
  local g=$1 log=base$1/trace.log syscall total first n dir=base$1/run status
  for syscall in $killCalls; do
    total=$(grep -cE "^[0-9]+ +$syscall\\(" "$log")
    first=$(($(callsBeforeMain "$log" "$syscall") + 1))
    for ((n = first; n <= total; n++)); do
      freshRun "$g" "$dir"
      { (cd "$dir" && exec strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall":signal=KILL:when="$n" \
        "$quillmark" $(importArgs "$g") >stdout 2>err); } 2>/dev/null
      status=$?
      kills=$((kills + 1))
      [ "$status" = 0 ] || interrupted=$((interrupted + 1))
      rerunAndCheck "$g" "$dir" "killed at $syscall #$n"
    done
  done
}

killAtRandom() {
  local g=$1 dir=base$1/random i pid delay
  for ((i = 0; i < randomRuns; i++)); do
    freshRun "$g" "$dir"
    delay=$(printf '0.%03d' $((RANDOM % 40)))
    (cd "$dir" && exec "$quillmark" $(importArgs "$g") >stdout 2>err) &
    pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null
    { wait "$pid"; } 2>/dev/null
    [ $? = 137 ] && interrupted=$((interrupted + 1))
    kills=$((kills + 1))
    rerunAndCheck "$g" "$dir" "killed after $delay s"
  done
}

for g in 1 2; do
  prepare "$g"
  killAtEveryCall "$g"
  killAtRandom "$g"
done

echo "kill test: $kills imports killed ($interrupted before they ended; $putBack put back from the journal," \
  "$oldSeen seen all old, the rest all new by the next run), each run again; $broken promises broken"
[ "$broken" = 0 ]
