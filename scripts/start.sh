#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPRIMZAHL_TESTS=OFF
cmake --build build --parallel --target primzahl
exec ./build/window/primzahl "$@"
