#!/usr/bin/env bash
# underXvfb.sh PROGRAM ARGS...: runs a frame test program on a fresh virtual screen
# (tests/support/virtualScreen.sh), the one configuration whose pixels the frame tests know.
# Message boxes become lines on standard error, so nothing waits for a click; LeakSanitizer
# is off, as for every run of SDL's video. CMake's test discovery only lists the tests, which
# needs no screen.
set -uo pipefail
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done
unset SDL_VIDEODRIVER LUMIVANE_ALLOW_HEADLESS LUMIVANE_IMMEDIATE LUMIVANE_SINGLE_TEXTURE
export LUMIVANE_MESSAGES_TO_STDERR=1
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
exec bash "$(dirname "${BASH_SOURCE[0]}")/../support/virtualScreen.sh" "$@"
