#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed or unpacked program's hardening, checked the ways Debian's own
# tools check it (sourced by scripts/paket-pruefen.sh and scripts/arm64.sh):
#   haertung_pruefen PROGRAM DEBUG-FILE BUILD-LOG READELF [ALLOWED-LINE...]
# hardening-check reads the binary. It sees fortified calls only where the
# compiler knew a buffer's size, and stack clash probes only before frames
# larger than the guard page; the program may have neither. So those two
# lines may say no or unknown, and the flags behind them are read instead:
# -D_FORTIFY_SOURCE from every compile line of the build's log (blhc, as
# Debian checks buildd logs), -fstack-clash-protection from every unit's
# producer in the debug symbols. Every other line must be "yes", but for the
# ALLOWED-LINEs the caller checks itself.
haertung_pruefen() {
    local programm=$1 symbole=$2 protokoll=$3 readelf=$4
    shift 4
    local erlaubt=(-e ': yes' -e '^ Stack clash protection: unknown'
                   -e '^ Fortify Source functions: no, only unprotected functions found!')
    local zeile
    for zeile in "$@"; do erlaubt+=(-e "$zeile"); done
    echo "== hardening-check $programm =="
    local bericht
    bericht=$(hardening-check "$programm" 2>/dev/null) || true
    echo "$bericht"
    if sed 1d <<<"$bericht" | grep -v "${erlaubt[@]}"; then
        echo "hardening-check: not every line is yes"; return 1
    fi
    echo "== blhc $protokoll =="
    # Only the compiler's predefined macros, which Qt's moc asks for, are
    # left out: a preprocessor run (-dM -E) that compiles nothing.
    blhc --ignore-line '.*\s-dM\s+-E\s.*' "$protokoll" ||
        { echo "blhc: the build lacks hardening flags"; return 1; }
    echo " Fortify Source: every compile line has -D_FORTIFY_SOURCE (blhc)"
    local einheiten ohne
    einheiten=$("$readelf" --debug-dump=info "$symbole" 2>/dev/null | grep DW_AT_producer || true)
    [ -n "$einheiten" ] || { echo "no compile units in $symbole"; return 1; }
    ohne=$(grep -c -v -e '-fstack-clash-protection' <<<"$einheiten" || true)
    [ "$ohne" -eq 0 ] ||
        { echo "$ohne units of $programm compiled without -fstack-clash-protection"; return 1; }
    echo " Stack clash protection: every unit compiled with -fstack-clash-protection"
}
