#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a cross-built program under Wine, as CTest's emulator. Now and then,
# with many programs starting at once, Wine fails to start one: it ends with
# a non-zero status before the program has printed a thing, or with only its
# own "wine client error" line. Such a start is tried again, twice at most,
# and said so on stderr. A program that ran and failed has printed something
# of its own (every test here does), so its failure always stands.
# Output is passed on as it comes, each stream to its own.
#   tests/windows/unter_wine.sh PROGRAM [ARGUMENT...]
# PRIMZAHL_WINE names the Wine to run (for the wrapper's own test).
set -u
wine=${PRIMZAHL_WINE:-/usr/bin/wine}
ablage=$(mktemp -d) || exit 1
trap 'rm -rf "$ablage"' EXIT
kind= leser_aus= leser_err=
# Stopped (by CTest's timeout, say): the program and the readers with it.
trap 'kill $kind $leser_aus $leser_err 2>/dev/null; exit 143' TERM INT HUP

nur_wine() {
    ! grep -q -v '^wine client error:' "$ablage/aus" "$ablage/err"
}

for versuch in 1 2 3; do
    : >"$ablage/aus"
    : >"$ablage/err"
    "$wine" "$@" <&0 >"$ablage/aus" 2>"$ablage/err" &
    kind=$!
    # Until the program has ended and been waited for, then the rest.
    tail -s 0.05 -n +1 -f --pid="$kind" "$ablage/aus" &
    leser_aus=$!
    tail -s 0.05 -n +1 -f --pid="$kind" "$ablage/err" >&2 &
    leser_err=$!
    wait "$kind"
    status=$?
    wait "$leser_aus" "$leser_err"
    if [ "$status" -eq 0 ] || [ "$versuch" -eq 3 ] || ! nur_wine; then
        exit "$status"
    fi
    echo "unter_wine.sh: Wine ended with status $status before $1 printed anything; starting it again" >&2
done
