#!/usr/bin/env bash
# Cross-builds the windows preset and runs its tests under Wine, on virtual X screens: the
# platform's window smoke program and lumivane.exe. Needs the packages of
# scripts/install-deps.sh and the Linux build's close helper, which it builds in the default
# preset when missing. Every program it builds for Windows must be self-contained: only DLLs
# of the system may be imported.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"

system_dlls='^(ADVAPI32|GDI32|GLU32|KERNEL32|msvcrt|OPENGL32|USER32|WINMM|SHELL32|WS2_32|ole32)\.dll$'
for exe in build/windows/texttool/quillmark.exe build/windows/tools/xmrender/xmrender.exe \
           build/windows/intro/lumivane.exe; do
  [ -f "$exe" ] || continue
  foreign=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | grep -Eiv "$system_dlls" || true)
  [ -z "$foreign" ] || { echo "$exe needs DLLs that Windows does not have: $foreign" >&2; exit 1; }
done

closer=build/default/tests/support/sendWindowClose
if [ ! -x "$closer" ]; then
  [ -f build/default/build.ninja ] || cmake --preset default >/dev/null
  cmake --build --preset default --target sendWindowClose
fi

prefix=$(mktemp -d)
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"' EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all SEND_WINDOW_CLOSE="$PWD/$closer"
# The first start makes the prefix (about 10 s); it belongs to the set-up, not to any test.
timeout -s KILL 120 wineboot -i >/dev/null 2>&1 || true
wineserver -w

# One at a time: the tests share the prefix and its Wine server.
ctest --test-dir build/windows --output-on-failure -j 1
