#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The fuzz runner on a target that crashes at once: it must fail, keep the
# crashing input where it survives the run, name it, and show the stack with
# the function and the line of the fault, not bare addresses.
#   fuzz_lauf_test.sh ABSTURZ-PROGRAMM     (fuzz/fuzz_absturz.cpp, built)
set -uo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
fehler() { echo "$1"; echo "$2"; exit 1; }

korpus=$(mktemp -d)
trap 'rm -rf "$korpus"' EXIT
printf 'x' >"$korpus/x"
artefakte="$PWD/fuzz_absturz-artefakte"

ausgabe=$(bash "$wurzel/scripts/fuzz-lauf.sh" "$1" "$korpus" "$artefakte" 20 16 2>&1)
status=$?
[ "$status" -ne 0 ] || fehler "the runner ended with status 0 on a crashing target" "$ausgabe"
absturz=$(find "$artefakte" -name 'crash-*' | head -1)
[ -n "$absturz" ] || fehler "no crash- artifact kept in $artefakte" "$ausgabe"
grep -qF "artifact kept: $absturz" <<<"$ausgabe" || fehler "the artifact is not named" "$ausgabe"
grep -q "heap-buffer-overflow" <<<"$ausgabe" || fehler "no sanitizer report shown" "$ausgabe"
grep -qE "in LLVMFuzzerTestOneInput .*fuzz_absturz\.cpp:[0-9]+" <<<"$ausgabe" ||
    fehler "the stack is not symbolized (function and line)" "$ausgabe"
echo "crashing target: status $status, artifact $absturz kept and named, stack symbolized"
