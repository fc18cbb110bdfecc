#!/usr/bin/env bash
# Game files Windows will not let an import replace, under Wine in the locale WINE_LOCALE: a
# game file with the read-only attribute, and a game folder the user may not write in (as
# Program Files without elevation). Each import is refused before it writes anything, says
# what stands in the way and what to do, and leaves the game as it was, read-only attribute
# and all.
#
#   protectedGameWine.sh QUILLMARK.exe
#
# WINEPREFIX names a prepared Wine prefix; LINUX_BUILD the Linux build with samplegame. No
# display is needed. Wine maps the read-only attribute to the file's write permission bits
# and a folder the user may not write in to one without them; root may write anywhere, so
# run as root the folder case runs as the user nobody, in a Wine prefix of that user's.
set -euo pipefail
quillmark_exe=$(realpath "$1")
linux=$(realpath "${LINUX_BUILD:?LINUX_BUILD names no directory}")
locale=${WINE_LOCALE:?WINE_LOCALE names no locale}
export WINEDEBUG=-all LANG=$locale LC_ALL=$locale

work=$(mktemp -d)
nobody_prefix=
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  if [ -n "$nobody_prefix" ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups env WINEPREFIX="$nobody_prefix" wineserver -k 2>/dev/null ||
      true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
case_name=set-up
fail() { echo "FAILED ($locale, $case_name): $*" >&2; exit 1; }

game='Игра Саймона'
texts='Перевод'
mkdir -p "$work/$game" "$work/$texts"
"$linux/tools/samplegame/samplegame" "$work/$game" >/dev/null
cp "$quillmark_exe" "$work/quillmark.exe"
# as_user COMMAND...: runs the Wine command as the user the folder case needs.
as_user() { "$@"; }
(cd "$work" && timeout -s KILL 120 wine quillmark.exe -o -p "$game" -d "$texts" >/dev/null 2>&1 </dev/null) ||
  fail "the export failed"
# New texts for both files, so an import that went through would change both.
sed -i '0,/a/s/a/b/' "$work/$texts/GAMEPC.TXT"
sed -i '1s/^/Снова /' "$work/$texts/SIMON.TXT"

# import_refused: runs the import; its standard error, without CR, in $work/err.
import_refused() {
  local status=0
  cp -a "$work/$game" "$work/before"
  (cd "$work" && as_user timeout -s KILL 120 wine quillmark.exe -i -p "$game" -d "$texts" \
     >"$work/out.raw" 2>"$work/err.raw" </dev/null) || status=$?
  tr -d '\r' <"$work/err.raw" >"$work/err"
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 2 ] || fail "not two error lines: $(cat "$work/err")"
  diff -r "$work/before" "$work/$game" >&2 || fail "the refused import changed the game"
  [ "$(stat -c %a "$work/before/GAMEPC")" = "$(stat -c %a "$work/$game/GAMEPC")" ] ||
    fail "the refused import changed the mode of GAMEPC"
  rm -rf "$work/before"
}

# A read-only game file: the attribute stays, the import names it and how to clear it.
case_name=read-only
chmod a-w "$work/$game/SIMON.GME"
import_refused
[ "$(sed -n 1p "$work/err")" = "ERROR: $game/SIMON.GME is read-only" ] || fail "first line: $(sed -n 1p "$work/err")"
expected="  Windows does not let the import replace a read-only file. Clear the attribute (Properties of the file,"
expected+=" untick Read-only; or attrib -r \"$game\\SIMON.GME\") and import again"
[ "$(sed -n 2p "$work/err")" = "$expected" ] || fail "second line: $(sed -n 2p "$work/err")"
[ ! -w "$work/$game/SIMON.GME" ] || [ "$(id -u)" -eq 0 ] || fail "the read-only attribute is gone"
[ "$(stat -c %a "$work/$game/SIMON.GME")" = 444 ] || fail "the mode of SIMON.GME is $(stat -c %a "$work/$game/SIMON.GME")"
chmod u+w "$work/$game/SIMON.GME"

# A game folder the user may not write in.
case_name=folder
if [ "$(id -u)" -eq 0 ]; then
  nobody_prefix="$work/nobody-prefix"
  mkdir "$nobody_prefix"
  chown -R nobody:nogroup "$work"
  as_user() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$work" WINEPREFIX="$nobody_prefix" "$@"
  }
  as_user timeout -s KILL 120 wineboot -i >/dev/null 2>&1 || true
fi
chmod a-w "$work/$game"
import_refused
[ "$(sed -n 1p "$work/err")" = "ERROR: Can't write in the game folder $game" ] ||
  fail "first line: $(sed -n 1p "$work/err")"
hint=" Windows lets only an administrator change files in this folder, as in Program Files. Copy the game folder"
hint+=" to a folder of your own, such as Documents, and import there, or run the command prompt as administrator"
sed -n 2p "$work/err" | grep -Eq "^  [^ ].*\\.${hint//./\\.}\$" || fail "second line: $(sed -n 2p "$work/err")"
echo "reason given: $(sed -n 2p "$work/err" | cut -d. -f1)."
echo "protected game under Wine passed"
