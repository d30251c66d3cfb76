#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a newcomer meets first in the scripts: without a display start.sh says
# the program needs a graphical session, before it installs or builds
# anything; installing as a user without sudo says what to do.
set -uo pipefail
cd "$(dirname "$0")/.."
fehler() { echo "$1"; echo "$2"; exit 1; }

# start.sh with stand-ins for installing and building: one that went on
# after its checks would not build for real.
attrappen=$(mktemp -d)
trap 'rm -rf "$attrappen"' EXIT
printf '#!/bin/sh\necho "install ok installed"\n' >"$attrappen/dpkg-query"
for werkzeug in cmake apt-get sudo; do
    printf '#!/bin/sh\necho "-- Configuring (%s, a stand-in)"\nexit 3\n' "$werkzeug" >"$attrappen/$werkzeug"
done
chmod +x "$attrappen"/*

ausgabe=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$attrappen:$PATH" \
         bash scripts/start.sh 2>&1)
status=$?
[ "$status" -ne 0 ] || fehler "start.sh without a display ended with status 0" "$ausgabe"
grep -q "needs a graphical session" <<<"$ausgabe" || fehler "start.sh: no plain message" "$ausgabe"
grep -q -e "Installing" -e "-- Configuring" -e "ninja" <<<"$ausgabe" &&
    fehler "start.sh installed or built before saying so" "$ausgabe"
echo "start.sh without a display: status $status, says so"

# A user (not root) on a system without sudo: only the tools the check uses.
werkzeuge=$(mktemp -d)
trap 'rm -rf "$werkzeuge" "$attrappen"' EXIT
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

# A build folder left to root by a run through sudo: the user's next run
# takes back that one (through sudo) and leaves the user's own alone.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    klon=$(mktemp -d) pakete=$PWD/scripts/pakete.sh
    trap 'rm -rf "$werkzeuge" "$attrappen" "$klon"' EXIT
    mkdir -p "$klon/build/tests" "$klon/build-clang" "$klon/werkzeuge"
    touch "$klon/build/tests/CMakeCache.txt"
    chown -R 65534:65534 "$klon/build-clang"
    printf '#!/bin/sh\necho "$*" >>"%s/sudo.log"\n' "$klon" >"$klon/werkzeuge/sudo"
    chmod 755 "$klon/werkzeuge" "$klon/werkzeuge/sudo"
    chmod 777 "$klon"  # for the stand-in's log
    ausgabe=$(cd "$klon" && setpriv --reuid 65534 --regid 65534 --clear-groups \
              env PATH="$klon/werkzeuge:$PATH" "$BASH" -c \
              "source '$pakete'; ordner_zurueckholen" 2>&1)
    grep -qx "chown -R 65534:65534 build" "$klon/sudo.log" 2>/dev/null ||
        fehler "a build folder of root's was not taken back: $(cat "$klon/sudo.log" 2>&1)" "$ausgabe"
    grep -q "left to root" <<<"$ausgabe" || fehler "ordner_zurueckholen: no plain message" "$ausgabe"
    rm -f "$klon/sudo.log"
    chown -R 65534:65534 "$klon/build"
    (cd "$klon" && setpriv --reuid 65534 --regid 65534 --clear-groups \
        env PATH="$klon/werkzeuge:$PATH" "$BASH" -c "source '$pakete'; ordner_zurueckholen")
    [ ! -e "$klon/sudo.log" ] || fehler "sudo asked for folders that were the user's" "$(cat "$klon/sudo.log")"
    echo "a build folder of root's taken back, the user's own left alone"
else
    echo "SKIP: taking back root's build folders needs root and setpriv to play a user"
fi

# start.sh with a display that does not answer: says so before it installs or
# builds; the check itself (scripts/anzeige.sh) with xdpyinfo and, as on a
# fresh machine, with Perl alone, against an Xvfb display, a listening Wayland
# socket and neither.
anzeige_faelle() (
    frei=99
    while [ -e "/tmp/.X11-unix/X$frei" ] || [ -e "/tmp/.X$frei-lock" ]; do frei=$((frei + 1)); done
    ausgabe=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$frei" PATH="$attrappen:$PATH" \
              bash scripts/start.sh 2>&1)
    status=$?
    [ "$status" -eq 1 ] || fehler "start.sh with DISPLAY=:$frei ended with status $status" "$ausgabe"
    grep -q "no X11 or Wayland display answers" <<<"$ausgabe" || fehler "start.sh: no plain message" "$ausgabe"
    grep -q -e "Installing" -e "-- Configuring" -e "ninja" <<<"$ausgabe" &&
        fehler "start.sh installed or built before saying so" "$ausgabe"
    echo "start.sh with DISPLAY=:$frei: status $status, says so"

    command -v Xvfb >/dev/null && command -v perl >/dev/null ||
        { echo "SKIP: the display check's cases need Xvfb and perl"; return; }
    source tests/hilfen/warten.sh
    arbeit=$(mktemp -d)
    trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$arbeit"' EXIT
    nur_perl="$arbeit/werkzeuge"
    mkdir "$nur_perl" "$arbeit/laufzeit"
    ln -s "$(command -v perl)" "$nur_perl/"
    xvfb_starten "$arbeit" 320x200
    perl -MIO::Socket::UNIX -e 'my $s = IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 5) or die;
        while (my $c = $s->accept) {}' \
        "$arbeit/laufzeit/wayland-0" &
    da() { [ -S "$arbeit/laufzeit/wayland-0" ]; }
    warte_bis "$PRIMZAHL_FRIST" da || fehler "no Wayland stand-in" ""
    x=":$(cat "$arbeit/display")"
    # SETTINGS… | status anzeige_pruefen ends with
    faelle=(
        "DISPLAY=$x|0"
        "DISPLAY=unix$x.0|0"
        "DISPLAY=:$frei|1"
        "DISPLAY=localhost:$frei|1"
        "WAYLAND_DISPLAY=wayland-0|0"
        "WAYLAND_DISPLAY=$arbeit/laufzeit/wayland-0|0"
        "WAYLAND_DISPLAY=wayland-1|1"
        "DISPLAY=:$frei WAYLAND_DISPLAY=wayland-0|0"
        "QT_QPA_PLATFORM=wayland DISPLAY=$x|1"
        "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0|1"
        "QT_QPA_PLATFORM=offscreen|0"
    )
    for pfad in "$PATH" "$nur_perl"; do
        for fall in "${faelle[@]}"; do
            read -r -a einstellungen <<<"${fall%|*}"
            erwartet=${fall##*|}
            ausgabe=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$arbeit/laufzeit" \
                      "${einstellungen[@]}" PATH="$pfad" "$BASH" -c \
                      'source scripts/anzeige.sh; anzeige_pruefen; echo "went on"' 2>&1)
            status=$?
            [ "$status" -eq "$erwartet" ] ||
                fehler "anzeige_pruefen (PATH=$pfad) with ${einstellungen[*]}: status $status, not $erwartet" "$ausgabe"
            [ "$erwartet" -eq 0 ] || grep -q "display answers" <<<"$ausgabe" ||
                fehler "anzeige_pruefen with ${einstellungen[*]}: no plain message" "$ausgabe"
        done
    done
    echo "the display check: ${#faelle[@]} cases with xdpyinfo and with Perl alone"
)
anzeige_faelle || exit 1
