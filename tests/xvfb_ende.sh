# SPDX-License-Identifier: MIT
# Sourced by the tests of the real window under Xvfb: answers the shown
# confirmation DIALOG with "&Ja" (its default button) and expects the program
# ($pid) to end by itself with status 0 within a bound a loaded machine
# meets; `fehler MESSAGE` reports a failure.
mit_ja_beenden() {
    xdotool windowfocus --sync "$1" key Return
    ende_erwarten "after '&Ja'"
}

# ende_erwarten WHEN: the program ($pid) ends by itself with status 0 within
# that bound; WHEN says after what, in the messages.
ende_erwarten() {
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fehler "the program did not end $1"
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fehler "the program ended with status $status $1"
    echo "ended with status 0 $1"
}
