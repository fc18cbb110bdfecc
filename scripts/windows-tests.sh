#!/usr/bin/env bash
# Cross-builds the Windows presets and runs their tests under Wine, on virtual X screens: the
# platform's window smoke program, lumivane.exe, the resources, and names in any script in
# an English and a Russian locale. Both architectures by default, the 64-bit programs
# (windows) and the 32-bit ones (windows-i686), one after the other in one Wine prefix:
#   scripts/windows-tests.sh [PRESET...]
# Needs the packages of scripts/install-deps.sh and the Linux programs the tests compare with
# (quillmark, samplegame, xmrender and the close helper), which it builds in the default
# preset. Every program it builds for Windows must be self-contained (only DLLs of the system
# may be imported), stripped and without a link time stamp.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(windows windows-i686)

[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default --target sendWindowClose quillmark samplegame xmrender

system_dlls='^(ADVAPI32|GDI32|GLU32|KERNEL32|msvcrt|OPENGL32|USER32|WINMM|SHELL32|WS2_32|ole32)\.dll$'
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  for exe in "build/$preset/texttool/quillmark.exe" "build/$preset/tools/xmrender/xmrender.exe" \
             "build/$preset/intro/lumivane.exe"; do
    [ -f "$exe" ] || continue
    headers=$(TZ=UTC objdump -p "$exe")
    foreign=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | grep -Eiv "$system_dlls" || true)
    [ -z "$foreign" ] || { echo "$exe needs DLLs that Windows does not have: $foreign" >&2; exit 1; }
    # Stripped and without a link time stamp, so that a build of a commit is always the same.
    grep -q 'Time/Date.*Jan  1 00:00:00 1970' <<<"$headers" ||
      { echo "$exe carries a link time stamp" >&2; exit 1; }
    [ "$(objdump -t "$exe" | grep -c '^\[')" -eq 0 ] || { echo "$exe is not stripped" >&2; exit 1; }
  done
done

source scripts/winePrefix.sh
makeWinePrefix
export SEND_WINDOW_CLOSE="$PWD/build/default/tests/support/sendWindowClose"
export LINUX_BUILD="$PWD/build/default"

# One at a time: the tests share the prefix and its Wine server.
for preset in "${presets[@]}"; do
  echo "== Wine tests of $preset =="
  ctest --test-dir "build/$preset" --output-on-failure -j 1
done

# The release zip is made from the 32-bit build.
if printf '%s\n' "${presets[@]}" | grep -qx windows-i686; then
  echo "== release zip =="
  tests/windows/releaseZipCheck.sh
fi
