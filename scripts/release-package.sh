#!/usr/bin/env bash
# Writes the release zip for Windows: quillmark.exe, lumivane.exe, the shipped simon.txt and
# the read-me for players and translators. Cross-builds the windows preset first.
#   scripts/release-package.sh [OUT.zip]      (default: build/lumivane-release.zip)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/lumivane-release.zip}

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target quillmark lumivane

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dir="$stage/lumivane"
mkdir -p "$dir"
cp build/windows/texttool/quillmark.exe build/windows/intro/lumivane.exe "$dir/"
cp intro/assets/simon.txt "$dir/simon.txt"
# The read-me goes out with Windows line ends, for Notepad.
sed 's/$/\r/' release/README.txt > "$dir/README.txt"

mkdir -p "$(dirname "$out")"
rm -f "$out"
out_abs=$(realpath "$out")
(cd "$stage" && zip -q -X -r "$out_abs" lumivane)
echo "Wrote $out:"
unzip -l "$out"
