#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the benchmarks and runs them:
# the sieve against primesieve and the memory floors on one thread, the time
# the window shows against primesieve's count, how the search scales with its
# threads (T = 1, 2, 4, 8 and all: sieve fresh and reused, lines, primesieve
# at the same T, beside them the T-thread floors: streaming write, first
# touch + write, read, the lines' bytes; and click to result with the process
# held to T processors), then click to result in the real window (offscreen)
# for 999999999 with the listing off and on, against primesieve's count on
# all threads, the primesieve command and Math::Prime::Util printing the same
# primes, start to the window painted against a minimal Qt Widgets window
# with the same five kinds of control, and the first search of a new process
# five times as a user meets it. The last lines:
#   shown reused/primesieve all threads 999999999: R
#   shown fresh/primesieve all threads 999999999: R
#   click/primesieve all threads 999999999: R
#   click listing/primesieve all threads 999999999: R
#   peak memory listing 999999999: N MB
#   start/minimal window: R
#   click/primesieve-print 999999999: R
#   click/mpu-print 999999999: R
#   scripts/bench.sh [REPETITIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}" libprimesieve-dev primesieve-bin libmath-prime-util-perl
wiederholungen="${1:-7}"

cmake --preset bench
cmake --build --preset bench --target primzahl primzahl_benchmark primzahl_klick \
  primzahl_anzeige primzahl_skalierung primzahl_start
./build-bench/bench/primzahl_benchmark "$wiederholungen"
echo
QT_QPA_PLATFORM=offscreen ./build-bench/bench/primzahl_anzeige 999999999 "$wiederholungen"
echo

# The scaling table; its two ratio lines are kept for the end.
skalierung="$(./build-bench/bench/primzahl_skalierung "$wiederholungen")"
grep -v '^shown ' <<<"$skalierung"
alle="$(grep -o '[0-9]* processors usable' <<<"$skalierung" | cut -d' ' -f1)"
prozessoren=($(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | while IFS=- read -r a z; do seq "$a" "${z:-$a}"; done))
for t in 1 2 4 8; do
  [ "$t" -lt "$alle" ] || continue
  liste="$(IFS=,; echo "${prozessoren[*]:0:$t}")"
  klick="$(QT_QPA_PLATFORM=offscreen taskset -c "$liste" ./build-bench/bench/primzahl_klick 999999999 \
    "$wiederholungen" | grep '^click to result')"
  echo "click, $t threads (processors $liste): ${klick#click to result: }"
done
echo

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
sekunden() { grep '^click to result' | sed 's/.*: \([0-9.]*\) s median.*/\1/'; }
ohne="$(QT_QPA_PLATFORM=offscreen ./build-bench/bench/primzahl_klick 999999999 "$wiederholungen" --ohne-liste)"
echo "$ohne"
echo
klick="$(QT_QPA_PLATFORM=offscreen ./build-bench/bench/primzahl_klick 999999999 "$wiederholungen")"
echo "$klick"
klickzeit="$(sekunden <<<"$klick")"
ohnezeit="$(sekunden <<<"$ohne")"
# primesieve's count on all threads, its own seconds (the click's time has no process start either).
zaehlen=()
for ((r = 0; r < wiederholungen; r++)); do
  zaehlen+=("$(primesieve 999999999 --count --time | sed -n 's/^Seconds: *//p')")
done
zaehlmedian="$(printf '%s\n' "${zaehlen[@]}" | median)"
echo "primesieve 999999999 --count --time (all threads): $zaehlmedian s median; runs: ${zaehlen[*]}"

# Math::Prime::Util, the fastest other printer Debian has.
mpu=()
for ((r = 0; r < wiederholungen; r++)); do
  start=$(date +%s.%N)
  perl -MMath::Prime::Util=print_primes -e 'print_primes(1, 999999999)' > /dev/null
  mpu+=("$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.3f", b - a}')")
done
mpumedian="$(printf '%s\n' "${mpu[@]}" | median)"
echo "Math::Prime::Util print_primes(1, 999999999) > /dev/null: $mpumedian s median; runs: ${mpu[*]}"
echo
# Start to the window painted, against a minimal window, each a new process.
start="$(QT_QPA_PLATFORM=offscreen ./build-bench/bench/primzahl_start "$wiederholungen" 2>/dev/null)"
grep -v '^start/minimal' <<<"$start"
echo
# The first search of a new process, as a user meets it (Xvfb, xdotool, OCR).
installiere_fehlende xvfb xauth xdotool imagemagick tesseract-ocr tesseract-ocr-eng
bash bench/erste_suche.sh ./build-bench/window/primzahl 5
echo
grep '^shown reused' <<<"$skalierung"
grep '^shown fresh' <<<"$skalierung"
awk -v k="$ohnezeit" -v p="$zaehlmedian" 'BEGIN {printf "click/primesieve all threads 999999999: %.2f\n", k / p}'
awk -v k="$klickzeit" -v p="$zaehlmedian" 'BEGIN {printf "click listing/primesieve all threads 999999999: %.2f\n", k / p}'
awk '/^peak resident memory:/ {printf "peak memory listing 999999999: %.0f MB\n", $4}' <<<"$klick"
grep '^start/minimal' <<<"$start"
grep '^click/primesieve-print' <<<"$klick"
awk -v k="$klickzeit" -v m="$mpumedian" 'BEGIN {printf "click/mpu-print 999999999: %.2f\n", k / m}'
