#!/usr/bin/env bash
# Checks the include boundaries between the layers and the two programs. Each rule names a
# folder and an include prefix its files must not use; a hit prints the line and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder                 forbidden include prefix
rules=(
  "texttool/base         texttool/gamedata/"
  "texttool/base         texttool/textio/"
  "texttool/base         texttool/scripts/"
  "texttool/base         texttool/driver/"
  "texttool/gamedata     texttool/textio/"
  "texttool/gamedata     texttool/scripts/"
  "texttool/gamedata     texttool/driver/"
  "texttool/textio       texttool/scripts/"
  "texttool/textio       texttool/driver/"
  "texttool/scripts      texttool/textio/"
  "texttool/scripts      texttool/driver/"
  "texttool              intro/"
  "intro                 texttool/"
  "intro                 tools/"
)

failed=0
for rule in "${rules[@]}"; do
  read -r folder forbidden <<<"$rule"
  if hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]${forbidden}" "$folder" \
              --include='*.h' --include='*.cpp' 2>/dev/null); then
    echo "$folder must not include $forbidden:"
    echo "$hits"
    failed=1
  fi
done

# Nothing below the driver reads the command line.
if hits=$(grep -rn 'options()' texttool/base texttool/gamedata texttool/textio texttool/scripts); then
  echo "only texttool/driver reads options():"
  echo "$hits"
  failed=1
fi

# The intro's own boundaries: the player, the platform layer, the show and SDL.
scripts/check-intro-boundaries.sh || failed=1

if [[ $failed -ne 0 ]]; then
  exit 1
fi
echo "Include boundaries hold."
