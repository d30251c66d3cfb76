#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

# A window needs a graphical session that answers; say so before installing or building.
source scripts/anzeige.sh
anzeige_pruefen

source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}"
ordner_zurueckholen

# build/ with the flags of the tests' build (preset "release"), so that the
# program and the tests do not rebuild each other.
cmake --preset programm
cmake --build --preset programm
exec ./build/window/primzahl "$@"
