#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real window under Xvfb with little room: starts the program under a
# limit, ticks "Primzahlen anzeigen", types LIMIT, clicks "suche Primzahlen"
# and then "Ende". The search either ends (the click on "Ende" is taken
# after it and asks "Bestätigung") or is refused with "Zu wenig
# Arbeitsspeicher." (answered with OK, then "Ende" again); either way the
# window must paint and answer again, and end with status 0 after "&Ja".
# A window that hangs shows neither dialog: the wait for them is bounded
# generously, as a loaded machine needs, and only a hang exceeds it.
#   xvfb_knapp.sh PROGRAM adressraum MB LIMIT ende|verweigert
#                 (prlimit --as: the address space capped at MB)
#   xvfb_knapp.sh PROGRAM faeden N LIMIT ende
#                 (prlimit --nproc=N as a user of its own: root only, else skipped, status 77)
#   xvfb_knapp.sh PROGRAM ohne - LIMIT ende   (no limit, to compare)
# With PRIMZAHL_OHNE_LISTE=1 the listing stays off.
set -euo pipefail
[ -n "${PRIMZAHL_XVFB:-}" ] || exec bash "$(dirname "$0")/unter_xvfb.sh" bash "$0" "$@"
source "$(dirname "$0")/xvfb_ende.sh"
programm=$1 art=$2 grenze=$3 zahl=$4 erwartet=$5
arbeit=$(mktemp -d)
chmod 755 "$arbeit"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT

case "$art" in
    adressraum) befehl=(prlimit --as=$((grenze << 20)) "$programm") ;;
    ohne) befehl=("$programm") ;;
    faeden)
        # RLIMIT_NPROC counts every thread of the user's: a user id that no
        # one else has, so that only this program counts. Root alone may take one.
        if [ "$(id -u)" -ne 0 ]; then
            echo "skipped: the thread cap needs root, to run the program as a user of its own"
            exit 77
        fi
        benutzer=$((3000000000 + $$))
        if ! setpriv --reuid="$benutzer" --regid="$benutzer" --clear-groups true 2>/dev/null; then
            echo "skipped: this root may not take another user id (a user namespace, or no CAP_SETUID)"
            exit 77
        fi
        export XDG_RUNTIME_DIR="$arbeit/laufzeit" HOME="$arbeit"
        mkdir -m 700 "$XDG_RUNTIME_DIR"
        # A copy that user can run, wherever the build lies (root's home is closed).
        cp "$programm" "$arbeit/primzahl"
        chown "$benutzer:$benutzer" "$arbeit" "$XDG_RUNTIME_DIR"
        befehl=(setpriv --reuid="$benutzer" --regid="$benutzer" --clear-groups
                prlimit --nproc="$grenze" "$arbeit/primzahl")
        ;;
    *) echo "unknown limit $art"; exit 2 ;;
esac

"${befehl[@]}" >"$arbeit/programm.log" 2>&1 &
pid=$!
fehler() { echo "$1"; cat "$arbeit/programm.log"; exit 1; }

fenster=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kornalis 2001$' | head -1) ||
    fehler "no window titled 'Kornalis 2001'"
echo "window $fenster shown"
eval "$(xdotool getwindowgeometry --shell "$fenster")"
fx=$X fy=$Y
# Under the thread cap, first past the 30 s after which Qt's pool lets an
# idle thread go (it keeps its thread for good: starting one again later
# may no longer be possible).
[ "$art" != faeden ] || sleep 35
# The field holds "20000" and has the focus: replace it; tick the listing; search; then "Ende".
xdotool mousemove $((fx + 100)) $((fy + 80)) click 1
xdotool key --window "$fenster" End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --window "$fenster" "$zahl"
[ -n "${PRIMZAHL_OHNE_LISTE:-}" ] ||
    xdotool mousemove $((fx + 30)) $((fy + 137)) click 1  # "Primzahlen anzeigen" at 20,130
xdotool mousemove $((fx + 91)) $((fy + 174)) click 1      # "suche Primzahlen" at 27,162
xdotool mousemove $((fx + 85)) $((fy + 348)) click 1      # "Ende" at 41,333

# Whichever dialog comes first; a search for 999999999 takes seconds, so
# 300 s leave a loaded machine room many times over.
warten() {  # REGEX: the id of a shown window so named, within the bound
    local id
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.5
    done
    return 1
}
# The umlaut as any bytes: xdotool's regex follows the locale, which may not be UTF-8.
dialog=$(warten '^(Best.+tigung|primzahl)$') ||
    fehler "after the search the window shows no dialog: it hangs, or the program ended"
titel=$(xdotool getwindowname "$dialog")
# What the program holds now, for the record (the flags are resident).
awk '/^(VmSize|VmRSS):/ {printf "%s %d MB  ", $1, $2 / 1024} END {print ""}' "/proc/$pid/status" || true
if [ "$titel" = primzahl ]; then
    echo "refused: error report shown"
    [ "$erwartet" = verweigert ] || fehler "the search was refused under $art $grenze"
    xdotool windowfocus --sync "$dialog" key Return       # OK
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^primzahl$' >/dev/null 2>&1 || break
        sleep 0.2
    done
    xdotool mousemove $((fx + 85)) $((fy + 348)) click 1
    dialog=$(warten '^Best.+tigung$') || fehler "after the error report the window does not answer"
else
    echo "search ended"
    [ "$erwartet" = ende ] || fehler "the search went through under $art $grenze"
fi
echo "confirmation $dialog shown"
mit_ja_beenden "$dialog"
