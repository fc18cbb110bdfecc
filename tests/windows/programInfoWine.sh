#!/usr/bin/env bash
# Each program carries the version information Explorer shows (product, description, the
# project's version, its own file name) and a manifest that runs it as the invoking user.
#   programInfoWine.sh PROGRAMINFODUMP.exe VERSION PROGRAM.exe...
# WINEPREFIX names a prepared Wine prefix. No display is needed.
set -euo pipefail
dump=$(realpath "$1")
version=$2
shift 2
export WINEDEBUG=-all
fail() { echo "FAILED ($name): $*" >&2; exit 1; }
for program in "$@"; do
  name=$(basename "$program" .exe)
  info=$(timeout -s KILL 60 wine "$dump" "$(realpath "$program")" | tr -d '\r') || fail "no version information or manifest"
  field() { sed -n "s/^$1: //p" <<<"$info"; }
  [ "$(field FileVersion)" = "$version" ] || fail "file version '$(field FileVersion)', expected $version"
  [ "$(field ProductVersion)" = "$version" ] || fail "product version '$(field ProductVersion)'"
  [ "$(field OriginalFilename)" = "$name.exe" ] || fail "original file name '$(field OriginalFilename)'"
  [ -n "$(field ProductName)" ] || fail "no product name"
  field FileDescription | grep -qi "^$name: " || fail "description '$(field FileDescription)'"
  grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$info" || fail "no manifest with asInvoker"
done
