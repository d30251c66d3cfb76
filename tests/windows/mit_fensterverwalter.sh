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
source "$(dirname "$0")/../hilfen/warten.sh"
braucht Xvfb openbox xdotool xprop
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

xvfb_starten "$arbeit" 1280x1024
fensterverwalter_starten "$arbeit" openbox
# The build's prefix draws its own frames; this program's windows go to the
# window manager (seen at once: the server holds the registry).
wine reg add "$schluessel" /v Managed /d Y /f >/dev/null 2>&1
export WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1

bash "$(dirname "$0")/unter_wine.sh" "$programm" FixedFrame SystemMenu || fehler "the frame test failed under a window manager"

marke="$arbeit/gesehen"
PRIMZAHL_FENSTERVERWALTER="Z:${marke//\//\\}" wine "$programm" ShownToTheWindowManager \
    >"$arbeit/programm.log" 2>&1 &
pid=$!
# Wine's start under load: twice the bound.
fenster=$(PRIMZAHL_FRIST=$((2 * PRIMZAHL_FRIST)) fenster_suchen --onlyvisible --name '^Kornalis 2001$') ||
    fehler "no window 'Kornalis 2001'"
# The window manager settles its actions after it has read the size hints;
# where the hints allow resizing, this waits the whole bound and then fails.
festgelegt() {
    hinweise=$(xprop -id "$fenster" WM_NORMAL_HINTS) aktionen=$(xprop -id "$fenster" _NET_WM_ALLOWED_ACTIONS)
    grep -q 'maximum size' <<<"$hinweise" && grep -q '_NET_WM_ACTION_MINIMIZE' <<<"$aktionen" &&
        ! grep -qE '_NET_WM_ACTION_RESIZE|_NET_WM_ACTION_MAXIMIZE' <<<"$aktionen"
}
warte_bis "$PRIMZAHL_FRIST" festgelegt || true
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
