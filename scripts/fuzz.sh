#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the libFuzzer targets with clang, checks
# that the runner catches a crashing target, then runs each target for a
# bounded time on a copy of its seed corpus (scripts/fuzz-lauf.sh). Fails on
# any failing input; the inputs stay in build-fuzz/artefakte/.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}" "${PAKETE_FUZZ[@]}"
installiere_fehlende "$(clang_laufzeit)"

sekunden=${1:-60}
cmake --preset fuzz
cmake --build --preset fuzz
ctest --test-dir build-fuzz --output-on-failure --no-tests=error

# Both targets at once (each fuzzer uses one processor), each with its own
# log, shown when it is done.
protokolle=$(mktemp -d)
trap 'rm -rf "$protokolle"' EXIT
declare -A laeufe
for ziel in konvertierung suche; do
    # Texts of up to nine bytes (the field's length) plus the listing byte.
    laenge=64; [ "$ziel" = suche ] && laenge=10
    bash scripts/fuzz-lauf.sh build-fuzz/fuzz/fuzz_$ziel fuzz/korpus/$ziel \
        build-fuzz/artefakte/$ziel "$sekunden" $laenge >"$protokolle/$ziel" 2>&1 &
    laeufe[$ziel]=$!
done
fehlgeschlagen=()
for ziel in konvertierung suche; do
    status=0
    wait "${laeufe[$ziel]}" || status=$?
    cat "$protokolle/$ziel"
    [ "$status" -eq 0 ] || fehlgeschlagen+=(fuzz_$ziel)
done
if [ ${#fehlgeschlagen[@]} -gt 0 ]; then
    echo "fuzzing: failing inputs found by ${fehlgeschlagen[*]}"
    exit 1
fi
echo "fuzzing: no failure"
