#!/usr/bin/env bash
# quillmark.exe started as a double-click in Explorer starts it: in a console of its own
# (newConsoleRun). It shows its usage, then says what it is, and waits for Enter before the
# window closes; started from a prompt (cmd) in that console it ends by itself as always.
#
#   consoleWindowWine.sh QUILLMARK.exe NEWCONSOLERUN.exe
#
# WINEPREFIX names a prepared Wine prefix, LINUX_BUILD the Linux build with quillmark,
# WINE_LOCALE the locale (C.UTF-8 by default). Wine gives a new console a screen only with a
# display: the script runs itself again on a virtual screen.
set -euo pipefail
quillmark_exe=$(realpath "$1")
runner=$(realpath "$2")
linux=$(realpath "${LINUX_BUILD:?LINUX_BUILD names no directory}")
locale=${WINE_LOCALE:-C.UTF-8}
export WINEDEBUG=-all LANG=$locale LC_ALL=$locale
source "$(dirname "${BASH_SOURCE[0]}")/../support/windowSteering.sh"
if [ -z "${CONSOLE_WINDOW_UNDER_XVFB:-}" ]; then
  # Wine processes started without a display would serve the runs on the screen.
  wineserver -k 2>/dev/null || true
  wineserver -w
  onVirtualScreen CONSOLE_WINDOW_UNDER_XVFB "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"; wineserver -k 2>/dev/null; wineserver -w' EXIT
case_name=set-up
fail() {
  echo "FAILED ($locale, $case_name): $*" >&2
  [ -f "$work/screen" ] && { echo "--- screen:"; cat "$work/screen"; } >&2
  exit 1
}
cp "$quillmark_exe" "$work/quillmark.exe"
# newConsoleRun COMMAND_LINE: its report in $work/screen, without CR.
new_console() {
  (cd "$work" && timeout -s KILL 120 wine "$runner" "$1" </dev/null | tr -d '\r' >"$work/screen") ||
    fail "newConsoleRun failed"
}
# The console of a Wine prefix is 80 columns wide: a longer line goes on in the next row.
hint="Quillmark is a command-line tool: type cmd in Explorer's address bar to open a prompt in this folder. Press Enter to close."

case_name=double-click
new_console quillmark.exe
{ "$linux/texttool/quillmark"; echo "$hint"; echo; echo "(waits)"; echo "exit 0"; } | fold -w 80 >"$work/expected"
diff "$work/expected" "$work/screen" >&2 || fail "not the usage and the hint, waiting"

# A failed run waits too, and keeps its exit status.
case_name=refused
new_console "quillmark.exe -o -p nosuchfolder"
[ "$(tail -n 2 "$work/screen")" = "$(printf '(waits)\nexit 1')" ] || fail "no wait with exit status 1"
grep -Fq "Press Enter to close." "$work/screen" || fail "no hint"

# From a prompt: the console has two processes, nothing more is said or waited for.
case_name=prompt
new_console "cmd /c quillmark.exe"
[ "$(cat "$work/screen")" = "$(printf '(ended by itself)\nexit 0')" ] || fail "the run from a prompt waited"
echo "console window under Wine passed"
