#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program in a desktop session: a session manager of the tests'
# (sitzungsverwalter) and the real window on an Xvfb display.
#   xvfb_sitzung.sh PROGRAM SITZUNGSVERWALTER
#     A checkpoint asks nothing and the program goes on; at a log-out the
#     question comes, "&Nein" cancels the log-out and "&Ja" lets it go on,
#     the program ending only at the manager's Die, with status 0.
#   xvfb_sitzung.sh PROGRAM SITZUNGSVERWALTER weg|absturz
#     The manager goes away abruptly (weg), or ends while the program answers
#     a save request (absturz): the program goes on, its window answers, and
#     it ends as ever ("Ende", "&Ja") with status 0.
# Exit status 77 (skipped) when Xvfb, xdotool or x11-utils is missing.
set -euo pipefail
programm=$1
verwalter=$2
fall=${3:-}
source "$(dirname "$0")/hilfen/warten.sh"
source "$(dirname "$0")/xvfb_ende.sh"
braucht Xvfb xdotool xwininfo
arbeit=$(mktemp -d)
trap 'exec 4>&- || true; kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT

xvfb_starten "$arbeit" 1280x1024
export QT_QPA_PLATFORM=xcb
# No cookies of the user's: the manager accepts its local clients without.
export ICEAUTHORITY="$arbeit/iceauthority"

fehler() {
    echo "FAIL: $1"
    echo "--- session manager:"; cat "$arbeit/ereignisse" "$arbeit/verwalter.log" 2>/dev/null || true
    echo "--- program:"; cat "$arbeit/programm.log" 2>/dev/null || true
    exit 1
}

# The manager reads its commands from a pipe the test holds open.
mkfifo "$arbeit/befehle"
"$verwalter" "$arbeit/adresse" <"$arbeit/befehle" >"$arbeit/ereignisse" 2>"$arbeit/verwalter.log" &
verwalter_pid=$!
exec 4>"$arbeit/befehle"
for _ in $(seq 300); do [ -s "$arbeit/adresse" ] && break; sleep 0.1; done
[ -s "$arbeit/adresse" ] || fehler "the session manager did not start"

SESSION_MANAGER=$(cat "$arbeit/adresse") "$programm" >"$arbeit/programm.log" 2>&1 &
pid=$!

# Waits (30 s at most) for the manager to report EVENT (a whole line) since
# the last command.
marke=0
befehl() { marke=$(wc -l <"$arbeit/ereignisse"); echo "$1" >&4; }
warte_auf() {
    for _ in $(seq 300); do
        tail -n "+$((marke + 1))" "$arbeit/ereignisse" | grep -qx -- "$1" && return 0
        kill -0 "$pid" 2>/dev/null || fehler "the program ended while waiting for '$1'"
        sleep 0.1
    done
    fehler "no '$1' from the program"
}
gemeldet() { tail -n "+$((marke + 1))" "$arbeit/ereignisse" | grep -qx -- "$1"; }
# One request to interact and one answer since the last command: the answer
# carries the cancel, as XSMP has it.
einmal_gefragt() {
    [ "$(tail -n "+$((marke + 1))" "$arbeit/ereignisse" | grep -c '^interact-')" -eq 2 ] ||
        fehler "not one request to interact and one answer $1"
}
laeuft() {
    kill -0 "$pid" 2>/dev/null && [ "$(awk '{ print $3 }' "/proc/$pid/stat")" != Z ] ||
        fehler "the program ended $1"
}
sichtbar() {
    xwininfo -id "$haupt" | grep -q 'Map State: IsViewable' || fehler "the window is gone $1"
}
frage() { xdotool search --onlyvisible --name '^Best.+tigung$' | head -1; }
warte_auf_frage() {
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Best.+tigung$' | head -1) ||
        fehler "no question 'Willst du wirklich beenden?' $1"
}

warte_auf registered
haupt=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kornalis 2001$' | head -1) ||
    fehler "no main window"
echo "the program registered with the session manager"

if [ -n "$fall" ]; then
    # A listing first, which must not be lost.
    X=$(xwininfo -id "$haupt" | sed -n 's/^ *Absolute upper-left X: *//p')
    Y=$(xwininfo -id "$haupt" | sed -n 's/^ *Absolute upper-left Y: *//p')
    xdotool mousemove $((X + 91)) $((Y + 174)) click 1     # ButtonPrim at 27,162 128x25
    if [ "$fall" = weg ]; then
        befehl drop
        # The manager sees the program's side close: it has dropped the connection (or ended).
        warte_auf gone
    else
        befehl crash
        wait "$verwalter_pid" || true
        # The answer to the save request can only find the manager gone; the
        # program's end, if it came, shows below at the latest.
    fi
    laeuft "when the session manager went away"
    sichtbar "after the session manager went away"
    ! grep -q 'ICE default IO error handler' "$arbeit/programm.log" ||
        fehler "libICE's default handler ran"
    echo "goes on without the session manager"
    xdotool mousemove $((X + 85)) $((Y + 348)) click 1     # "Ende" at 41,333 89x30
    warte_auf_frage "after 'Ende'"
    xdotool windowfocus --sync "$dialog" key Return         # "&Ja"
    ende_erwarten "after 'Ende' and '&Ja'"
    exit 0
fi

# A checkpoint ("save session"): no question, no interaction, the program goes on.
befehl checkpoint
warte_auf "save-done success=1"
! gemeldet interact-request || fehler "the program asked to interact at a checkpoint"
[ -z "$(frage)" ] || fehler "a checkpoint asked 'Willst du wirklich beenden?'"
laeuft "at a checkpoint"
sichtbar "after a checkpoint"
echo "checkpoint: nothing asked, the program goes on"

# A log-out, "&Nein": the log-out is cancelled, the program goes on.
befehl logout
warte_auf interact-request
warte_auf_frage "at the log-out"
xdotool windowfocus --sync "$dialog" key alt+n          # "&Nein"
warte_auf "interact-done cancel=1"
warte_auf "save-done success=0"
einmal_gefragt "at the log-out"
befehl cancelled
laeuft "after '&Nein' at the log-out"
sichtbar "after '&Nein' at the log-out"
echo "log-out, '&Nein': cancelled, the program goes on"

# A log-out, "&Ja": the log-out goes on; the program ends at Die, not before.
befehl logout
warte_auf interact-request
warte_auf_frage "at the second log-out"
xdotool windowfocus --sync "$dialog" key Return         # "&Ja"
warte_auf "interact-done cancel=0"
warte_auf "save-done success=1"
einmal_gefragt "at the second log-out"
laeuft "inside the question, before Die"
sichtbar "inside the question, before Die"
[ -z "$(frage)" ] || fehler "the question stayed after '&Ja'"
echo "log-out, '&Ja': the log-out goes on, the program waits for Die"
befehl die
ende_erwarten "at Die"
