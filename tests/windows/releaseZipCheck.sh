#!/usr/bin/env bash
# The Windows release zip as a user meets it: made twice, under the umasks 077 and 022, it is
# the same byte for byte; it holds the two program folders at its top (Explorer's "Extract
# All" puts them into one folder named after the zip) with fixed modes, and the programs of
# the 32-bit build.
#   tests/windows/releaseZipCheck.sh      (from the top of the repository)
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED (release zip): $*" >&2; exit 1; }

(umask 077 && scripts/release-package.sh "$work/first.zip" >/dev/null) || fail "the first zip was not made"
(umask 022 && scripts/release-package.sh "$work/second.zip" >/dev/null) || fail "the second zip was not made"
cmp -s "$work/first.zip" "$work/second.zip" || fail "the umask changes the zip's bytes"

# Mode, then name, of every entry.
zipinfo "$work/first.zip" | awk '$1 ~ /^[d-]/ { print $1, $NF }' >"$work/listing"
cat >"$work/expected" <<'LISTING'
drwxr-xr-x Lumivane/
-rw-r--r-- Lumivane/README.txt
-rw-r--r-- Lumivane/lumivane.exe
-rw-r--r-- Lumivane/simon.txt
-rw-r--r-- Lumivane/xmrender.exe
drwxr-xr-x Quillmark/
-rw-r--r-- Quillmark/README.txt
-rw-r--r-- Quillmark/quillmark.exe
LISTING
diff "$work/expected" "$work/listing" >&2 || fail "entries or modes"

unzip -q "$work/first.zip" -d "$work/unpacked"
for program in intro/lumivane.exe tools/xmrender/xmrender.exe texttool/quillmark.exe; do
  folder=$([ "$program" = texttool/quillmark.exe ] && echo Quillmark || echo Lumivane)
  cmp -s "build/windows-i686/$program" "$work/unpacked/$folder/$(basename "$program")" ||
    fail "$folder/$(basename "$program") is not the 32-bit build's"
done
# Notepad's line ends.
for readme in Lumivane/README.txt Quillmark/README.txt; do
  ! grep -qv $'\r$' "$work/unpacked/$readme" || fail "$readme has lines without CR LF"
done
echo "release zip passed"
