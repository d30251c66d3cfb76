#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build under Wine beside the native one, at 999999999, on all
# threads, on 2 and on 1 (the processes held to that many processors, the
# last of those this script may use: the first are where others' pinned
# benchmarks go), in
# interleaved rounds, each round running in turn: primesieve's count (native),
# the sieve alone (primzahl_siebzeit: the time the window shows, fresh and
# reused array) native and under Wine, then click to result with the listing
# on and off in the real window: under Wine on Qt's windows platform plugin,
# natively on xcb, both on this script's display, and natively offscreen as
# scripts/bench.sh measures it. Prints medians over the rounds with their
# spread, and last the ratio lines. Run from scripts/bench-windows.sh, which
# builds both sides, sets Wine up and gives it a display.
#   wine-vergleich.sh NATIVE_BENCH_DIR WINDOWS_BENCH_DIR [ROUNDS [REPETITIONS]]
set -euo pipefail
nativ=$1
fenster=$2
runden=${3:-5}
wiederholungen=${4:-3}
grenze=999999999
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
# "M (min–max)" of the values in a file, each multiplied by a factor (1000: seconds to ms).
zusammenfassen() {
    local m
    m=$(median <"$1")
    sort -g "$1" | awk -v m="$m" -v f="$2" 'NR == 1 {a = $1} {z = $1}
        END {printf "%.1f (%.1f–%.1f)", m * f, a * f, z * f}'
}
verhaeltnis() { awk -v a="$(median <"$1")" -v b="$(median <"$2")" 'BEGIN {printf "%.2f", a / b}'; }

# The processors this process may use, in order; all of them is what the programs call all threads.
mapfile -t prozessoren < <(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' |
                           while IFS=- read -r a z; do seq "$a" "${z:-$a}"; done)
alle=$("$nativ/primzahl_siebzeit" 1000 1 | sed -n 's/.*; \([0-9]*\) threads;.*/\1/p')
[ -n "$alle" ] || { echo "$nativ/primzahl_siebzeit named no thread count" >&2; exit 1; }
echo "limit $grenze; $alle threads usable (processors ${prozessoren[*]}); $runden rounds of $wiederholungen repetitions each"
echo "Wine: $(wine --version 2>/dev/null); Qt's windows platform plugin on Xvfb; natively xcb on the same display, and offscreen"
echo

# One program's figure, appended to its file: sieve fresh/reused in seconds, click in seconds, peak in MB.
siebzeiten() {  # FILE_PREFIX COMMAND...
    local p=$1 aus
    shift
    if ! aus=$("$@" "$grenze" "$wiederholungen" "$t") || ! grep -q "^sieve reused $grenze: " <<<"$aus"; then
        echo "no sieve time from: $*" >&2
        echo "$aus" >&2
        return 1
    fi
    sed -n 's/^  sieve, fresh array *//p' <<<"$aus" >>"$p.frisch"
    sed -n "s/^sieve reused $grenze: //p" <<<"$aus" >>"$p.wieder"
}
klick() {  # FILE_PREFIX PLATFORM COMMAND... (the listing's option last)
    local p=$1 plattform=$2 aus
    shift 2
    if ! aus=$(QT_QPA_PLATFORM=$plattform /usr/bin/time -f %M -o "$arbeit/maxrss" "$@" 2>"$arbeit/fehler") ||
       ! grep -q "^click to result" <<<"$aus"; then
        echo "no click time from: $*" >&2
        cat - "$arbeit/fehler" <<<"$aus" >&2
        return 1
    fi
    sed -n 's/^click to result: \([0-9.]*\) s median.*/\1/p' <<<"$aus" >>"$p.klick"
    sed -n 's/^peak resident memory: \([0-9.]*\) MB/\1/p' <<<"$aus" >>"$p.spitze"
    sed -n 's/^resident memory: idle \([0-9.]*\) MB.*/\1/p' <<<"$aus" >>"$p.leer"
    awk '{printf "%.1f\n", $1 * 1024 / 1e6}' "$arbeit/maxrss" >>"$p.maxrss"
}

