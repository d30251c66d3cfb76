#!/usr/bin/env bash
# Smoke test with a real window: starts the program on an Xvfb display (xcb),
# waits until its window is shown, clicks "Ende" and answers "&Ja", and
# expects the program to end by itself with status 0.
#   xvfb_rauchtest.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail
programm=$1
bildschirmfoto=${2:-}
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
for _ in $(seq 100); do [ -s "$arbeit/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$arbeit/display")"
export QT_QPA_PLATFORM=xcb

"$programm" >"$arbeit/programm.log" 2>&1 &
pid=$!

# Xvfb has no window manager: wait for the window to be mapped, not activated.
fenster=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kornalis 2001$' | head -1)
echo "window $fenster shown"
sleep 0.5
[ -n "$bildschirmfoto" ] && import -window root "$bildschirmfoto" && echo "screenshot: $bildschirmfoto"

eval "$(xdotool getwindowgeometry --shell "$fenster")"
xdotool mousemove $((X + 85)) $((Y + 348)) click 1     # "Ende" at 41,333 89x30
# The umlaut as any bytes: xdotool's regex follows the locale, which may not be UTF-8.
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Best.+tigung$' | head -1)
echo "confirmation $dialog shown"
kill -0 "$pid"                                          # still running while asked
xdotool windowfocus --sync "$dialog" key Return         # "&Ja" is the default button

for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end after '&Ja'"; cat "$arbeit/programm.log"; exit 1
fi
status=0; wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the program ended with status $status"; cat "$arbeit/programm.log"; exit 1
fi
echo "ended with status 0"
