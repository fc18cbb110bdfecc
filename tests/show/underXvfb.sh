#!/usr/bin/env bash
# underXvfb.sh PROGRAM ARGS...: runs PROGRAM on a fresh 1024x768 virtual X screen at 24 bits,
# the one configuration whose pixels the frame tests know. Exit 77 (skipped) without xvfb-run,
# unless CI is set. Message boxes become lines on standard error, so nothing waits for a click.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  [ -n "${CI:-}" ] && { echo "xvfb-run is missing" >&2; exit 1; }
  echo "xvfb-run is missing: skipped" >&2
  exit 77
fi
unset SDL_VIDEODRIVER LUMIVANE_ALLOW_HEADLESS LUMIVANE_IMMEDIATE
export LUMIVANE_MESSAGES_TO_STDERR=1
# Parallel runs start their search for a free display at different numbers.
exec xvfb-run -a -n $((100 + RANDOM % 800)) -s '-screen 0 1024x768x24' "$@"
