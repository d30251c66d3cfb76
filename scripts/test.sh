#!/usr/bin/env bash
# Installs what is missing, builds and runs all tests.
#   scripts/test.sh             release build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}" "${PAKETE_TESTS[@]}"

verzeichnis=build
optionen=(-DCMAKE_BUILD_TYPE=Release -DPRIMZAHL_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
    verzeichnis=build-sanitize
    optionen=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRIMZAHL_SANITIZE=ON -DPRIMZAHL_TESTS=ON)
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    # A small quarantine, so that the long run's resident memory is live memory.
    export ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
# Warnings are errors in CI.
[ -n "${CI:-}" ] && optionen+=(-DPRIMZAHL_WERROR=ON)

cmake -S . -B "$verzeichnis" -G Ninja "${optionen[@]}"
cmake --build "$verzeichnis" --parallel
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$verzeichnis" --output-on-failure --parallel "$(nproc)"
