#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows test program under Wine with the user's own decimal
# separator in the regional settings (sDecimal, as the control panel writes
# it), and takes it away afterwards, so that the locale's own comes back.
#   mit_dezimaltrenner.sh TRENNER PROGRAM [ARGUMENTS...]
# Under the server that scripts/windows.sh keeps for the whole run, Wine's
# regional settings stay those from before the value was set, and the program
# sees the locale's own separator; so this runs alone (RUN_SERIAL), under a
# server of its own, and the run's server is started again afterwards.
set -euo pipefail
trenner=$1; shift
wurzel=$(cd "$(dirname "$0")/../.." && pwd)
source "$wurzel/scripts/wine-umgebung.sh" "$WINEPREFIX"
schluessel='HKCU\Control Panel\International'
protokoll=$(mktemp)
ende() {
    wine reg delete "$schluessel" /v sDecimal /f >/dev/null 2>&1 || true
    wineserver --wait >/dev/null 2>&1 || true
    [ -z "${PRIMZAHL_WINE_DIENSTE:-}" ] || wine_dienste_starten "$PRIMZAHL_WINE_DIENSTE"
    rm -f "$protokoll"
}
wine_dienste_beenden
trap ende EXIT
# The server this starts, and its helpers, write to the log, not to the test's output.
wine reg add "$schluessel" /v sDecimal /d "$trenner" /f >"$protokoll" 2>&1
wineserver --wait
bash "$(dirname "$0")/unter_wine.sh" "$@"
