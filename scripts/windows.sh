#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build: installs what is missing, builds Qt for Windows once
# (scripts/qt-windows.sh), cross-builds the program and its tests into
# build-windows/, runs the tests under Wine, builds the installer and the
# portable ZIP, then installs, runs and removes the installer's program under
# Wine (tests/windows/wine-pruefen.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_WINDOWS_QT[@]}" "${PAKETE_WINDOWS[@]}" >&2
ordner_zurueckholen >&2
beginn=$SECONDS

source scripts/qt-windows.sh
echo "Qt for Windows: $QT_WINDOWS"
# Its source, for the packages' licence folder and the archive beside them.
source scripts/qt-quelle.sh
source scripts/wine-umgebung.sh "$PWD/build-windows/wine" unverwaltet
# One Wine server with its helpers for the build's test discovery and the
# tests, their output in the log (scripts/wine-umgebung.sh says why); ended
# after the tests, or when anything before fails.
trap wine_dienste_beenden EXIT
# A test that must run under a server of its own starts this one again after it.
export PRIMZAHL_WINE_DIENSTE=$PWD/build-windows/wine-dienste.log
wine_dienste_starten "$PRIMZAHL_WINE_DIENSTE"

# The preset "windows" takes the Windows Qt and the host's library folder from here.
export QT_WINDOWS
PRIMZAHL_MULTIARCH=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
export PRIMZAHL_MULTIARCH
# CMake keeps the Qt it found first: a build folder made with another Qt
# (other options, so another prefix) is configured afresh.
frisch=()
if [ -f build-windows/CMakeCache.txt ] &&
   ! grep -qxF "Qt6_DIR:PATH=$QT_WINDOWS/lib/cmake/Qt6" build-windows/CMakeCache.txt; then
    frisch=(--fresh)
fi
cmake --preset windows "${frisch[@]}"
cmake --build --preset windows
# Most tests run offscreen; the fonts' test needs a display for the windows
# platform plugin. As many at once as scripts/test.sh runs (scripts/pakete.sh).
bash tests/unter_xvfb.sh ctest --preset windows --parallel "${CTEST_PARALLEL_LEVEL:-$(testauftraege)}"
wine_dienste_beenden
trap - EXIT

(cd build-windows && cpack -G "NSIS;ZIP")
# The corresponding source of the Qt DLLs, to publish with the packages: the
# Debian source package with the script and toolchain file that built it.
quellarchiv="build-windows/$(basename "$QT_QUELLE").tar"
tar -cf "$quellarchiv" --owner=0 --group=0 --transform "s|^|$(basename "$QT_QUELLE")/|" \
    -C "$QT_QUELLE" $(cd "$QT_QUELLE" && ls qt6-base_*) \
    -C "$PWD/scripts" qt-windows.sh -C "$PWD/cmake" mingw-w64-x86_64.cmake
ls -l build-windows/primzahlensieb-*-win64.exe build-windows/primzahlensieb-*-win64.zip "$quellarchiv"

bash tests/windows/wine-pruefen.sh build-windows
echo "Windows build, tests and packages done in $((SECONDS - beginn)) s"
