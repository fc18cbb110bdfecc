#!/usr/bin/env bash
# underXvfb.sh PROGRAM ARGS...: runs PROGRAM on a fresh 1024x768 virtual X screen at 24 bits,
# the one configuration whose pixels the frame tests know. Exit 77 (skipped) without Xvfb,
# unless CI is set. The server picks a free display number itself (-displayfd), so runs in
# parallel never meet on one display. Message boxes become lines on standard error, so
# nothing waits for a click.
set -uo pipefail
if ! command -v Xvfb >/dev/null; then
  [ -n "${CI:-}" ] && { echo "Xvfb is missing" >&2; exit 1; }
  echo "Xvfb is missing: skipped" >&2
  exit 77
fi
unset SDL_VIDEODRIVER LUMIVANE_ALLOW_HEADLESS LUMIVANE_IMMEDIATE LUMIVANE_SINGLE_TEXTURE XAUTHORITY
export LUMIVANE_MESSAGES_TO_STDERR=1

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -ac 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 200); do
  [ -s "$display_file" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$display_file" ] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
# The server may name its display a moment before it takes connections.
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done
"$@"
