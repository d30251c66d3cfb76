#!/usr/bin/env bash
# The Windows build: installs what is missing, builds Qt for Windows once
# (scripts/qt-windows.sh), cross-builds the program and its tests into
# build-windows/, runs the tests under Wine, builds the installer and the
# portable ZIP, then installs, runs and removes the installer's program under
# Wine (tests/windows/wine-pruefen.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_WINDOWS_QT[@]}" "${PAKETE_WINDOWS[@]}" >&2
beginn=$SECONDS

source scripts/qt-windows.sh
echo "Qt for Windows: $QT_WINDOWS"
# Its source, for the packages' licence folder and the archive beside them.
source scripts/qt-quelle.sh
source scripts/wine-umgebung.sh "$PWD/build-windows/wine" unverwaltet

optionen=(-DCMAKE_BUILD_TYPE=Release -DPRIMZAHL_TESTS=ON
          -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
          -DCMAKE_FIND_ROOT_PATH="$QT_WINDOWS"
          -DCMAKE_PREFIX_PATH="$QT_WINDOWS"
          -DQT_HOST_PATH=/usr
          -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
          -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)"
          # The host's rcc would compress with zstd, which the Windows Qt goes without.
          -DCMAKE_AUTORCC_OPTIONS=--no-zstd
          # Qt's German translation is the same file for every platform: the host's.
          -DPRIMZAHL_QTBASE_DE=/usr/share/qt6/translations/qtbase_de.qm)
# Warnings are errors in CI.
[ -n "${CI:-}" ] && optionen+=(-DPRIMZAHL_WERROR=ON)

cmake -S . -B build-windows -G Ninja "${optionen[@]}"
cmake --build build-windows --parallel
# Most tests run offscreen; the fonts' test needs a display for the windows platform plugin.
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
for _ in $(seq 100); do [ -s "$arbeit/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$arbeit/display")" ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)"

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
