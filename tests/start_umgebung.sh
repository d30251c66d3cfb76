#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program started with Qt's own settings from the environment, on an
# Xvfb display of 1024x768: a scale that is no positive number is taken as 1
# (the window 635x387), one out of all proportion held to the bounds (half
# size, 500 %), and memory stays small; without a usable display or with an
# unknown platform plugin it says so in German on standard error and ends with
# status 1, not with Qt's abort.
#   start_umgebung.sh PROGRAM
# Exit status 77 (skipped) when Xvfb, xdotool or x11-utils is missing.
set -euo pipefail
programm=$1
source "$(dirname "$0")/hilfen/warten.sh"
braucht Xvfb xdotool xwininfo
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT
# A step that fails unexpectedly ends the test: say which, and what the program said.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND (status $?)"; sed "s/^/    /" "$arbeit/programm.log" 2>/dev/null' ERR
xvfb_starten "$arbeit" 1024x768
fehlschlaege=0
fehler() { echo "FAIL: $1"; sed 's/^/    /' "$arbeit/programm.log"; fehlschlaege=$((fehlschlaege + 1)); }

# The program as a user starts it, with only Qt's settings from the table.
# An address-space cap of 2 GB keeps a scale out of bounds from taking the machine.
starten() {
    (ulimit -v 2000000; exec env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
        QT_QPA_PLATFORM=xcb env "$@" "$programm") >"$arbeit/programm.log" 2>&1 &
    pid=$!
}

# SETTINGS… | WIDTHxHEIGHT of the window. 1 is 635x387, 5 is 3175x1935, 0.5 is 318x194.
massstaebe=(
    "QT_SCALE_FACTOR=1                             635x387"
    "QT_SCALE_FACTOR=0                             635x387"
    "QT_SCALE_FACTOR=-1                            635x387"
    "QT_SCALE_FACTOR=nan                           635x387"
    "QT_SCALE_FACTOR=abc                           635x387"
    "QT_SCALE_FACTOR=2                             1270x774"
    "QT_SCALE_FACTOR=1000                          3175x1935"
    "QT_SCALE_FACTOR=inf                           3175x1935"
    "QT_SCALE_FACTOR=0.001                         318x194"
    "QT_SCREEN_SCALE_FACTORS=0                     635x387"
    "QT_SCREEN_SCALE_FACTORS=200                   3175x1935"
    "QT_SCREEN_SCALE_FACTORS=;inf;x                3175x1935"
    "QT_SCALE_FACTOR=4 QT_SCREEN_SCALE_FACTORS=4   3175x1935"
    "QT_FONT_DPI=5000                              3175x1935"
    "QT_FONT_DPI=0x7fffffff                        3175x1935"
    "QT_FONT_DPI=-96                               635x387"
    "QT_SCALE_FACTOR_ROUNDING_POLICY=nonsense      635x387"
    "QT_SCALE_FACTOR_ROUNDING_POLICY=Ceil QT_SCALE_FACTOR=nan 635x387"
)
for fall in "${massstaebe[@]}"; do
    read -r -a teile <<<"$fall"
    groesse=${teile[-1]}
    unset 'teile[-1]'
    # Under load Xvfb now and then refuses a connection (the program then says
    # so and ends): that start counts for nothing, and the program starts again.
    for versuch in 1 2 3; do
        starten "${teile[@]}"
        fenster=$(fenster_suchen --onlyvisible --pid "$pid" --name '^Kornalis 2001$') && break
        ! kill -0 "$pid" 2>/dev/null && grep -q "could not connect to display" "$arbeit/programm.log" ||
            break
        echo "${teile[*]}: the display refused the program's connection; once more"
        wait "$pid" 2>/dev/null || true
    done
    if [ -z "$fenster" ]; then
        fehler "${teile[*]}: no window shown"
    else
        gezeigt=$(xwininfo -id "$fenster" |
                  sed -n -e 's/^ *Width: *//p' -e 's/^ *Height: *//p' | paste -sd x)
        rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
        echo "${teile[*]}: window $gezeigt, $((rss / 1024)) MB resident"
        [ "$gezeigt" = "$groesse" ] || fehler "${teile[*]}: the window is $gezeigt, not $groesse"
        # The window at 500 % takes about 60 MB; unbounded, 1000 took 4 GB.
        [ "$rss" -lt 300000 ] || fehler "${teile[*]}: $((rss / 1024)) MB resident"
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done

# SETTINGS… | a setting the message names. No display: a display number with no
# server behind it, and none at all.
frei=$(($(cat "$arbeit/display") + 1))
while [ -e "/tmp/.X11-unix/X$frei" ] || [ -e "/tmp/.X$frei-lock" ]; do frei=$((frei + 1)); done
ohne_anzeige=(
    "DISPLAY=:$frei|DISPLAY=:$frei"
    "-u DISPLAY -u WAYLAND_DISPLAY|weder DISPLAY noch WAYLAND_DISPLAY gesetzt"
    "QT_QPA_PLATFORM=nonsense|QT_QPA_PLATFORM=nonsense"
    "-u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland|QT_QPA_PLATFORM=wayland"
)
meldung="Primzahlensieb kann kein Fenster öffnen: keine Anzeige erreichbar"
for fall in "${ohne_anzeige[@]}"; do
    read -r -a einstellungen <<<"${fall%%|*}"
    starten "${einstellungen[@]}"
    status=0
    wait "$pid" || status=$?
    echo "${einstellungen[*]}: status $status, $(grep -c . "$arbeit/programm.log") lines on standard error"
    [ "$status" -eq 1 ] || fehler "${einstellungen[*]}: status $status, not 1"
    zeile=$(grep -F "$meldung (" "$arbeit/programm.log") &&
        [[ $zeile == *"(${fall#*|}"[,\)]* || $zeile == *", ${fall#*|}"[,\)]* ]] ||
        fehler "${einstellungen[*]}: no message '$meldung (…${fall#*|}…).'"
    ! grep -q "Reinstalling" "$arbeit/programm.log" || fehler "${einstellungen[*]}: Qt's advice to reinstall"
done

[ "$fehlschlaege" -eq 0 ] || { echo "$fehlschlaege failures"; exit 1; }
echo "every start as a desktop program's"
