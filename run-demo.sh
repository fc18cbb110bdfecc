#!/usr/bin/env bash
# Installs what is missing, builds, writes the invented sample game into ./sample-game and
# exports its texts with the German character map into ./demo-output, then lists its scripts
# and voice cross-references there too.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

cmake --preset default
# Only what the demo runs: the sample-game writer and quillmark.
cmake --build --preset default --target samplegame quillmark

build=build/default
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
echo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Lumivane: Space shows the next page, M switches the music off and on, S the spheres, Escape quits."
  status=0
  (cd intro-run && "$lumivane") || status=$?
  [ "$status" -eq 0 ] || echo "Lumivane ended with exit status $status."
else
  echo "Lumivane needs a display. Start it with: (cd $(pwd)/intro-run && $lumivane)"
fi
