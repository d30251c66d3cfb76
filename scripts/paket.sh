#!/usr/bin/env bash
# Installs what is missing and builds the Debian package into build-paket/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}" dpkg-dev file

cmake --preset paket
cmake --build --preset paket --parallel
(cd build-paket && cpack -G DEB)
ls build-paket/*.deb
