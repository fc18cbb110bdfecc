#!/usr/bin/env bash
# Runs quillmark.exe under Wine the way the end-to-end tests run the built quillmark: the
# same arguments, working directory, standard streams and exit status. The Windows console
# writes CR LF line ends; they become LF here, so the tests compare the same text. Files the
# program writes are not touched.
#
# QUILLMARK_EXE names the program; WINEPREFIX must already exist (wineboot ran in set-up).
set -u
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# When many programs start at once, Wine's launcher now and then fails to start one
# ("ShellExecuteEx failed: Internal error" on standard output, and no program ran): that start
# is made again. quillmark.exe itself never prints that line.
for _ in 1 2 3; do
  WINEDEBUG=-all wine "$QUILLMARK_EXE" "$@" >"$out" 2>"$err" </dev/null
  status=$?
  if [ "$status" -eq 0 ] || ! grep -q '^ShellExecuteEx failed' "$out"; then
    break
  fi
done
sed 's/\r$//' "$out"
sed 's/\r$//' "$err" >&2
exit "$status"
