#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a screen reader finds over AT-SPI, with the real window on an Xvfb
# display and a session bus of its own: the window is a frame titled
# "Kornalis 2001", the list is a table of one column that manages its
# descendants, and after a search through AT-SPI alone the list counts every
# line as a child while all its children at once cost bounded time and memory
# and each row can still be had with its text; keys and a click on the real
# window (xdotool) make each row
# the focus in turn; places are in the screen's pixels (the window's against
# xwininfo, each control's and the field's characters' against the layout,
# under QT_SCALE_FACTOR or QT_FONT_DPI); and a row selected and deselected
# with its action tells a listener so (zugang_atspi.py); or, with --feld, what
# the limit field answers a reader (zugang_feld_atspi.py).
#   zugang_atspi.sh [--feld] PROGRAM [LIMIT ROWS]
# Exit status 77 (skipped) where the accessibility bus cannot be had.
set -euo pipefail
aufruf=("$@")
pruefung=zugang_atspi.py
if [ "${1:-}" = --feld ]; then
    pruefung=zugang_feld_atspi.py
    shift
fi
programm=$1
shift
hier=$(cd "$(dirname "$0")" && pwd)

python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3 || true)
ueberspringen() { echo "SKIP: $1"; exit 77; }
command -v dbus-run-session >/dev/null || ueberspringen "no dbus-run-session (package dbus-daemon)"
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
    ueberspringen "no accessibility bus service (package at-spi2-core)"
[ -n "$python" ] && "$python" -c 'from gi.repository import Gio' 2>/dev/null ||
    ueberspringen "no GObject introspection for Python (packages python3-gi, gir1.2-glib-2.0)"
command -v Xvfb >/dev/null || ueberspringen "no Xvfb"
command -v xdotool >/dev/null && command -v xwininfo >/dev/null ||
    ueberspringen "no xdotool or xwininfo (packages xdotool, x11-utils)"

source "$hier/hilfen/warten.sh"
eigener_bus "${aufruf[@]}"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT
xvfb_starten "$arbeit" 1024x768
export QT_QPA_PLATFORM=xcb
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$programm" >"$arbeit/programm.log" 2>&1 &
pid=$!
status=0
timeout 200 "$python" -u "$hier/$pruefung" "$pid" "$@" || status=$?
kill "$pid" 2>/dev/null || true
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "--- the program's output"
    cat "$arbeit/programm.log"
fi
exit "$status"
