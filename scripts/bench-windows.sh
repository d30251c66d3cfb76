#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The benchmark's figures for the Windows build under Wine, beside the native
# ones from the same run: installs what is missing, takes Qt for Windows from
# its cache (scripts/qt-windows.sh builds it there once), cross-builds the
# sieve's and the click's benchmarks into build-windows-bench/ and the native
# ones into build-bench/, then runs bench/wine-vergleich.sh on a display of
# its own with a Wine server started before and ended after. Its last lines:
#   wine shown reused/primesieve all threads 999999999: R (native R)
#   wine shown fresh/primesieve all threads 999999999: R (native R)
#   wine click/primesieve all threads 999999999: R (native R)
#   wine click listing/primesieve all threads 999999999: R (native R)
#   wine peak memory listing all threads 999999999: N MB (native N MB)
# and the same for 2 threads and 1 thread.
#   scripts/bench-windows.sh [ROUNDS [REPETITIONS]]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_WINDOWS_QT[@]}" "${PAKETE_WINDOWS[@]}" "${PAKETE_PROGRAMM[@]}" \
    libprimesieve-dev primesieve-bin time >&2
ordner_zurueckholen >&2
runden="${1:-5}"
wiederholungen="${2:-3}"

source scripts/qt-windows.sh
echo "Qt for Windows: $QT_WINDOWS"
export QT_WINDOWS
PRIMZAHL_MULTIARCH=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
export PRIMZAHL_MULTIARCH
# As in scripts/windows.sh: a build folder made with another Qt is configured afresh.
frisch=()
if [ -f build-windows-bench/CMakeCache.txt ] &&
   ! grep -qxF "Qt6_DIR:PATH=$QT_WINDOWS/lib/cmake/Qt6" build-windows-bench/CMakeCache.txt; then
    frisch=(--fresh)
fi
ziele=(--target primzahl_siebzeit primzahl_klick)
cmake --preset windows-bench "${frisch[@]}" >/dev/null
# No --parallel: without a number it would override CMAKE_BUILD_PARALLEL_LEVEL.
cmake --build --preset windows-bench "${ziele[@]}"
cmake --preset bench >/dev/null
cmake --build --preset bench "${ziele[@]}"

source scripts/wine-umgebung.sh "$PWD/build-windows-bench/wine"
trap wine_dienste_beenden EXIT
wine_dienste_starten "$PWD/build-windows-bench/wine-dienste.log"
echo
bash tests/unter_xvfb.sh bash bench/wine-vergleich.sh "$PWD/build-bench/bench" \
    "$PWD/build-windows-bench/bench" "$runden" "$wiederholungen"
