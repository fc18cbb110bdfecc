#!/usr/bin/env bash
# virtualScreen.sh COMMAND ARGS...: runs COMMAND on a fresh virtual X screen of 1024x768 at
# 24 bits and ends the server afterwards; the exit status is COMMAND's. Every test and script
# that needs a screen starts it here, Linux and Wine alike.
#
# The server picks a free display number itself and writes it to a pipe (-displayfd), so
# servers started side by side on a shared machine never race for one number. -noreset: a
# bare Xvfb resets when its last client disconnects and refuses connections meanwhile, so a
# program started right after another could find no display. -ac with no XAUTHORITY: the
# server is reachable only through its local socket, and no cookie file is needed.
#
# Exit status 77 (skipped) when Xvfb is missing, unless CI is set: then 1.
set -uo pipefail
if ! command -v Xvfb >/dev/null; then
  [ -n "${CI:-}" ] && { echo "Xvfb is missing" >&2; exit 1; }
  echo "skipped: Xvfb is missing" >&2
  exit 77
fi
[ $# -gt 0 ] || { echo "usage: virtualScreen.sh COMMAND [ARGS...]" >&2; exit 2; }
unset XAUTHORITY

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -ac -noreset 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$display_file"' EXIT
# Ended from outside, the server goes too.
trap 'exit 143' TERM INT HUP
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
