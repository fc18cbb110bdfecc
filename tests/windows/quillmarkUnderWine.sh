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
WINEDEBUG=-all wine "$QUILLMARK_EXE" "$@" >"$out" 2>"$err" </dev/null
status=$?
sed 's/\r$//' "$out"
sed 's/\r$//' "$err" >&2
exit "$status"
