#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the locales the decimal separator's tests run under into a folder of
# their own (LOCPATH), from glibc's definitions (package locales), so that the
# machine needs none installed and /etc/locale.gen stays as it is. A locale
# that cannot be built is reported; its test then skips.
#   gebietsschemata.sh FOLDER EIGENE-DEFINITION NAME...
set -uo pipefail
ordner=$1 eigene=$2; shift 2
mkdir -p "$ordner"
command -v localedef >/dev/null || { echo "no localedef: the locale tests skip"; exit 0; }
for name in "$@"; do
    sprache=${name%%.*} rest=${name#*.}
    zeichensatz=${rest%@*}
    [[ $name == *@* ]] && quelle=$eigene || quelle=$sprache
    # localedef's status is 1 for mere warnings: what counts is the locale written.
    localedef -i "$quelle" -f "$zeichensatz" "$ordner/$name" >"$ordner/$name.log" 2>&1 &
done
wait
for name in "$@"; do
    [ -f "$ordner/$name/LC_NUMERIC" ] || echo "could not build $name: $(tail -1 "$ordner/$name.log")"
done
exit 0
