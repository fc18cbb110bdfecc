#!/usr/bin/env bash
# Installs what is missing, builds, writes the invented sample game into ./sample-game and
# exports its texts with the German character map into ./demo-output, then lists its scripts
# and voice cross-references there too; on a machine with a display it then starts the intro.
# Ends with 0, or with the intro's exit status when the intro fails for any reason but a
# missing display.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --demo

# Only what the demo runs, in a build of its own without tests: the sample-game writer,
# quillmark and the intro.
cmake --preset demo
cmake --build --preset demo --target samplegame quillmark lumivane

build=build/demo
"$build/tools/samplegame/samplegame" sample-game
mkdir -p demo-output
"$build/texttool/quillmark" -o -l de -p sample-game -d demo-output
# Decompiles the sample's scripts and writes the voice cross-reference lists beside the texts.
"$build/texttool/quillmark" -s -v -V -l de -p sample-game -d demo-output

echo
echo "Sample game:   $(pwd)/sample-game/ ($(cd sample-game && echo *))"
echo "Exported text: $(pwd)/demo-output/ ($(cd demo-output && echo *)), Windows Western code page"
echo "Script listing: $(pwd)/demo-output/SCRIPTS.TXT"
echo "Voice lists:    $(pwd)/demo-output/WAV2TXT.TXT (by sample), $(pwd)/demo-output/TXT2WAV.TXT (by text)"

# The intro reads its page file from the current directory: a run directory with the sample
# pages. It needs a display; without one it only says how to start it.
mkdir -p intro-run
cp intro/assets/simon.txt intro-run/simon.txt
lumivane="$(pwd)/$build/intro/lumivane"
how_to_start="Start it with: (cd $(pwd)/intro-run && $lumivane)"
echo
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Lumivane needs a display. $how_to_start"
  exit 0
fi
echo "Lumivane: Space shows the next page, M switches the music off and on, S the spheres, Escape quits."
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=0
# Its messages reach the console as they come and are kept to tell a missing display apart.
(cd intro-run && "$lumivane") 2> >(tee "$errors" >&2) || status=$?
wait
if [ "$status" -ne 0 ]; then
  if grep -q '^lumivane: no display' "$errors"; then
    echo "Lumivane found no display it could open. $how_to_start"
    exit 0
  fi
  echo "Lumivane ended with exit status $status."
  exit "$status"
fi
