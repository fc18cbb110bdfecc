#!/usr/bin/env bash
# Builds and runs every test: the default build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer; the include boundaries; then the Windows
# programs, cross-built with MinGW-w64, under Wine (the platform layer's Win32 backend,
# lumivane.exe, and Quillmark's end-to-end tests against quillmark.exe).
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

echo "== boundaries =="
scripts/check-boundaries.sh
echo "== windows =="
scripts/windows-tests.sh
scripts/quillmark-wine-tests.sh
