#!/usr/bin/env bash
# The resources embed_resources compiles into a Windows program come back byte for byte
# through findResource, under Wine. resourcesWine.sh DUMP.exe DATA_DIR; WINEPREFIX names a
# prepared Wine prefix. No display is needed.
set -euo pipefail
dump=$(realpath "$1")
data=$(realpath "$2")
export WINEDEBUG=-all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

# TYPE NAME FILE: the resource holds exactly the file's bytes.
expect_bytes() {
  timeout -s KILL 60 wine "$dump" "$1" "$2" >"$work/out" || fail "$1 $2: exit status $?"
  cmp "$work/out" "$data/$3" || fail "$1 $2 differs from $3"
}

# TYPE NAME: no such resource.
expect_none() {
  local status=0
  timeout -s KILL 60 wine "$dump" "$1" "$2" >/dev/null 2>&1 || status=$?
  [ "$status" -eq 3 ] || fail "$1 $2: exit status $status, expected 3 (not found)"
}

expect_bytes TEXT GREETING greeting.txt
expect_bytes DATA ALL_BYTES allBytes.bin
expect_bytes DATA EMPTY empty.bin
expect_bytes data All_Bytes allBytes.bin   # Windows compares types and names ignoring case
expect_none TEXT EMPTY
expect_none DATA ALL_BYTE
expect_none DATA ALL_BYTES_
expect_none XM XMFILE
# The icon is an icon group for the window class, not a resource of the type "ICON".
expect_none ICON TEST_ICON
echo "resources under Wine passed"
