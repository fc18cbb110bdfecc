#!/usr/bin/env bash
# Builds and runs every test: the default build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer; the include boundaries and the layout of
# the code (.clang-format); then the Windows programs, cross-built with MinGW-w64, under Wine
# (the platform layer's Win32 backend, lumivane.exe, and Quillmark's end-to-end tests against
# quillmark.exe).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
for preset in default asan; do
  echo "== $preset =="
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== boundaries and layout =="
scripts/check-boundaries.sh
scripts/check-format.sh
echo "== windows =="
scripts/windows-tests.sh
scripts/quillmark-wine-tests.sh
