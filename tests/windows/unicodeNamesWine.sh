#!/usr/bin/env bash
# Names in any script, under Wine in the locale WINE_LOCALE: with C.UTF-8 Wine is an English
# Windows (ANSI code page 1252, OEM 437), with ru_RU.UTF-8 a Russian one (1251, 866). The
# Windows programs work in folders with Cyrillic names, and what they write, files and
# redirected output alike, is byte for byte what the Linux programs write; a console shows
# their messages legibly; a game file that another program holds open fails the import with
# the system's reason and leaves the game as it was.
#
#   unicodeNamesWine.sh QUILLMARK.exe XMRENDER.exe HOLDFILEOPEN.exe SONG
#
# WINEPREFIX names a prepared Wine prefix; LINUX_BUILD the Linux build (default preset) with
# quillmark, samplegame and xmrender. No display is needed.
set -euo pipefail
quillmark_exe=$(realpath "$1")
xmrender_exe=$(realpath "$2")
holder_exe=$(realpath "$3")
song=$(realpath "$4")
linux=$(realpath "${LINUX_BUILD:?LINUX_BUILD names no directory}")
locale=${WINE_LOCALE:?WINE_LOCALE names no locale}
export WINEDEBUG=-all LANG=$locale LC_ALL=$locale
locale -a 2>/dev/null | grep -qix "$(sed 's/UTF-8/utf8/' <<<"$locale")" ||
  { echo "the locale $locale is not installed (scripts/install-deps.sh makes it)" >&2; exit 1; }

