#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The main window under Wine as a window manager (openbox, on an Xvfb display
# of its own) meets it: the frame test (PROGRAM, tests/windows/
# test_fensterrahmen.cpp) once more with Wine handing its windows to the
# window manager, then, while the window is shown, what the window manager
# offers: no resizing and no maximising, the size fixed at 635 x 387.
#   mit_fensterverwalter.sh PROGRAM
# Exit status 77 (skipped) when Xvfb, openbox, xdotool or xprop is missing.
set -euo pipefail
programm=$1
for werkzeug in Xvfb openbox xdotool xprop; do
    command -v "$werkzeug" >/dev/null ||
        { echo "SKIP: $werkzeug is not installed"; exit 77; }
done
arbeit=$(mktemp -d)
name=$(basename "$programm")
schluessel="HKCU\\Software\\Wine\\AppDefaults\\$name\\X11 Driver"
aufraeumen() {
    kill $(jobs -p) 2>/dev/null || true
    wine reg delete "HKCU\\Software\\Wine\\AppDefaults\\$name" /f >/dev/null 2>&1 || true
    rm -rf "$arbeit"
}
trap aufraeumen EXIT
fehler() { echo "FAIL: $1"; cat "$arbeit/programm.log" 2>/dev/null || true; exit 1; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
for _ in $(seq 100); do [ -s "$arbeit/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$arbeit/display")"
XDG_CONFIG_HOME="$arbeit" openbox >"$arbeit/wm.log" 2>&1 &
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
# The build's prefix draws its own frames; this program's windows go to the
# window manager (seen at once: the server holds the registry).
wine reg add "$schluessel" /v Managed /d Y /f >/dev/null 2>&1
export WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1

wine "$programm" FixedFrame SystemMenu || fehler "the frame test failed under a window manager"

marke="$arbeit/gesehen"
PRIMZAHL_FENSTERVERWALTER="Z:${marke//\//\\}" wine "$programm" ShownToTheWindowManager \
    >"$arbeit/programm.log" 2>&1 &
pid=$!
fenster=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kornalis 2001$' | head -1) ||
    fehler "no window 'Kornalis 2001'"
sleep 1
hinweise=$(xprop -id "$fenster" WM_NORMAL_HINTS)
aktionen=$(xprop -id "$fenster" _NET_WM_ALLOWED_ACTIONS)
touch "$marke"
status=0; wait "$pid" || status=$?
echo "$hinweise"
echo "$aktionen"
[ "$status" -eq 0 ] || fehler "the test program ended with status $status"
grep -q 'minimum size: 635 by 387' <<<"$hinweise" && grep -q 'maximum size: 635 by 387' <<<"$hinweise" ||
    fehler "the window manager may resize the window"
! grep -qE '_NET_WM_ACTION_RESIZE|_NET_WM_ACTION_MAXIMIZE' <<<"$aktionen" ||
    fehler "the window manager offers resizing or maximising"
grep -q '_NET_WM_ACTION_MINIMIZE' <<<"$aktionen" || fehler "the window manager offers no minimising"
echo "under a window manager: fixed at 635 x 387, minimise only"
