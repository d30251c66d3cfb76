#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a display of its own (Xvfb, xcb), which picks a free
# display number itself, so that tests can run side by side. Ends with the
# command's status; PRIMZAHL_XVFB tells the command it has such a display.
#   unter_xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/hilfen/warten.sh"
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT
xvfb_starten "$arbeit" 1024x768
QT_QPA_PLATFORM=xcb PRIMZAHL_XVFB=1 "$@"
