# SPDX-License-Identifier: MIT
# Waiting in the shell tests, sourced: for a condition, never for a fixed
# time, with a bound that a loaded machine with 2 cores meets. A helper that
# starts slowly (Xvfb, the window manager, Wine) is no failure of the program.

# The bound for anything to start or to show, in seconds.
PRIMZAHL_FRIST=${PRIMZAHL_FRIST:-60}

# braucht TOOL...: ends the test as skipped (status 77) where one is missing.
braucht() {
    local werkzeug
    for werkzeug in "$@"; do
        command -v "$werkzeug" >/dev/null ||
            { echo "SKIP: $werkzeug is not installed (scripts/pakete.sh PAKETE_TESTS)"; exit 77; }
    done
}

# warte_bis SECONDS COMMAND [ARGUMENT...]: runs COMMAND until it succeeds;
# status 1 once SECONDS have passed without.
warte_bis() {
    local frist=$(($(date +%s) + $1))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$frist" ] || return 1
        sleep 0.1
    done
}

# fenster_suchen ARGUMENT...: the first window `xdotool search ARGUMENT...`
# finds, printed once there is one; status 1 after the bound. Searched again
# and again rather than with --sync: a search fails outright (BadWindow) when
# another window goes away while it looks, as a closed dialog or a program
# just ended does.
fenster_suchen() {
    local frist=$(($(date +%s) + PRIMZAHL_FRIST)) gefunden prozess="" a vorige=""
    # A window of a process (--pid N) is waited for only while that process
    # runs: one that has ended (a display that refused it, say) shows none.
    for a; do [ "$vorige" != --pid ] || prozess=$a; vorige=$a; done
    while :; do
        gefunden=$(xdotool search "$@" 2>/dev/null | head -1 || true)
        [ -z "$gefunden" ] || { echo "$gefunden"; return 0; }
        [ "$(date +%s)" -lt "$frist" ] || return 1
        [ -z "$prozess" ] || kill -0 "$prozess" 2>/dev/null || return 1
        sleep 0.1
    done
}

# xvfb_starten WORKFOLDER WIDTHxHEIGHT: an Xvfb display of its own (it picks a
# free number itself), exported as DISPLAY once it takes connections; ends the
# test with status 1 where it does not start.
xvfb_starten() {
    local arbeit=$1
    # -noreset: a server resets when its last client goes, and under load a
    # program started meanwhile was refused ("could not connect to display").
    Xvfb -displayfd 3 -noreset -screen 0 "$2x24" -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
    local xvfb=$!
    # -displayfd: the number is written once the server listens.
    _xvfb_da() { [ -s "$arbeit/display" ] || ! kill -0 "$xvfb" 2>/dev/null; }
    warte_bis "$PRIMZAHL_FRIST" _xvfb_da
    [ -s "$arbeit/display" ] || { echo "Xvfb did not start"; cat "$arbeit/xvfb.log"; exit 1; }
    DISPLAY=":$(cat "$arbeit/display")"
    export DISPLAY
    # Listening is not yet answering: the first client waits until a client
    # of ours has been served.
    if command -v xdpyinfo >/dev/null; then
        _xvfb_antwortet() { xdpyinfo >/dev/null 2>&1 || ! kill -0 "$xvfb" 2>/dev/null; }
        warte_bis "$PRIMZAHL_FRIST" _xvfb_antwortet
        xdpyinfo >/dev/null 2>&1 || { echo "Xvfb does not answer"; cat "$arbeit/xvfb.log"; exit 1; }
    fi
}

# fensterverwalter_starten WORKFOLDER PROGRAM: a window manager on DISPLAY,
# with an empty configuration folder (its defaults); returns once it manages
# the screen: it names its check window on the root window
# (_NET_SUPPORTING_WM_CHECK) after it has taken the screen over (selection
# WM_S0). Ends the test with status 1 where it ends or does not get there.
fensterverwalter_starten() {
    local arbeit=$1 verwalter=$2
    XDG_CONFIG_HOME="$arbeit" "$verwalter" >"$arbeit/wm.log" 2>&1 &
    local pid=$!
    _verwaltet() {
        ! kill -0 "$pid" 2>/dev/null ||
            { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    }
    warte_bis "$PRIMZAHL_FRIST" _verwaltet
    if ! kill -0 "$pid" 2>/dev/null || ! xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; then
        echo "FAIL: $verwalter did not start within $PRIMZAHL_FRIST s"
        cat "$arbeit/wm.log"
        exit 1
    fi
}

# eigener_bus ARGUMENT...: runs the calling script again, with its arguments,
# under a session bus of its own, so that the accessibility bus starts with it
# and ends with it, and with a runtime folder of its own, where the
# accessibility bus puts its socket, so that runs at the same time do not
# meet there; once there, sets arbeit to the work folder that goes with it.
eigener_bus() {
    if [ -z "${PRIMZAHL_EIGENER_BUS:-}" ]; then
        arbeit=$(mktemp -d)
        mkdir -m 700 "$arbeit/laufzeit"
        PRIMZAHL_EIGENER_BUS=$arbeit XDG_RUNTIME_DIR=$arbeit/laufzeit \
            exec dbus-run-session -- bash "$0" "$@"
    fi
    arbeit=$PRIMZAHL_EIGENER_BUS
}
