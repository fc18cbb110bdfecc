#!/usr/bin/env bash
# Writes the Windows release zip from the 32-bit build (preset windows-i686), which runs on
# Windows Vista and later, 32-bit and 64-bit alike:
#   Lumivane/   lumivane.exe, simon.txt, xmrender.exe, README.txt
#   Quillmark/  quillmark.exe, README.txt
# Each program in its own folder, so that an export without -d in Quillmark's folder cannot
# overwrite the intro's simon.txt. The two folders are the zip's top: Explorer's "Extract All"
# unpacks into a folder named after the zip itself, lumivane-quillmark-VERSION\Lumivane. The
# programs come stripped from the build. Every entry carries the time of the commit and fixed
# modes (zip stores the mode bits, which would follow the builder's umask), so the zip of a
# commit is the same byte for byte each time it is made.
#   scripts/release-package.sh [OUT.zip]      (default: build/lumivane-quillmark-VERSION.zip)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=windows-i686

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target quillmark lumivane xmrender
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$preset/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in build/$preset/CMakeCache.txt" >&2; exit 1; }
name="lumivane-quillmark-$version"
out=${1:-build/$name.zip}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
top="$stage/$name"
mkdir -p "$top/Lumivane" "$top/Quillmark"
# The toolchain links them stripped and without a time stamp: these are the programs the
# Wine tests ran.
cp "build/$preset/intro/lumivane.exe" "build/$preset/tools/xmrender/xmrender.exe" "$top/Lumivane/"
cp "build/$preset/texttool/quillmark.exe" "$top/Quillmark/"
cp intro/assets/simon.txt "$top/Lumivane/simon.txt"
# The read-mes go out with Windows line ends, for Notepad.
sed 's/$/\r/' release/lumivane-README.txt >"$top/Lumivane/README.txt"
sed 's/$/\r/' release/quillmark-README.txt >"$top/Quillmark/README.txt"

stamp=$(git log -1 --format=%ct 2>/dev/null || echo 315532800)
export TZ=UTC
find "$top" -type d -exec chmod 755 {} +
find "$top" -type f -exec chmod 644 {} +
find "$top" -exec touch -h -d "@$stamp" {} +
mkdir -p "$(dirname "$out")"
rm -f "$out"
out_abs=$(realpath "$out")
(cd "$top" && find Lumivane Quillmark | LC_ALL=C sort | zip -q -X -@ "$out_abs")
echo "Wrote $out:"
unzip -l "$out"
