#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the real screen reader Orca says, and when, as the focus enters the
# list of a search's lines and moves down one line: the program on an Xvfb display with an accessibility bus of its
# own, Orca with its default settings (--position: with positions spoken)
# writing its debug log, orca_ansage.py driving the window. Prints each thing
# Orca says after each step with the seconds since the step. Not a test (Orca's
# pace is the machine's): a measurement, for the list's accessibility.
#   orca_ansage.sh [--position] PROGRAM LIMIT ROWS [WAIT]
# WAIT: seconds left to Orca after each step (default 20); Orca still busy then
# says nothing more for that step.
set -euo pipefail
aufruf=("$@")
position=false
if [ "${1:-}" = --position ]; then
    position=true
    shift
fi
programm=$(realpath "$1")
grenze=$2
zeilen=$3
warte=${4:-20}
hier=$(cd "$(dirname "$0")" && pwd)
orca=
command -v orca >/dev/null || { echo "orca is not installed (package orca)"; exit 77; }
# Orca runs once per user: it will not start beside another (and this leaves
# another alone), so one run at a time.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "another Orca runs for this user"
    exit 77
fi

source "$hier/hilfen/warten.sh"
eigener_bus "${aufruf[@]}"
# ORCA_PROTOKOLL=FILE keeps Orca's debug log there.
# Orca busy in a request may take a while to end on TERM; the next run waits
# for it.
trap 'kill $(jobs -p) 2>/dev/null || true
      for _ in $(seq 100); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
      kill -KILL "$orca" 2>/dev/null || true
      [ -z "${ORCA_PROTOKOLL:-}" ] || cp "$arbeit/orca.log" "$ORCA_PROTOKOLL"
      rm -rf "$arbeit"' EXIT
export TZ=UTC HOME=$arbeit/heim
mkdir -p "$HOME/.local/share/orca"
# Orca runs this at its start: its debug log written line by line, so that
# what it says last is in the log when it is ended.
cat >"$HOME/.local/share/orca/orca-customizations.py" <<'ENDE'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
ENDE
if $position; then
    cat >"$HOME/.local/share/orca/user-settings.conf" <<'ENDE'
{"general": {"enablePositionSpeaking": true, "profile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"], "enablePositionSpeaking": true,
                          "pronunciations": {}, "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}
ENDE
fi
xvfb_starten "$arbeit" 1024x768
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$programm" >"$arbeit/programm.log" 2>&1 &
programm_pid=$!
orca --debug-file "$arbeit/orca.log" >"$arbeit/orca.out" 2>&1 &
orca=$!
timeout $((300 + 4 * ${warte%.*})) /usr/bin/python3 -u "$hier/orca_ansage.py" \
    "$programm_pid" "$grenze" "$zeilen" "$warte" >"$arbeit/marken" 2>&1 || {
    echo "the driver failed:"; cat "$arbeit/marken"; exit 1; }

# Orca's log stamps its lines with the time of day; the marks are seconds of the clock.
/usr/bin/python3 - "$arbeit/marken" "$arbeit/orca.log" <<'ENDE'
import re, sys, datetime
marken = [(z.split()[1], float(z.split()[2])) for z in open(sys.argv[1]) if z.startswith("MARK ")]
tag = datetime.datetime.fromtimestamp(marken[0][1], datetime.timezone.utc).date()
gesagt = []
for zeile in open(sys.argv[2], errors="replace"):
    treffer = re.match(r"(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'\{", zeile)
    if treffer:
        h, m, s = int(treffer[1]), int(treffer[2]), float(treffer[3])
        zeit = datetime.datetime(tag.year, tag.month, tag.day, h, m, tzinfo=datetime.timezone.utc)
        gesagt.append((zeit.timestamp() + s, treffer[4]))
for (was, beginn), (_, ende) in zip(marken, marken[1:]):
    print(f"{was}:")
    dabei = [(t - beginn, text) for t, text in gesagt if beginn <= t < ende]
    for sekunden, text in dabei:
        print(f"  {sekunden:8.3f} s  {text!r}")
    if not dabei:
        print(f"  (nothing within {ende - beginn:.0f} s)")
ENDE
