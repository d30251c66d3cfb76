#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The first search of a new process, as a user meets it: RUNS times, start
# the program on an Xvfb display, type 999999999 into the limit field, click
# "suche Primzahlen" and read the time the window then shows (OCR of the
# time label), each run followed by `primesieve 999999999 --count --time`
# with all its threads. The program is started fresh each time, so every
# search is the first of its process, on a fresh array. Prints each run and
# the medians, then `first search/primesieve all threads 999999999: R`.
#   bench/erste_suche.sh PROGRAM [RUNS]
set -euo pipefail
programm=$1
laeufe=${2:-5}
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT

Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
for _ in $(seq 100); do [ -s "$arbeit/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$arbeit/display")"
export QT_QPA_PLATFORM=xcb

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
gezeigt=() fremd=()
for ((r = 1; r <= laeufe; r++)); do
    "$programm" >"$arbeit/programm.log" 2>&1 &
    pid=$!
    fenster=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kornalis 2001$' | head -1)
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$fenster")"
    # The field holds "20000" and has the focus: replace it, tick the listing off (it is), click.
    xdotool mousemove $((X + 100)) $((Y + 80)) click 1
    xdotool key --window "$fenster" End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    xdotool type --window "$fenster" 999999999
    xdotool mousemove $((X + 91)) $((Y + 174)) click 1
    sleep 3
    import -window "$fenster" "$arbeit/fenster.png"
    # The time, yellow on blue at 48,296 (24 high): blue kept dark, the rest white.
    convert "$arbeit/fenster.png" -crop 150x24+48+296 +repage -resize 400% \
        -fill white -fuzz 40% +opaque blue -fill black -opaque blue -negate "$arbeit/zeit.png"
    text=$(tesseract "$arbeit/zeit.png" - --psm 7 -c tessedit_char_whitelist=0123456789,.sek 2>/dev/null |
           tr -d '\n')
    zeit=$(tr -dc '0-9,.' <<<"$text" | tr , . | sed 's/\.$//')
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    ps=$(primesieve 999999999 --count --time | sed -n 's/^Seconds: //p')
    echo "run $r: shown \"$text\" ($zeit s); primesieve all threads $ps s"
    gezeigt+=("$zeit") fremd+=("$ps")
done
g=$(printf '%s\n' "${gezeigt[@]}" | median)
p=$(printf '%s\n' "${fremd[@]}" | median)
echo "shown, first search of a new process: $g s median; primesieve all threads: $p s median"
awk -v g="$g" -v p="$p" 'BEGIN {printf "first search/primesieve all threads 999999999: %.2f\n", g / p}'
