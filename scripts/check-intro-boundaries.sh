#!/usr/bin/env bash
# Checks the include lines of the intro against its boundaries:
#   - intro/xmplayer/ includes only the standard library (and the compiler's vector
#     intrinsics) and its own headers;
#   - intro/platform/ includes nothing of the show or the player;
#   - intro/show/ reaches the platform only through its interface, not a backend;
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

found=$(includes intro/platform | grep -E '"intro/(show|xmplayer)/|"texttool/' || true)
[ -z "$found" ] || report "intro/platform includes the show or the player" <<<"$found"

found=$(includes intro/show | grep -E '"intro/platform/[^"]+/' || true)
[ -z "$found" ] || report "intro/show includes a platform backend" <<<"$found"

found=$(includes intro texttool tools tests bench fuzz builders | grep -vE '^(intro/platform|tests/platform)/' |
        grep -iE '#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.a-z]*\.h)' || true)
[ -z "$found" ] || report "SDL included outside intro/platform" <<<"$found"

found=$(includes intro | grep -E '"texttool/' || true)
[ -z "$found" ] || report "intro includes texttool" <<<"$found"
found=$(includes texttool | grep -E '"intro/' || true)
[ -z "$found" ] || report "texttool includes intro" <<<"$found"

exit $status
