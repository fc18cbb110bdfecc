#!/usr/bin/env bash
# Runs Quillmark's end-to-end tests against quillmark.exe under Wine: the same test programs
# and fixtures as the Linux run, with the Windows program in place of the Linux one. Expects
# the windows preset built (build/windows/texttool/quillmark.exe).
set -euo pipefail
cd "$(dirname "$0")/.."

exe="$PWD/build/windows/texttool/quillmark.exe"
[ -f "$exe" ] || { echo "missing $exe: build the windows preset first" >&2; exit 1; }

prefix=$(mktemp -d)
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"' EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all QUILLMARK_EXE="$exe"
# The first start makes the prefix; it belongs to the set-up, not to any test.
wineboot -i >/dev/null 2>&1 || true

cmake --preset wine
cmake --build --preset wine -j "$(nproc)"
ctest --preset wine -j "$(nproc)"
