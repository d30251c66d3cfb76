#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drops onto the limit field of the real window, on an Xvfb display (xcb,
# XDND): digits, a file's URL and both, dragged from another program with the
# pointer (xdotool), are refused, and the field still holds "20000". Skips
# (77) when a drag does not even reach the drag source's own field here.
#   xvfb_ziehen.sh PROGRAM ZIEHQUELLE
set -euo pipefail
[ -n "${PRIMZAHL_XVFB:-}" ] || exec bash "$(dirname "$0")/unter_xvfb.sh" bash "$0" "$@"
programm=$1 quelle=$2
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT
fehler() { echo "FAIL: $*"; exit 1; }

"$programm" >"$arbeit/programm.log" 2>&1 &
fenster=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kornalis 2001$' | head -1) ||
    fehler "no window titled 'Kornalis 2001'"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$fenster")"
# EditBis at 53,65 132x32: its middle.
feld_x=$((X + 119)) feld_y=$((Y + 81))

# ziehe ART X Y: drags ART from a new drag source to X,Y with the button held,
# in small steps; leaves what the source printed in $arbeit/quelle.log.
ziehe() {
    "$quelle" "$1" >"$arbeit/quelle.log" 2>&1 &
    local pid=$! q
    q=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ziehquelle$' | head -1) ||
        fehler "no drag source"
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$q" | sed 's/^/Q_/')"
    local von_x=$((Q_X + 75)) von_y=$((Q_Y + 50)) i
    xdotool mousemove "$von_x" "$von_y" mousedown 1
    sleep 0.3
    for i in $(seq 1 20); do
        xdotool mousemove $((von_x + ($2 - von_x) * i / 20)) $((von_y + ($3 - von_y) * i / 20))
        sleep 0.05
    done
    sleep 0.5
    xdotool mousemove $(($2 + 1)) "$3"
    sleep 0.5
    xdotool mouseup 1
    for _ in $(seq 100); do grep -q '^Ablage' "$arbeit/quelle.log" && break; sleep 0.1; done
    sleep 0.3
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Dragging works here at all: into the source's own field, which takes drops.
"$quelle" ziffern >/dev/null 2>&1 &
probe=$!
q=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ziehquelle$' | head -1) || fehler "no drag source"
eval "$(xdotool getwindowgeometry --shell "$q" | sed 's/^/Q_/')"
kill "$probe"; wait "$probe" 2>/dev/null || true
ziehe ziffern $((Q_X + 225)) $((Q_Y + 50))
if ! grep -q '^Kontrolle: 4711$' "$arbeit/quelle.log"; then
    echo "SKIP: a drag does not reach a field that takes drops on this display: $(cat "$arbeit/quelle.log")"
    exit 77
fi
echo "a drag into the drag source's own field: $(grep '^Ablage' "$arbeit/quelle.log")"

for art in ziffern datei beides; do
    ziehe "$art" "$feld_x" "$feld_y"
    grep -q '^Ablage 0$' "$arbeit/quelle.log" ||
        fehler "$art dropped on the field: $(tr '\n' ' ' <"$arbeit/quelle.log")"
    echo "$art: refused"
done

# The field's text, through the clipboard.
xdotool mousemove "$feld_x" "$feld_y" click 1
sleep 0.3
xdotool key ctrl+a ctrl+c
text=
for _ in $(seq 50); do
    text=$(timeout 20 "$quelle" ablage 2>/dev/null) && [ -n "$text" ] && break
    sleep 0.2
done
[ "$text" = 20000 ] || fehler "the field holds '$text', not 20000"
echo "the field still holds 20000"
