#!/usr/bin/env bash
# Runs one command on an X display of its own: a private Xvfb server that
# lives as long as the command. Tests that open windows run through this, so
# that tests running side by side never share a pointer grab, the keyboard
# focus or a screen position (Xvfb has no window manager to keep them apart).
# The server picks a free display number itself (-displayfd), which is safe
# when many of these start at once. VELTRIN_SCREEN_SIZE (width x height,
# default 1280x800) sets the size of its screen.
set -uo pipefail

if [[ $# -eq 0 ]]; then
  echo "usage: own-display.sh <command> [arguments...]" >&2
  exit 2
fi
if ! command -v Xvfb > /dev/null; then
  echo "own-display.sh: Xvfb is not installed; run tools/install-deps.sh" >&2
  exit 2
fi

screen="${VELTRIN_SCREEN_SIZE:-1280x800}"
if [[ ! "$screen" =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "own-display.sh: VELTRIN_SCREEN_SIZE must read WIDTHxHEIGHT, not \"$screen\"" >&2
  exit 2
fi
coproc SERVER { exec Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp -noreset 2> /dev/null; }
server_pid=$SERVER_PID
stop_server() {
  kill "$server_pid" 2> /dev/null
  wait "$server_pid" 2> /dev/null
}
trap 'stop_server; exit 143' TERM INT HUP

display=""
if ! read -r -t 30 -u "${SERVER[0]}" display || [[ -z "$display" ]]; then
  echo "own-display.sh: Xvfb did not start within 30 s" >&2
  stop_server
  exit 2
fi

DISPLAY=":$display" "$@" &
command_pid=$!
trap 'kill -TERM "$command_pid" 2> /dev/null; wait "$command_pid"; stop_server; exit 143' TERM INT HUP
wait "$command_pid"
status=$?
stop_server
exit "$status"
