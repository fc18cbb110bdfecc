#!/usr/bin/env bash
# Runs Quillmark's end-to-end tests against quillmark.exe under Wine: the same test programs
# and fixtures as the Linux run, with the Windows program in place of the Linux one. Expects
# the Windows presets built (build/windows*/texttool/quillmark.exe). The test programs are
# built once; they run against the 64-bit program in an English Windows locale and against
# the 32-bit one in a Russian locale (ANSI code page 1251, OEM 866), so each architecture and
# each locale meets the whole suite. tests/windows/unicodeNamesWine.sh covers the names in
# any script in all four combinations.
#   scripts/quillmark-wine-tests.sh [PRESET...]      (default: windows windows-i686)
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(windows windows-i686)

locale_of() { [ "$1" = windows-i686 ] && echo ru_RU.UTF-8 || echo C.UTF-8; }
for preset in "${presets[@]}"; do
  exe="$PWD/build/$preset/texttool/quillmark.exe"
  [ -f "$exe" ] || { echo "missing $exe: build the $preset preset first" >&2; exit 1; }
done

source scripts/winePrefix.sh
makeWinePrefix

cmake --preset wine
cmake --build --preset wine -j "$(nproc)"
for preset in "${presets[@]}"; do
  locale=$(locale_of "$preset")
  echo "== Quillmark's end-to-end tests against build/$preset/texttool/quillmark.exe, locale $locale =="
  LANG=$locale LC_ALL=$locale QUILLMARK_EXE="$PWD/build/$preset/texttool/quillmark.exe" ctest --preset wine -j "$(nproc)"
done
