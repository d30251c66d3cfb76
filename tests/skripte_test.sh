#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a newcomer meets first in the scripts: without a display start.sh says
# the program needs a graphical session, before it installs or builds
# anything; installing as a user without sudo says what to do.
set -uo pipefail
cd "$(dirname "$0")/.."
fehler() { echo "$1"; echo "$2"; exit 1; }

ausgabe=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash scripts/start.sh 2>&1)
status=$?
[ "$status" -ne 0 ] || fehler "start.sh without a display ended with status 0" "$ausgabe"
grep -q "needs a graphical session" <<<"$ausgabe" || fehler "start.sh: no plain message" "$ausgabe"
grep -q -e "Installing" -e "-- Configuring" -e "ninja" <<<"$ausgabe" &&
    fehler "start.sh installed or built before saying so" "$ausgabe"
echo "start.sh without a display: status $status, says so"

# A user (not root) on a system without sudo: only the tools the check uses.
werkzeuge=$(mktemp -d)
trap 'rm -rf "$werkzeuge"' EXIT
for werkzeug in dpkg-query grep; do ln -s "$(command -v "$werkzeug")" "$werkzeuge/"; done
ausgabe=$(PATH="$werkzeuge" "$BASH" -c 'id() { echo 1000; }
    source scripts/pakete.sh
    installiere_fehlende primzahlensieb-kein-solches-paket
    echo "went on"' 2>&1)
status=$?
[ "$status" -ne 0 ] || fehler "installing without root or sudo ended with status 0" "$ausgabe"
grep -q "run as root, or install sudo" <<<"$ausgabe" || fehler "pakete.sh: no plain message" "$ausgabe"
grep -q "went on" <<<"$ausgabe" && fehler "the script went on after the message" "$ausgabe"
echo "installing without root or sudo: status $status, says what to do"
