#!/usr/bin/env bash
# Installs what is missing, builds the libFuzzer targets with clang and runs
# each for a bounded time on a copy of its seed corpus.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}" clang
# libFuzzer and the sanitizers' runtime come with the installed clang's own version.
installiere_fehlende "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"

sekunden=${1:-60}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPRIMZAHL_FUZZ=ON -DPRIMZAHL_FENSTER=OFF -DPRIMZAHL_TESTS=OFF -DPRIMZAHL_WERROR=ON
cmake --build build-fuzz --parallel

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for ziel in konvertierung suche; do
    mkdir -p "$arbeit/$ziel"
    cp fuzz/korpus/$ziel/* "$arbeit/$ziel/"
    echo "== fuzz_$ziel for $sekunden s =="
    # Texts of up to nine bytes (the field's length) plus the listing byte.
    laenge=64; [ "$ziel" = suche ] && laenge=10
    ./build-fuzz/fuzz/fuzz_$ziel -max_total_time="$sekunden" -max_len=$laenge -timeout=30 \
        -rss_limit_mb=4096 -artifact_prefix="$arbeit/" -print_final_stats=1 "$arbeit/$ziel" 2>&1 |
        grep -E '^(#[0-9]+ +DONE|Done|stat::number_of_executed_units|==[0-9]+==|SUMMARY|artifact)' || true
    if ls "$arbeit"/crash-* "$arbeit"/timeout-* "$arbeit"/oom-* >/dev/null 2>&1; then
        echo "fuzz_$ziel found a failing input"; exit 1
    fi
done
echo "fuzzing: no failure"