schluss=()
for t in "$alle" 2 1; do
    halten=()
    name="$t threads"
    [ "$t" -gt 1 ] || name="1 thread"
    if [ "$t" -eq "$alle" ]; then
        name="all threads"
    else
        [ "$t" -lt "$alle" ] || continue
        halten=(taskset -c "$(IFS=,; echo "${prozessoren[*]: -$t}")")
    fi
    d="$arbeit/$t"
    mkdir -p "$d"
    last_vorher=$(cut -d' ' -f1-3 /proc/loadavg)
    for ((r = 0; r < runden; r++)); do
        "${halten[@]}" primesieve "$grenze" --count -t"$t" --time | sed -n 's/^Seconds: *//p' >>"$d/ps"
        siebzeiten "$d/nativ" "${halten[@]}" "$nativ/primzahl_siebzeit"
        siebzeiten "$d/wine" "${halten[@]}" wine "$fenster/primzahl_siebzeit.exe"
        for liste in an aus; do
            option=()
            [ "$liste" = an ] || option=(--ohne-liste)
            klick "$d/wine-$liste" windows "${halten[@]}" wine "$fenster/primzahl_klick.exe" \
                "$grenze" "$wiederholungen" --ohne-primesieve "${option[@]}"
            klick "$d/nativ-$liste" xcb "${halten[@]}" "$nativ/primzahl_klick" \
                "$grenze" "$wiederholungen" --ohne-primesieve "${option[@]}"
            klick "$d/offscreen-$liste" offscreen "${halten[@]}" "$nativ/primzahl_klick" \
                "$grenze" "$wiederholungen" --ohne-primesieve "${option[@]}"
        done
    done
    echo "$name${halten[*]:+ (${halten[*]})}; load before $last_vorher, after $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "  ms or MB: median (min–max) over $runden rounds   | Wine | native | Wine/native | Wine/ps | native/ps"
    zeile() {  # TEXT WINE_FILE NATIVE_FILE FACTOR
        printf '  %-34s | %s | %s | %s' "$1" "$(zusammenfassen "$2" "$4")" "$(zusammenfassen "$3" "$4")" \
            "$(verhaeltnis "$2" "$3")"
        if [ "$4" = 1000 ]; then
            printf ' | %s | %s\n' "$(verhaeltnis "$2" "$d/ps")" "$(verhaeltnis "$3" "$d/ps")"
        else
            printf '\n'
        fi
    }
    zeile "shown time, fresh array" "$d/wine.frisch" "$d/nativ.frisch" 1000
    zeile "shown time, array reused" "$d/wine.wieder" "$d/nativ.wieder" 1000
    zeile "click to result, listing off" "$d/wine-aus.klick" "$d/nativ-aus.klick" 1000
    zeile "click to result, listing on" "$d/wine-an.klick" "$d/nativ-an.klick" 1000
    zeile "peak memory, listing on (MB)" "$d/wine-an.spitze" "$d/nativ-an.spitze" 1
    zeile "  the same, wait4's maxrss (MB)" "$d/wine-an.maxrss" "$d/nativ-an.maxrss" 1
    zeile "  resident when idle (MB)" "$d/wine-an.leer" "$d/nativ-an.leer" 1
    zeile "click, off; native offscreen" "$d/wine-aus.klick" "$d/offscreen-aus.klick" 1000
    zeile "click, on; native offscreen" "$d/wine-an.klick" "$d/offscreen-an.klick" 1000
    printf '  %-34s | %s ms\n' "primesieve --count -t$t (native)" "$(zusammenfassen "$d/ps" 1000)"
    echo
    schluss+=(
        "wine shown reused/primesieve $name $grenze: $(verhaeltnis "$d/wine.wieder" "$d/ps") (native $(verhaeltnis "$d/nativ.wieder" "$d/ps"))"
        "wine shown fresh/primesieve $name $grenze: $(verhaeltnis "$d/wine.frisch" "$d/ps") (native $(verhaeltnis "$d/nativ.frisch" "$d/ps"))"
        "wine click/primesieve $name $grenze: $(verhaeltnis "$d/wine-aus.klick" "$d/ps") (native $(verhaeltnis "$d/nativ-aus.klick" "$d/ps"))"
        "wine click listing/primesieve $name $grenze: $(verhaeltnis "$d/wine-an.klick" "$d/ps") (native $(verhaeltnis "$d/nativ-an.klick" "$d/ps"))"
        "wine peak memory listing $name $grenze: $(median <"$d/wine-an.spitze") MB (native $(median <"$d/nativ-an.spitze") MB)"
    )
done
printf '%s\n' "${schluss[@]}"
