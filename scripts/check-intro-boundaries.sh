#!/usr/bin/env bash
# Checks the include lines of the intro against its boundaries:
#   - intro/xmplayer/ includes only the standard library (and the compiler's vector
#     intrinsics) and its own headers; intro/fileformat/ only the standard library and its own;
#   - intro/platform/ includes nothing of the scene, the show, the recording or the player;
#   - the layers above it run scene/logic -> scene -> show -> recording, each including
#     nothing of a layer above it; the scene's logic includes nothing but the standard library
#     and its own headers (no OpenGL, no platform);
#   - intro/scene/, intro/show/ and intro/recording/ reach the platform only through its
#     interface, not a backend;
#   - the scene includes nothing of the player; the show and the recording include of it only
#     the headers of its control operations, its device interface and output constants, and
#     hostServices.h, the one header that names what they use beyond them (block rendering,
#     memory files); a file that calls one of those includes hostServices.h;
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

found=$(includes intro/xmplayer | grep -vE '#[[:space:]]*include[[:space:]]*(<[a-z_]+>|<[a-z]*intrin\.h>|"intro/xmplayer/[^"]+")' || true)
[ -z "$found" ] || report "intro/xmplayer includes more than the standard library" <<<"$found"

found=$(includes intro/fileformat | grep -vE '#[[:space:]]*include[[:space:]]*(<[a-z_]+>|"intro/fileformat/[^"]+")' || true)
[ -z "$found" ] || report "intro/fileformat includes more than the standard library" <<<"$found"

found=$(includes intro/platform | grep -E '"intro/(scene|show|recording|xmplayer)/|"texttool/' || true)
[ -z "$found" ] || report "intro/platform includes the scene, the show, the recording or the player" <<<"$found"

found=$(includes intro/scene/logic | grep -vE '#[[:space:]]*include[[:space:]]*(<[a-z_]+>|"intro/scene/logic/[^"]+")' || true)
[ -z "$found" ] || report "intro/scene/logic includes more than the standard library and its own headers" <<<"$found"

found=$(includes intro/scene | grep -E '"intro/(show|recording|xmplayer)/' || true)
[ -z "$found" ] || report "intro/scene includes the show, the recording or the player" <<<"$found"

found=$(includes intro/show | grep -E '"intro/recording/' || true)
[ -z "$found" ] || report "intro/show includes the recording" <<<"$found"

found=$(includes intro/scene intro/show intro/recording | grep -E '"intro/platform/[^"]+/' || true)
[ -z "$found" ] || report "intro/scene, intro/show or intro/recording includes a platform backend" <<<"$found"

# The control operations (fileCallbacks.h, songLoader.h, songControl.h), the device interface,
# the output constants, and on purpose hostServices.h.
found=$(includes intro/show intro/recording | grep -E '"intro/xmplayer/' |
        grep -vE '"intro/xmplayer/(fileCallbacks|songLoader|songControl|audioDevice|outputFormat|hostServices)\.h"' || true)
[ -z "$found" ] || report "intro/show or intro/recording includes a player header beyond its control operations and hostServices.h" <<<"$found"
for file in $(sources intro/show intro/recording | xargs -r grep -lE '\b(beginRendering|renderBlock|useMemoryFiles|loadSongFromMemory|openMemoryFile)\b' || true); do
  grep -q '#include "intro/xmplayer/hostServices.h"' "$file" ||
    report "the show or the recording calls the player beyond its control operations without hostServices.h" <<<"$file"
done

found=$(includes intro | grep -E '"tools/' || true)
[ -z "$found" ] || report "intro includes tools" <<<"$found"

found=$(includes intro texttool tools tests bench fuzz builders | grep -vE '^(intro/platform|tests/platform)/' |
        grep -iE '#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.a-z]*\.h)' || true)
[ -z "$found" ] || report "SDL included outside intro/platform" <<<"$found"

found=$(includes intro | grep -E '"texttool/' || true)
[ -z "$found" ] || report "intro includes texttool" <<<"$found"
found=$(includes texttool | grep -E '"intro/' || true)
[ -z "$found" ] || report "texttool includes intro" <<<"$found"

exit $status
