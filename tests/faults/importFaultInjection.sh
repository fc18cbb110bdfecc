#!/usr/bin/env bash
# Fails every system call of one Quillmark import of each game in turn, with strace's fault
# injection, and checks the promise of the import after each run:
#   exit 0 and both game files new, or exit 1 with an "ERROR: " line and both files as they
#   were; the edited text files untouched; no temporary file left beside the game files except
#   a complete copy after a failed rename or remove; no other exit status (no crash).
# Then the same for an export: exit 0 with both text files complete, or exit 1 with an
# "ERROR: " line, the game files untouched, and a failed close of a text file's copy is a
# failure. Both for the plain text files and the PO files (-P).
#
# Usage: importFaultInjection.sh QUILLMARK SAMPLEGAME WORKDIR
# Calls of the read, write, seek, sync, open, close, rename, link, remove, lock and attribute
# families are failed at every index after the program's start (calls made by the dynamic
# loader before main are left alone: their failure ends the program before it is ours); the
# stat calls, which only look, are failed at every 16th index, and an import's newfstatat at
# every index.
set -uo pipefail
command -v strace >/dev/null || { echo "strace is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

quillmark=$(realpath "$1")
samplegame=$(realpath "$2")
work=$3
. "$(dirname "$0")/importFixture.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2

everyCall="read pread64 write writev pwrite64 lseek fsync fdatasync openat open close rename renameat renameat2 unlink unlinkat link linkat chmod fchmod fchmodat chown fchown fchownat flock"
strideCalls="newfstatat statx stat lstat fstat"
statStride=16

injected=0
runs=0
# Prepares base$1: old game, edited texts, the game as a clean import leaves it, and the text
# files as a clean export writes them.
prepare() {
  local g=$1 b=base$1
  makeGameAndEditedTexts "$g"
  mkdir -p "$b/exported" && "$quillmark" -o -l de $(gameFlag "$g") -p "$b/old" -d "$b/exported" >/dev/null || exit 2
  freshRun "$g" "$b/clean"
  (cd "$b/clean" && "$quillmark" -i -l de $(gameFlag "$g") -p game -d out >/dev/null) || exit 2
  cp -a "$b/clean/game" "$b/new"
  local f
  for f in $(gameFiles "$g"); do
    cmp -s "$b/old/$f" "$b/new/$f" && { echo "the edit changes nothing in $f" >&2; exit 2; }
  done
}

# The clean run's trace of command "$@" in directory $1, into $1.log.
traceClean() {
  local dir=$1; shift
  (cd "$dir" && strace -f -y -qq -o ../"$(basename "$dir").log" "$@" >/dev/null 2>&1)
}

# Number of calls of syscall $2 in trace $1, and how many came before the program's first own
# output (the banner on standard output).
callCount() { grep -cE "^[0-9]+ +$2\\(" "$1"; }
callsBeforeMain() {
  awk -v s="$2" '/ write\(1</ { exit } index($2, s "(") == 1 { n++ } END { print n + 0 }' "$1"
}
# The N-th call of syscall $2 in trace $1, as a line.
nthCall() { grep -E "^[0-9]+ +$2\\(" "$1" | sed -n "$3p"; }

# Is every file in $1 other than the named ones a complete copy of one of them, old or new?
onlyCompleteCopies() {
  local dir=$1 g=$2 entry name ok f
  for entry in "$dir"/*~~tmp*; do
    [ -e "$entry" ] || continue
    ok=no
    for f in $(gameFiles "$g"); do
      if cmp -s "$entry" "base$g/old/$f" || cmp -s "$entry" "base$g/new/$f"; then ok=yes; fi
    done
    [ "$ok" = yes ] || return 1
  done
  return 0
}

leftovers() { find "$1" -name '*~~tmp*' | wc -l; }

sameFiles() { # dir1 dir2 files...
  local a=$1 b=$2 f; shift 2
  for f in "$@"; do cmp -s "$a/$f" "$b/$f" || return 1; done
}

checkImport() { # game run-dir status syscall call-line
  local g=$1 dir=$2 status=$3 syscall=$4 call=$5
  local files; files=$(gameFiles "$g")
  sameTexts "$dir/out" "base$g/texts" $(textFiles "$g") || fail "game $g $syscall [$call]: text file changed"
  if [ "$status" = 0 ]; then
    sameFiles "$dir/game" "base$g/new" $files || fail "game $g $syscall [$call]: exit 0 without both files new"
  elif [ "$status" = 1 ]; then
    if ! grep -q '^ERROR: ' "$dir/err" && [[ "$call" != *"write(2<"* ]]; then
      fail "game $g $syscall [$call]: exit 1 without an ERROR line"
    fi
    sameFiles "$dir/game" "base$g/old" $files || fail "game $g $syscall [$call]: exit 1 with a file changed"
  else
    fail "game $g $syscall [$call]: exit status $status"
  fi
  if [ "$(leftovers "$dir/game")" != 0 ]; then
    case "$syscall" in
      rename* | unlink* )
        onlyCompleteCopies "$dir/game" "$g" || fail "game $g $syscall [$call]: an incomplete copy is left" ;;
      *) fail "game $g $syscall [$call]: a temporary file is left ($(ls "$dir/game" | tr '\n' ' '))" ;;
    esac
  fi
}

checkExport() { # game run-dir status syscall call-line
  local g=$1 dir=$2 status=$3 syscall=$4 call=$5
  sameFiles "$dir/game" "base$g/old" $(gameFiles "$g") STRIPPED.TXT || fail "export $g $syscall [$call]: game changed"
  [ "$status" = 0 ] || [ -z "$(find "$dir/out" -name '*~~tmp*')" ] ||
    [[ "$syscall" == unlink* ]] || fail "export $g $syscall [$call]: a temporary file is left"
  if [ "$status" = 1 ]; then
    local f
    for f in $(textFiles "$g"); do
      [ ! -e "$dir/out/$f" ] || sameTexts "$dir/out" "base$g/exported" "$f" ||
        fail "export $g $syscall [$call]: $f is cut"
    done
  fi
  if [ "$status" = 0 ]; then
    sameTexts "$dir/out" "base$g/exported" $(textFiles "$g") || fail "export $g $syscall [$call]: exit 0, text incomplete"
    if [[ "$call" == close\(*"/out/"*"~~tmp"* ]]; then
      fail "export $g $syscall [$call]: a failed close of a text file ends with exit 0"
    fi
  elif [ "$status" = 1 ]; then
    grep -q '^ERROR: ' "$dir/err" || [[ "$call" == *"write(2<"* ]] ||
      fail "export $g $syscall [$call]: exit 1 without an ERROR line"
  else
    fail "export $g $syscall [$call]: exit status $status"
  fi
}

# The game of an import killed between its two renames, in $2: the new game file beside the
# old archive, and the journal.
killedImport() {
  local g=$1 dir=$2
  freshRun "$g" "$dir"
  { (cd "$dir" && exec strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when=2 \
    "$quillmark" -i -l de $(gameFlag "$g") -p game -d out >/dev/null 2>&1); } 2>/dev/null
  [ -e "$dir/game/quillmark.journal" ] || { echo "no journal after the killed import" >&2; exit 2; }
  rm -rf "$dir/out" && mkdir "$dir/out"
}

# An export that meets the journal of a killed import puts the old game back first; when a
# call fails on the way, the journal stays, and the next run finishes the work.
checkResolve() { # game run-dir status syscall call-line
  local g=$1 dir=$2 status=$3 syscall=$4 call=$5
  if [ "$status" = 0 ]; then
    sameFiles "$dir/game" "base$g/old" $(gameFiles "$g") || fail "resolve $g $syscall [$call]: exit 0, game not old"
    [ ! -e "$dir/game/quillmark.journal" ] || fail "resolve $g $syscall [$call]: exit 0, journal left"
    sameTexts "$dir/out" "base$g/exported" $(textFiles "$g") || fail "resolve $g $syscall [$call]: exit 0, texts not old"
  elif [ "$status" = 1 ]; then
    grep -q '^ERROR: ' "$dir/err" || [[ "$call" == *"write(2<"* ]] ||
      fail "resolve $g $syscall [$call]: exit 1 without an ERROR line"
  else
    fail "resolve $g $syscall [$call]: exit status $status"
  fi
  rm -rf "$dir/out" && mkdir "$dir/out"
  (cd "$dir" && "$quillmark" -o -l de $(gameFlag "$g") -p game -d out >/dev/null 2>&1) ||
    fail "resolve $g $syscall [$call]: the next export failed"
  sameFiles "$dir/game" "base$g/old" $(gameFiles "$g") || fail "resolve $g $syscall [$call]: game not old after the next run"
  [ -z "$(find "$dir/game" -name '*~~tmp*' -o -name quillmark.journal)" ] ||
    fail "resolve $g $syscall [$call]: files left after the next run: $(ls "$dir/game" | tr '\n' ' ')"
}

# Runs mode (import, export, or resolve: an export after a killed import) of game $1 with
# every selected call failed in turn.
injectAll() {
  local g=$1 mode=$2
  local args=(-i -l de $(gameFlag "$g") -p game -d out)
  local clean=base$g/trace-$mode
  freshRun "$g" "$clean"
  [ "$mode" = resolve ] && killedImport "$g" "$clean"
  if [ "$mode" != import ]; then
    rm -rf "$clean/out" && mkdir "$clean/out"
    args=(-o -l de $(gameFlag "$g") -p game -d out)
  fi
  traceClean "$clean" "$quillmark" "${args[@]}"
  local log=$clean.log syscall total first n stride dir=base$g/run status call before=$injected
  for syscall in $everyCall $strideCalls; do
    total=$(callCount "$log" "$syscall")
    first=$(($(callsBeforeMain "$log" "$syscall") + 1))
    stride=1
    case " $strideCalls " in *" $syscall "*) stride=$statStride ;; esac
    # An import's own looks (at the journal, at each copy it makes) are failed one by one.
    [ "$mode" = import ] && [ "$syscall" = newfstatat ] && stride=1
    for ((n = first; n <= total; n += stride)); do
      call=$(nthCall "$log" "$syscall" "$n" | sed 's/^[0-9]* *//' | cut -c1-160)
      freshRun "$g" "$dir"
      [ "$mode" = export ] && rm -rf "$dir/out" && mkdir "$dir/out"
      [ "$mode" = resolve ] && killedImport "$g" "$dir"
      (cd "$dir" && strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall":error=EIO:when="$n" \
        "$quillmark" "${args[@]}" >stdout 2>err)
      status=$?
      injected=$((injected + 1))
      runs=$((runs + 1))
      if [ "$mode" = import ]; then
        checkImport "$g" "$dir" "$status" "$syscall" "$call"
      elif [ "$mode" = resolve ]; then
        checkResolve "$g" "$dir" "$status" "$syscall" "$call"
      else
        checkExport "$g" "$dir" "$status" "$syscall" "$call"
      fi
    done
  done
  echo "game $g, $mode: $((injected - before)) calls failed"
}

for g in 1 2 1po 2po; do
  prepare "$g"
  injectAll "$g" import
  injectAll "$g" export
  [[ "$g" == *po ]] || injectAll "$g" resolve
done

echo "fault injection: $injected calls failed, $runs runs, $broken promises broken"
[ "$broken" = 0 ]
