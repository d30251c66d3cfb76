#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs the tests of one mode: its
# workflow preset in CMakePresets.json, which holds the build folder, the
# environment and the choice of tests.
#   scripts/test.sh             release build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-sanitize/
#   scripts/test.sh --clang     release build with clang in build-clang/
#   scripts/test.sh --thread    ThreadSanitizer build in build-tsan/: the search's
#                               tests and the window's search test
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh

case "${1:-}" in
    "") modus=release ;;
    --sanitize) modus=sanitize ;;
    --clang) modus=clang ;;
    --thread) modus=tsan ;;
    *)
        echo "usage: scripts/test.sh [--sanitize | --clang | --thread]" >&2
        exit 2
        ;;
esac

installiere_fehlende "${PAKETE_PROGRAMM[@]}" "${PAKETE_TESTS[@]}"
[ "$modus" != clang ] || installiere_fehlende "${PAKETE_CLANG[@]}"
ordner_zurueckholen

# As many tests at once as scripts/pakete.sh says, unless the caller says.
CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(testauftraege)}
export CTEST_PARALLEL_LEVEL
cmake --workflow --preset "$modus"
