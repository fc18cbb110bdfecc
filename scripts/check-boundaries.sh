#!/usr/bin/env bash
# Checks the include lines of the tree against the boundaries of its layers:
#   - Quillmark's layers run base -> gamedata -> textio, scripts, po -> driver, none including
#     a layer above it or beside it (po stands on gamedata and scripts, not on textio); nothing
#     below the driver reads the command line, and its PO reader and writer are its own (GNU
#     gettext's library is for the differential test alone);
#   - fileformat/ and intro/xmplayer/ include only the standard library (the player also the
#     compiler's vector intrinsics) and their own headers;
#   - builders/ includes nothing of the intro, of Quillmark or of the tools;
#   - intro/platform/ includes nothing of the scene, the show, the recording or the player;
#   - the intro's floors run scene/logic -> scene -> show -> recording, each including nothing
#     of a floor above it; the scene's logic includes nothing but the standard library and its
#     own headers and names nothing of OpenGL outside its comments (no platform either);
#   - the entry (intro/main.cpp, intro/launchOptions.*) stands above every floor, and each
#     floor's code lives in the namespace named after its folder (scene::logic, scene, show,
#     recording);
#   - intro/scene/, intro/show/ and intro/recording/ reach the platform only through its
#     interface, not a backend;
#   - the scene includes nothing of the player; outside the player (its own tests, benchmarks
#     and fuzz targets aside) nothing includes any header of it but its public one,
#     intro/xmplayer/player.h; inside it only the tick (songControl), the replay, the mixer
#     and the record's own file include the record, intro/xmplayer/playerState.h;
#   - nothing under intro/ includes tools/;
#   - only intro/platform/ (and the tests of its backend) includes SDL;
#   - intro/ and texttool/ never include each other.
# Prints each offending line and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
report() {
  echo "boundary: $1:" >&2
  sed 's/^/  /' >&2
  status=1
}

sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort; }
includes() { sources "$@" | xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include' || true; }

# forbid FOLDER PREFIX...: no file under FOLDER includes a path that starts with a PREFIX.
forbid() {
  local folder=$1 prefix found
  shift
  for prefix in "$@"; do
    found=$(includes "$folder" | grep -E "#[[:space:]]*include[[:space:]]*[<\"]${prefix}" || true)
    [ -z "$found" ] || report "$folder includes $prefix" <<<"$found"
  done
}

# onlyOwn FOLDER [PATTERN]: files under FOLDER include only the standard library, their own
# folder's headers and what PATTERN (an extended regular expression) also allows.
onlyOwn() {
  local folder=$1 extra=${2:+|$2} found
  found=$(includes "$folder" |
          grep -vE "#[[:space:]]*include[[:space:]]*(<[a-z_]+>|\"${folder}/[^\"]+\"${extra})" || true)
  [ -z "$found" ] || report "$folder includes more than the standard library and its own headers" <<<"$found"
}

# Quillmark's layers.
forbid texttool/base texttool/gamedata/ texttool/textio/ texttool/scripts/ texttool/po/ texttool/driver/
forbid texttool/gamedata texttool/textio/ texttool/scripts/ texttool/po/ texttool/driver/
forbid texttool/textio texttool/scripts/ texttool/po/ texttool/driver/
forbid texttool/scripts texttool/textio/ texttool/po/ texttool/driver/
forbid texttool/po texttool/textio/ texttool/driver/

found=$(grep -rn 'options()' texttool/base texttool/gamedata texttool/textio texttool/scripts texttool/po || true)
[ -z "$found" ] || report "only texttool/driver reads options()" <<<"$found"

found=$(grep -rnE 'gettext-po\.h|gettextpo' texttool || true)
[ -z "$found" ] || report "texttool uses libgettextpo" <<<"$found"

# The ground floor shared by both programs, their tools and the test builders.
onlyOwn fileformat
forbid builders intro/ texttool/ tools/

# The player and the platform layer.
onlyOwn intro/xmplayer '<[a-z]*intrin\.h>'
forbid intro/platform intro/scene/ intro/show/ intro/recording/ intro/xmplayer/ texttool/

# The intro's floors.
onlyOwn intro/scene/logic
found=$(sources intro/scene/logic | xargs -r grep -HnE '\bGL[A-Za-z_]+\b|\bglu?[A-Z][A-Za-z]*\b' |
        grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
[ -z "$found" ] || report "intro/scene/logic names OpenGL" <<<"$found"
forbid intro/scene intro/show/ intro/recording/ intro/xmplayer/
forbid intro/show intro/recording/

# The entry (intro/main.cpp and the command line beside it) stands above every floor.
found=$(includes intro/scene intro/show intro/recording intro/platform intro/xmplayer intro/assets |
        grep -E '"intro/[^/"]+"' || true)
[ -z "$found" ] || report "a floor of the intro includes the entry's headers" <<<"$found"

# Each floor's code lives in the namespace named after its folder.
for floor in scene/logic:scene::logic scene:scene show:show recording:recording; do
  found=$(sources "intro/${floor%%:*}" | { [ "${floor%%:*}" = scene ] && grep -v '^intro/scene/logic/' || cat; } |
          xargs -r grep -HnE '^namespace [A-Za-z_:]+ \{' | grep -vE "namespace ${floor#*:} \{" || true)
  [ -z "$found" ] || report "intro/${floor%%:*} declares a namespace other than ${floor#*:}" <<<"$found"
done

found=$(includes intro/scene intro/show intro/recording | grep -E '"intro/platform/[^"]+/' || true)
[ -z "$found" ] || report "intro/scene, intro/show or intro/recording includes a platform backend" <<<"$found"

# The player's one public header: nothing outside the player, its own tests, benchmarks and
# fuzz targets includes any other header of it.
found=$(includes intro texttool tools tests bench fuzz builders fileformat systemText |
        grep -vE '^(intro/xmplayer|tests/xmplayer|bench/xmplayer)/|^fuzz/xm' |
        grep -E '"intro/xmplayer/' | grep -vE '"intro/xmplayer/player\.h"' || true)
[ -z "$found" ] || report "a header of the player other than intro/xmplayer/player.h included outside the player" <<<"$found"

# Inside the player the leaves are handed the parts of the record they work on.
found=$(includes intro/xmplayer | grep -E '"intro/xmplayer/playerState\.h"' |
        grep -vE '^intro/xmplayer/(playerState|songControl|replay[A-Za-z]*|mixer)\.cpp:' || true)
[ -z "$found" ] || report "a leaf of the player includes its record, intro/xmplayer/playerState.h" <<<"$found"

forbid intro tools/ texttool/
forbid texttool intro/

found=$(includes intro texttool tools tests bench fuzz builders fileformat systemText |
        grep -vE '^(intro/platform|tests/platform)/' |
        grep -iE '#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.a-z]*\.h)' || true)
[ -z "$found" ] || report "SDL included outside intro/platform" <<<"$found"

[ $status -eq 0 ] && echo "Include boundaries hold."
exit $status
