#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Smoke test with a real window: starts the program on an Xvfb display (xcb),
# with the given arguments, which it must ignore; waits until its window is
# shown with its caption, size and place (and, given a pixel reader, its
# colours), clicks "Ende" and answers "&Ja", and expects the program to end by
# itself with status 0.
#   [BILDPUNKT=READER] [BILDSCHIRMFOTO=FILE.png] xvfb_rauchtest.sh PROGRAM [ARGUMENT...]
# READER X Y prints the colour of a screen pixel as #rrggbb.
set -euo pipefail
# On a display of its own: runs itself again under tests/unter_xvfb.sh.
[ -n "${PRIMZAHL_XVFB:-}" ] || exec bash "$(dirname "$0")/unter_xvfb.sh" bash "$0" "$@"
source "$(dirname "$0")/xvfb_ende.sh"
programm=$1
shift
bildpunkt=${BILDPUNKT:-}
bildschirmfoto=${BILDSCHIRMFOTO:-}
source "$(dirname "$0")/hilfen/warten.sh"
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT

"$programm" "$@" >"$arbeit/programm.log" 2>&1 &
pid=$!

fehler() { echo "$1"; cat "$arbeit/programm.log"; exit 1; }

# Xvfb has no window manager: wait for the window to be mapped, not activated.
fenster=$(fenster_suchen --onlyvisible --name '^Kornalis 2001$') ||
    fehler "no window titled 'Kornalis 2001'"
echo "window $fenster shown"

eval "$(xdotool getwindowgeometry --shell "$fenster")"
[ "$WIDTH" -eq 635 ] && [ "$HEIGHT" -eq 387 ] || fehler "window is ${WIDTH}x$HEIGHT, not 635x387"
# Centred on the 1024x768 screen (no frame without a window manager).
[ $((X - 194)) -ge -1 ] && [ $((X - 194)) -le 1 ] && [ $((Y - 190)) -ge -1 ] && [ $((Y - 190)) -le 1 ] ||
    fehler "window at $X,$Y, not centred"
if [ -n "$bildpunkt" ]; then
    # Mapped is not yet painted: the background once it is.
    gruen() { farbe=$("$bildpunkt" $((X + 2)) $((Y + 2))) && [ "$farbe" = "#008000" ]; }
    warte_bis "$PRIMZAHL_FRIST" gruen || fehler "the window's background is $farbe, not green"
    echo "colours as laid out"
fi
if [ -n "$bildschirmfoto" ]; then
    import -window root "$bildschirmfoto"
    echo "screenshot: $bildschirmfoto"
fi

xdotool mousemove $((X + 85)) $((Y + 348)) click 1     # "Ende" at 41,333 89x30
# The umlaut as any bytes: xdotool's regex follows the locale, which may not be UTF-8.
dialog=$(fenster_suchen --onlyvisible --name '^Best.+tigung$') ||
    fehler "no confirmation after a click on 'Ende'"
echo "confirmation $dialog shown"
kill -0 "$pid"                                          # still running while asked
mit_ja_beenden "$dialog"
