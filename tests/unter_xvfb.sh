#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a display of its own (Xvfb, xcb), which picks a free
# display number itself, so that tests can run side by side. Ends with the
# command's status; PRIMZAHL_XVFB tells the command it has such a display.
#   unter_xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
for _ in $(seq 100); do [ -s "$arbeit/display" ] && break; sleep 0.1; done
[ -s "$arbeit/display" ] || { echo "Xvfb did not start"; cat "$arbeit/xvfb.log"; exit 1; }
DISPLAY=":$(cat "$arbeit/display")" QT_QPA_PLATFORM=xcb PRIMZAHL_XVFB=1 "$@"
