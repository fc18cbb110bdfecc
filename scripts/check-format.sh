#!/usr/bin/env bash
# Checks that every C++ file of the tree reads as .clang-format lays it out, with clang-format
# 14 (Debian 12's: another version lays some lines out differently); prints each file that
# does not and exits 1.
#   scripts/check-format.sh           check
#   scripts/check-format.sh --write   lay out every file in place
# The check starts once the commit that laid out the whole tree is listed in
# .git-blame-ignore-revs (git blame --ignore-revs-file passes over it): before that commit
# the tree as a whole does not follow .clang-format yet.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=check
case "${1:-}" in
--write) mode=write ;;
"") ;;
*)
  echo "usage: $0 [--write]" >&2
  exit 2
  ;;
esac

formatter=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "clang-format 14 is missing (Debian 12: apt-get install clang-format)" >&2
  exit 1
fi

list_files() { git ls-files -z '*.h' '*.cpp'; }

if [ "$mode" = write ]; then
  list_files | xargs -0 -r -n 16 -P 6 "$formatter" -i
  exit 0
fi

if [ ! -f .git-blame-ignore-revs ]; then
  echo "Layout not checked: the tree has not been laid out as a whole yet (no .git-blame-ignore-revs)."
  exit 0
fi

output=$(list_files | xargs -0 -r -n 32 "$formatter" --dry-run 2>&1) ||
  { echo "$output" >&2; echo "$formatter failed" >&2; exit 1; }
found=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' <<<"$output" |
        sort | uniq -c)
if [ -n "$found" ]; then
  echo "not laid out as .clang-format says (places to change, file; scripts/check-format.sh --write mends them):" >&2
  sed 's/^/  /' <<<"$found" >&2
  exit 1
fi
echo "Layout holds."
