#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and runs all tests (CMakePresets.json).
#   scripts/test.sh             release build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-sanitize/
#   scripts/test.sh --clang     release build with clang in build-clang/
#   scripts/test.sh --thread    ThreadSanitizer build in build-tsan/: the search's
#                               tests and the window's search test
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}" "${PAKETE_TESTS[@]}"

voreinstellung=release verzeichnis=build
ziele=()
auswahl=()
case "${1:-}" in
    "") ;;
    --sanitize)
        voreinstellung=sanitize verzeichnis=build-sanitize
        export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
        # A small quarantine, so that the long run's resident memory is live memory.
        export ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        ;;
    --clang)
        voreinstellung=clang verzeichnis=build-clang
        installiere_fehlende "${PAKETE_CLANG[@]}"
        ;;
    --thread)
        voreinstellung=tsan verzeichnis=build-tsan
        ziele=(--target suche_tests fenster_suche)
        # The single-thread checks up to 10^9 and beyond take minutes and
        # gigabytes each under ThreadSanitizer and touch no shared state; the
        # other builds run them.
        auswahl=(-L '^suche$' -E 'Largest|LateSegmentEnds|PiOfPowersOfTen')
        # Qt and GLib are not instrumented: what they do on their own threads is
        # not ours to check (tests/tsan.supp says more).
        tsan_optionen=(halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1
                       "suppressions=$PWD/tests/tsan.supp")
        export TSAN_OPTIONS="${tsan_optionen[*]}"
        ;;
    *)
        echo "usage: scripts/test.sh [--sanitize | --clang | --thread]" >&2
        exit 2
        ;;
esac

cmake --preset "$voreinstellung"
cmake --build --preset "$voreinstellung" --parallel "${ziele[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$verzeichnis" --output-on-failure --no-tests=error --parallel "$(testauftraege)" \
    "${auswahl[@]}"
