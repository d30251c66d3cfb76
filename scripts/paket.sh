#!/usr/bin/env bash
# Installs what is missing and builds the Debian package into build-paket/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}" dpkg-dev file

cmake -S . -B build-paket -G Ninja -DCMAKE_BUILD_TYPE=Release -DPRIMZAHL_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build-paket --parallel
(cd build-paket && cpack -G DEB)
ls build-paket/*.deb
