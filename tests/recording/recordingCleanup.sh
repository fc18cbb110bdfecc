#!/usr/bin/env bash
# recordingCleanup.sh LUMIVANE: a recording that cannot be written (here a file-size limit
# stands in for a full disk) fails with exit status 1 and a message, and removes what it wrote:
# every directory it made, or in a directory that was there before only its own files. A
# folder that holds an earlier recording is refused. Runs under underXvfb.sh.
set -euo pipefail
lumivane=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# With SIGXFSZ ignored (inherited across exec), a write past the limit fails with EFBIG.
record_limited() {
  local status=0
  (ulimit -f 64; trap '' XFSZ; exec "$lumivane" --frames 20 --record "$1" --seed 1) \
    >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
  grep -q '^lumivane: cannot write .*: File too large; the recording is removed$' "$work/err" ||
    fail "no message: $(cat "$work/err")"
  # libpng's own words are the program's message, not a line of their own.
  ! grep -qv '^lumivane: ' "$work/err" || fail "a line not of the program's: $(cat "$work/err")"
}

record_limited "$work/new"
[ ! -e "$work/new" ] || fail "the directory it made is left: $(ls "$work/new")"

mkdir "$work/old"
echo keep >"$work/old/notes.txt"
record_limited "$work/old"
[ "$(ls "$work/old")" = notes.txt ] || fail "left in the directory: $(ls "$work/old")"

# The folders it made on the way are removed too, not only the last.
record_limited "$work/a/b/c"
[ ! -e "$work/a" ] || fail "the folders it made are left: $(find "$work/a")"

# Without SIGXFSZ ignored, the limit is a write error all the same, not the end of the program.
status=0
(ulimit -f 64; exec "$lumivane" --frames 20 --record "$work/signal" --seed 1) >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "under a file-size limit: exit status $status, expected 1"
[ ! -e "$work/signal" ] || fail "left under a file-size limit: $(ls "$work/signal")"

# A folder that holds an earlier recording is refused, and the earlier files stay as they were.
mkdir "$work/earlier"
echo "an earlier take" >"$work/earlier/music.wav"
echo "its first frame" >"$work/earlier/frame00000.png"
status=0
"$lumivane" --frames 3 --record "$work/earlier" --seed 1 >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a folder with a recording: exit status $status, expected 1"
grep -q '^lumivane: cannot record into .*earlier: it holds .* of an earlier recording$' "$work/err" ||
  fail "no message for the earlier recording: $(cat "$work/err")"
[ "$(cat "$work/earlier/music.wav")" = "an earlier take" ] && [ "$(ls "$work/earlier" | wc -l)" = 2 ] ||
  fail "the earlier recording changed: $(ls "$work/earlier")"

# A page file that is a named pipe is not waited on: the pages stay blank and the recording
# runs to its end.
mkdir "$work/piped"
mkfifo "$work/piped/simon.txt"
status=0
(cd "$work/piped" && exec timeout -s KILL 60 "$lumivane" --frames 3 --record rec --seed 1) >/dev/null 2>"$work/err" ||
  status=$?
[ "$status" -eq 0 ] || fail "with simon.txt a named pipe: exit status $status: $(cat "$work/err")"
[ -s "$work/piped/rec/music.wav" ] && [ -e "$work/piped/rec/frame00002.png" ] ||
  fail "with simon.txt a named pipe: $(ls "$work/piped/rec")"

# --keep past the last frame is refused before anything is written.
status=0
"$lumivane" --frames 5 --record "$work/keep" --keep 5 >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && [ ! -e "$work/keep" ] || fail "--keep 5 of --frames 5: status $status"
echo ok