work=$(mktemp -d)
holder_pid=
cleanup() {
  [ -n "$holder_pid" ] && kill -KILL "$holder_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
case_name=set-up
fail() { echo "FAILED ($locale, $case_name): $*" >&2; exit 1; }

# The Windows console and text-mode streams end lines with CR LF; the Linux program with LF.
run_windows() { # DIR OUT ERR PROGRAM ARGS...: the exit status in $status
  local dir=$1 out=$2 err=$3
  shift 3
  status=0
  (cd "$dir" && timeout -s KILL 120 wine "$@" >"$out.raw" 2>"$err.raw" </dev/null) || status=$?
  sed 's/\r$//' "$out.raw" >"$out"
  sed 's/\r$//' "$err.raw" >"$err"
}
run_linux() { # DIR OUT ERR PROGRAM ARGS...
  local dir=$1 out=$2 err=$3
  shift 3
  linux_status=0
  (cd "$dir" && "$@" >"$out" 2>"$err" </dev/null) || linux_status=$?
}
same_tree() { diff -r "$1" "$2" >/dev/null || fail "$1 and $2 differ: $(diff -rq "$1" "$2" | head -n 3)"; }

game='Игра Саймона'
texts='Перевод'

# Export, script listing and voice lists, then an import, from and to Cyrillic folders with
# blanks: each program on its own copy of the same game.
case_name=cycle
for side in win lin; do
  mkdir -p "$work/$side/$game" "$work/$side/$texts"
  "$linux/tools/samplegame/samplegame" "$work/$side/$game" >/dev/null
done
run_windows "$work/win" "$work/win.out" "$work/win.err" "$quillmark_exe" -o -s -v -V -l de -p "$game" -d "$texts"
run_linux "$work/lin" "$work/lin.out" "$work/lin.err" "$linux/texttool/quillmark" -o -s -v -V -l de -p "$game" -d "$texts"
[ "$status" -eq 0 ] || fail "export: exit status $status: $(cat "$work/win.err")"
cmp -s "$work/win.out" "$work/lin.out" || fail "export: standard output differs"
cmp -s "$work/win.err" "$work/lin.err" || fail "export: standard error differs"
[ -s "$work/win/$texts/GAMEPC.TXT" ] || fail "export wrote no GAMEPC.TXT"
same_tree "$work/win" "$work/lin"
for side in win lin; do
  sed -i '1s/^/Привет /' "$work/$side/$texts/SIMON.TXT"
done
run_windows "$work/win" "$work/win.out" "$work/win.err" "$quillmark_exe" -i -l de -p "$game" -d "$texts"
run_linux "$work/lin" "$work/lin.out" "$work/lin.err" "$linux/texttool/quillmark" -i -l de -p "$game" -d "$texts"
[ "$status" -eq 0 ] || fail "import: exit status $status: $(cat "$work/win.err")"
cmp -s "$work/win.err" "$work/lin.err" || fail "import: standard error differs"
same_tree "$work/win" "$work/lin"

# A message that names a Cyrillic path, redirected: the same UTF-8 bytes as on Linux.
case_name=message
run_windows "$work/win" "$work/win.out" "$work/win.err" "$quillmark_exe" -o -p 'Нет папки' -d "$texts"
run_linux "$work/lin" "$work/lin.out" "$work/lin.err" "$linux/texttool/quillmark" -o -p 'Нет папки' -d "$texts"
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
# The second line is the system's reason, in Windows' own words.
expected="ERROR: Can't open Нет папки/GAMEPC"
[ "$(head -n 1 "$work/win.err")" = "$expected" ] || fail "standard error: $(cat "$work/win.err")"
[ "$(wc -l <"$work/win.err")" -eq 2 ] && sed -n 2p "$work/win.err" | grep -q '^  [^ ]' ||
  fail "no reason as the second line: $(cat "$work/win.err")"
cmp -s <(head -n 1 "$work/win.err") <(head -n 1 "$work/lin.err") || fail "standard error differs from Linux"

# A quoted path that ends in a backslash, as cmd passes it: the backslash keeps the closing
# quotation mark, and the rest of the line joins the path. The run is refused, with the way to
# write it; nothing is read or written.
case_name=swallowed-quote
cp "$quillmark_exe" "$work/win/quillmark.exe"
cat >"$work/win/cut.bat" <<'BATCH'
@quillmark.exe -o -p "D:\" -d out
@quillmark.exe -o -p "C:\My Games\Simon\"
BATCH
sed -i 's/$/\r/' "$work/win/cut.bat"
ls -R "$work/win" >"$work/tree.before"
run_windows "$work/win" "$work/win.out" "$work/win.err" cmd /c cut.bat
ls -R "$work/win" >"$work/tree.after"
cmp -s "$work/tree.before" "$work/tree.after" || fail "the refused runs changed files"
cat >"$work/expected" <<'ERRORS'
ERROR: Quotation mark in the argument D:" -d out
  A quoted path must not end in a backslash: \" keeps the quotation mark and joins the rest of the line to the path. Write D:\ without quotation marks, or "D:\\"
ERROR: Quotation mark in the argument C:\My Games\Simon"
  A quoted path must not end in a backslash: \" keeps the quotation mark and joins the rest of the line to the path. Write "C:\My Games\Simon\\" or "C:\My Games\Simon"
ERRORS
cmp -s "$work/expected" "$work/win.err" || fail "standard error: $(cat "$work/win.err")"
[ "$(grep -c '^Quillmark ' "$work/win.out")" -eq 2 ] || fail "standard output: $(cat "$work/win.out")"
rm "$work/win/quillmark.exe" "$work/win/cut.bat"

# The same message on a console: Wine's console passes what the program writes to the
# terminal in the terminal's UTF-8, so the text arrives whole only if the program gave the
# console the letters themselves and not bytes of a code page.
case_name=console
(cd "$work/win" && timeout -s KILL 120 script -qec "wine '$quillmark_exe' -o -p 'Нет папки' -d '$texts'" \
   /dev/null >"$work/console" 2>&1 </dev/null) || true
grep -qF "$expected" "$work/console" || fail "the console shows: $(tr -d '\033' <"$work/console" | tail -n 2)"

# xmrender reads and writes files with Cyrillic names.
case_name=xmrender
mkdir -p "$work/win/Музыка" "$work/lin/Музыка"
cp "$song" "$work/win/Музыка/Песня.xm"
cp "$song" "$work/lin/Музыка/Песня.xm"
run_windows "$work/win" "$work/win.out" "$work/win.err" "$xmrender_exe" 'Музыка/Песня.xm' 'Музыка/Звук.wav' --seconds 2
run_linux "$work/lin" "$work/lin.out" "$work/lin.err" "$linux/tools/xmrender/xmrender" 'Музыка/Песня.xm' 'Музыка/Звук.wav' --seconds 2
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/win.err")"
cmp -s "$work/win/Музыка/Звук.wav" "$work/lin/Музыка/Звук.wav" || fail "the WAV files differ"
run_windows "$work/win" "$work/win.out" "$work/win.err" "$xmrender_exe" 'Музыка/Нет.xm' 'Музыка/Звук.wav'
[ "$(cat "$work/win.err")" = "xmrender: can't read Музыка/Нет.xm" ] || fail "missing module: $(cat "$work/win.err")"

# A game file held open by another program: the import names the system's reason on an
# indented second line and changes nothing of the game.
case_name=locked
# New texts for both files, so an import that went through would change both.
sed -i '0,/a/s/a/b/' "$work/win/$texts/GAMEPC.TXT"
sed -i '1s/^/Снова /' "$work/win/$texts/SIMON.TXT"
cp -r "$work/win/$game" "$work/before"
(cd "$work/win" && exec timeout -s KILL 120 wine "$holder_exe" "$game/GAMEPC" 100 >"$work/held" 2>&1 </dev/null) &
holder_pid=$!
for _ in $(seq 300); do
  grep -q held "$work/held" 2>/dev/null && break
  kill -0 "$holder_pid" 2>/dev/null || fail "the file holder ended: $(cat "$work/held")"
  sleep 0.1
done
grep -q held "$work/held" || fail "the file holder did not start"
run_windows "$work/win" "$work/win.out" "$work/win.err" "$quillmark_exe" -i -l de -p "$game" -d "$texts"
{ kill -KILL "$holder_pid" && wait "$holder_pid"; } 2>/dev/null || true
holder_pid=
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
[ "$(sed -n 1p "$work/win.err")" = "ERROR: Cannot rename $game/GAMEPC~~tmp00 to $game/GAMEPC" ] ||
  fail "first error line: $(sed -n 1p "$work/win.err")"
sed -n 2p "$work/win.err" | grep -Eq '^  [^ ].' || fail "no reason on the second line: $(cat "$work/win.err")"
[ "$(wc -l <"$work/win.err")" -eq 2 ] || fail "more than two error lines: $(cat "$work/win.err")"
for file in GAMEPC SIMON.GME STRIPPED.TXT; do
  cmp -s "$work/before/$file" "$work/win/$game/$file" || fail "the import changed $file"
done
echo "reason given: $(sed -n 2p "$work/win.err")"
