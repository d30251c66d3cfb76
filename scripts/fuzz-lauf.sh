#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one libFuzzer target for a bounded time on a copy of its seed corpus.
# Fails when the fuzzer ends with a non-zero status or leaves any artifact
# (crash-, timeout-, oom-, leak-, slow-unit-…): then it names each artifact,
# kept in ARTEFAKTE, and shows the fuzzer's report with the symbolized stack.
# ARTEFAKTE is emptied first, so what it holds afterwards is this run's.
#   scripts/fuzz-lauf.sh PROGRAMM KORPUS ARTEFAKTE SEKUNDEN MAX_LAENGE
set -euo pipefail
programm=$1 korpus=$2 artefakte=$3 sekunden=$4 laenge=$5
name=$(basename "$programm")
protokoll="$artefakte.log"

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
mkdir "$arbeit/korpus"
cp -r "$korpus"/. "$arbeit/korpus/"
rm -rf "$artefakte"
mkdir -p "$artefakte"

# Without a symbolizer the stack is bare addresses.
if symbolisierer=$(command -v llvm-symbolizer); then
    export ASAN_SYMBOLIZER_PATH=$symbolisierer
else
    echo "llvm-symbolizer is missing (package llvm): stacks will show addresses only" >&2
fi
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== $name for $sekunden s =="
status=0
"$programm" -max_total_time="$sekunden" -max_len="$laenge" -timeout=30 -rss_limit_mb=4096 \
    -artifact_prefix="$artefakte/" -print_final_stats=1 "$arbeit/korpus" >"$protokoll" 2>&1 ||
    status=$?
# The run's summary; the status above, not this filter, decides.
grep -E '^(#[0-9]+ +DONE|Done|stat::number_of_executed_units)' "$protokoll" || true

mapfile -d '' gefunden < <(find "$artefakte" -type f -print0)
if [ "$status" -eq 0 ] && [ ${#gefunden[@]} -eq 0 ]; then
    exit 0
fi
echo "$name FAILED: status $status, ${#gefunden[@]} artifact(s); the fuzzer's log: $protokoll"
# The report, from the first error on; or the log's end if there is none.
bericht=$(sed -n '/ERROR: \|runtime error: \|^ALARM: /,$p' "$protokoll" | head -n 150)
if [ -n "$bericht" ]; then echo "$bericht"; else tail -n 40 "$protokoll"; fi
for datei in "${gefunden[@]}"; do
    echo "artifact kept: $datei ($(stat -c %s "$datei") bytes)"
done
exit 1
