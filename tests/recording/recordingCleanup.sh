#!/usr/bin/env bash
# recordingCleanup.sh LUMIVANE: a recording that cannot be written (here a file-size limit
# stands in for a full disk) fails with exit status 1 and a message, and removes what it wrote:
# the directory it made, or in a directory that was there before only its own files. Runs
# under underXvfb.sh.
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

# --keep past the last frame is refused before anything is written.
status=0
"$lumivane" --frames 5 --record "$work/keep" --keep 5 >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && [ ! -e "$work/keep" ] || fail "--keep 5 of --frames 5: status $status"
echo ok
