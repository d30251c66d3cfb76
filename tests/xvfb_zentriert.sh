#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The main window and its dialogs are centred on the screen by their frame,
# and appear in that place at once: on an Xvfb display of 1280x1024, with a
# window manager that frames windows (openbox, with a title bar) or with none.
# Checks the main window, the error dialog (empty limit) and the
# confirmation ("Ende"), each frame's centre within a pixel of the screen's,
# and that no frame moves once it is mapped.
#   xvfb_zentriert.sh PROGRAM [openbox]
# Exit status 77 (skipped) when Xvfb, xdotool, x11-utils or openbox is missing.
set -euo pipefail
programm=$1
fensterverwalter=${2:-}
source "$(dirname "$0")/hilfen/warten.sh"
braucht Xvfb xdotool xwininfo xev $fensterverwalter
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT

xvfb_starten "$arbeit" 1280x1024
export QT_QPA_PLATFORM=xcb

fehler() { echo "FAIL: $1"; cat "$arbeit/programm.log" 2>/dev/null || true; exit 1; }

# openbox's defaults: a title bar on every window.
[ -z "$fensterverwalter" ] || fensterverwalter_starten "$arbeit" "$fensterverwalter"
# Every top-level window's moves, from before the program starts: xev
# listens once it reports a property set on the root window after it started.
# Under load the display may refuse xev's connection: then it starts again.
xev_starten() { xev -root -event substructure -event property >"$arbeit/ereignisse" 2>&1 & xev=$!; }
xev_hoert() {
    kill -0 "$xev" 2>/dev/null || xev_starten
    xprop -root -f PRIMZAHL_HORCHT 8s -set PRIMZAHL_HORCHT 1 2>/dev/null
    grep -q PRIMZAHL_HORCHT "$arbeit/ereignisse"
}
xev_starten
warte_bis "$PRIMZAHL_FRIST" xev_hoert || { cat "$arbeit/ereignisse"; fehler "xev reported nothing"; }

"$programm" >"$arbeit/programm.log" 2>&1 &
pid=$!

# The window's frame: its ancestor just below the root window (itself
# without a window manager).
rahmen_von() {
    local fenster=$1 eltern
    while eltern=$(xwininfo -tree -id "$fenster" | grep '^ *Parent window id:') &&
          [[ $eltern != *"(the root window)"* ]]; do
        fenster=$(sed 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/' <<<"$eltern")
    done
    printf '0x%x\n' "$fenster"   # as xev writes it
}

# Waits for the window titled like REGEX; checks that its frame is centred
# and was mapped in its place.
pruefe_zentriert() {
    local name=$1 fenster rahmen x y b h
    fenster=$(fenster_suchen --onlyvisible --name "$2") ||
        fehler "no window '$name'"
    sleep 0.5
    rahmen=$(rahmen_von "$fenster")
    eval "$(xwininfo -id "$rahmen" | sed -n \
        -e 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/x=\1/p' \
        -e 's/^ *Absolute upper-left Y: *\(-*[0-9]*\)/y=\1/p' \
        -e 's/^ *Width: *\([0-9]*\)/b=\1/p' -e 's/^ *Height: *\([0-9]*\)/h=\1/p')"
    # Twice the centres, in whole numbers: the screen's is (1279, 2047).
    local dx=$((2 * x + b - 1279)) dy=$((2 * y + h - 1023))
    echo "$name: frame $rahmen ${b}x$h at $x,$y"
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
        fehler "$name: the frame's centre is off the screen's by ($((dx / 2)), $((dy / 2))) px"
    # Once mapped, the frame stays where it was mapped: no visible jump.
    # xev gives each event on a few lines; the first names its kind.
    awk -v w="$rahmen" -v ziel="($x,$y)" '
        /^[A-Z][A-Za-z]*Notify event/ { art = $1 }
        $0 !~ "window " w "," { next }
        art == "ConfigureNotify" && match($0, /\(-?[0-9]+,-?[0-9]+\)/) {
            ort = substr($0, RSTART, RLENGTH)
            if (gemappt != "" && ort != gemappt) { print "moved to " ort " after mapped at " gemappt; bewegt = 1 }
        }
        art == "MapNotify" && gemappt == "" { gemappt = ort }
        END { if (gemappt != ziel) { print "mapped at " gemappt ", not at " ziel; bewegt = 1 }; exit bewegt }
        ' "$arbeit/ereignisse" || fehler "$name: the frame was not mapped in its place"
    echo "$name: centred by its frame, mapped in place"
    dialog=$fenster
}

pruefe_zentriert "Kornalis 2001" '^Kornalis 2001$'
haupt=$dialog
eval "$(xdotool getwindowgeometry --shell "$haupt")"
[ "$WIDTH" -eq 635 ] && [ "$HEIGHT" -eq 387 ] || fehler "window is ${WIDTH}x$HEIGHT, not 635x387"
# The inner area's place, where the layout's coordinates start.
X=$(xwininfo -id "$haupt" | sed -n 's/^ *Absolute upper-left X: *//p')
Y=$(xwininfo -id "$haupt" | sed -n 's/^ *Absolute upper-left Y: *//p')

# An empty limit: the error dialog.
xdotool mousemove $((X + 119)) $((Y + 81)) click 1     # EditBis at 53,65 132x32
xdotool windowfocus --sync "$haupt" key ctrl+a BackSpace
xdotool mousemove $((X + 91)) $((Y + 174)) click 1     # ButtonPrim at 27,162 128x25
pruefe_zentriert "Fehler" '^Fehler$'
xdotool windowfocus --sync "$dialog" key Return

xdotool mousemove $((X + 85)) $((Y + 348)) click 1     # "Ende" at 41,333 89x30
pruefe_zentriert "Bestätigung" '^Best.+tigung$'
xdotool windowfocus --sync "$dialog" key Return         # "&Ja"

beendet() { ! kill -0 "$pid" 2>/dev/null; }
warte_bis "$PRIMZAHL_FRIST" beendet || fehler "the program did not end after '&Ja'"
status=0; wait "$pid" || status=$?
[ "$status" -eq 0 ] || fehler "the program ended with status $status"
echo "ended with status 0"
