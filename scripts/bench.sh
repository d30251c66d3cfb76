#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs them:
# the sieve against primesieve and the memory floors, the time the window
# shows against primesieve's count, then click to result in
# the real window (offscreen) for 999999999 with the listing on, against the
# primesieve command printing the same primes.
#   scripts/bench.sh [REPETITIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}" libprimesieve-dev primesieve-bin

cmake --preset bench
cmake --build --preset bench --parallel --target primzahl_benchmark primzahl_klick primzahl_anzeige
./build-bench/bench/primzahl_benchmark "${1:-7}"
echo
QT_QPA_PLATFORM=offscreen ./build-bench/bench/primzahl_anzeige 999999999 "${1:-7}"
echo
QT_QPA_PLATFORM=offscreen ./build-bench/bench/primzahl_klick 999999999 "${1:-7}"
