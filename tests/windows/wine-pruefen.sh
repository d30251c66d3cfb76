#!/usr/bin/env bash
# The Windows installer under Wine, as a user meets it: installs it silently,
# checks the files, the Start-menu entry and the uninstall entry, starts the
# installed program on the windows platform plugin (an Xvfb display), types a
# limit and clicks "suche Primzahlen", reads the count off the screen, answers
# Windows' end-of-session question once with "&Nein" and once with "&Ja",
# then again ends the program with "Ende" and "&Ja", and uninstalls it,
# checking that nothing is left behind.
#   wine-pruefen.sh BUILD-DIRECTORY     (the cross build, with its packages)
# Runs in a fresh Wine prefix of its own inside BUILD-DIRECTORY.
set -euo pipefail
# On a display of its own: runs itself again under tests/unter_xvfb.sh.
[ -n "${PRIMZAHL_XVFB:-}" ] || exec bash "$(dirname "$0")/../unter_xvfb.sh" bash "$0" "$@"
bau=$(cd "$1" && pwd)
wurzel=$(cd "$(dirname "$0")/../.." && pwd)
installer=$(ls "$bau"/primzahlensieb-*-win64.exe | head -1)
hilfe="$bau/tests/sitzungsende.exe"
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$arbeit"' EXIT

export WINEPREFIX="$bau/wine-pruefen"
rm -rf "$WINEPREFIX"
QT_WINDOWS=/nicht-gebraucht source "$wurzel/scripts/wine-umgebung.sh" "$WINEPREFIX"
# The installed program has to manage with what it brought along.
unset WINEPATH WINEQT_QPA_PLATFORM
laufwerk="$WINEPREFIX/drive_c"
ziel="$laufwerk/Program Files/Primzahlensieb"
menue="$laufwerk/ProgramData/Microsoft/Windows/Start Menu/Programs/Primzahlensieb"

fehler() { echo "FAIL: $*"; exit 1; }

# Wine leaves the input focus at PointerRoot, which xdotool reports at every
# click and key ("XGetInputFocus returned the focused window of 1"); the input
# still goes where the pointer is, as meant. Its other messages and its status stay.
xdotool() {
    local status=0
    command xdotool "$@" 2>"$arbeit/xdotool.log" || status=$?
    grep -v '^XGetInputFocus returned the focused window of 1\.' "$arbeit/xdotool.log" >&2 || true
    return "$status"
}

echo "== silent install: $(basename "$installer") /S =="
timeout 120 wine "$installer" /S
wineserver --wait
for datei in primzahl.exe Uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
             platforms/qwindows.dll styles/qwindowsvistastyle.dll \
             libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    [ -f "$ziel/$datei" ] || fehler "not installed: $datei"
done
[ -f "$menue/Primzahlensieb.lnk" ] || fehler "no Start-menu entry 'Primzahlensieb'"
grep -qi 'Uninstall\\\\Primzahlensieb\]' "$WINEPREFIX"/system.reg || fehler "no uninstall entry"
echo "installed: $(cd "$ziel" && find . -type f | sort | tr '\n' ' ')"
/usr/bin/python3 "$wurzel/tests/windows/programmdatei.py" "$ziel/primzahl.exe"

# The program on the real platform plugin; its window by its caption.
starte() {
    (cd "$ziel" && exec timeout 300 wine primzahl.exe) >"$arbeit/programm.log" 2>&1 &
    pid=$!
    fenster=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kornalis 2001$' | head -1 || true)
    [ -n "$fenster" ] || fehler "no window 'Kornalis 2001'"
    sleep 1
}
# Waits for the confirmation, checks its question on the screen, answers with KEY.
beantworte() {
    local dialog
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Best.+tigung$' | head -1 || true)
    [ -n "$dialog" ] || fehler "no confirmation shown"
    sleep 0.5
    import -window "$dialog" "$arbeit/frage.png"
    convert "$arbeit/frage.png" -resize 300% -colorspace Gray "$arbeit/frage-gross.png"
    tesseract "$arbeit/frage-gross.png" - --psm 6 2>/dev/null | tr '\n' ' ' >"$arbeit/frage.txt"
    grep -q 'Willst du wirklich beenden?' "$arbeit/frage.txt" ||
        fehler "the confirmation asks: $(cat "$arbeit/frage.txt")"
    kill -0 "$pid" || fehler "the program ended before it was answered"
    xdotool windowfocus --sync "$dialog" key "$1"
}
endet_mit_null() {
    for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fehler "the program did not end"
    local status=0; wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fehler "the program ended with status $status: $(cat "$arbeit/programm.log")"
}

echo "== the installed program: search through real input =="
starte
eval "$(xdotool getwindowgeometry --shell "$fenster")"
# Client coordinates of the layout: EditBis at 53,65 132x32, ButtonPrim at 27,162 128x25.
xdotool mousemove $((X + 119)) $((Y + 81)) click --repeat 3 1
xdotool key --window "$fenster" ctrl+a BackSpace
xdotool type --delay 50 "100000"
xdotool mousemove $((X + 91)) $((Y + 174)) click 1
sleep 2
import -window "$fenster" "$bau/wine-fenster.png"
echo "screenshot: $bau/wine-fenster.png"
# The count, yellow on blue at 96,224 (24 high): blue kept dark, the rest white.
convert "$bau/wine-fenster.png" -crop 110x24+96+224 +repage -resize 400% \
    -fill white -fuzz 40% +opaque blue -fill black -opaque blue -negate "$arbeit/anzahl.png"
anzahl=$(tesseract "$arbeit/anzahl.png" - --psm 7 -c tessedit_char_whitelist=0123456789 2>/dev/null |
         tr -dc 0-9)
[ "$anzahl" = 9592 ] || fehler "the window shows the count '$anzahl', not 9592"
echo "the window shows 9592 primes up to 100000"

echo "== end of the Windows session: '&Nein' refuses, '&Ja' agrees =="
timeout 90 wine "$hilfe" >"$arbeit/antwort" 2>&1 &
hilfe_pid=$!
beantworte alt+n
wait "$hilfe_pid" || fehler "the session-end helper failed: $(cat "$arbeit/antwort")"
grep -q '^FALSE' "$arbeit/antwort" || fehler "after '&Nein' the answer is $(cat "$arbeit/antwort")"
xdotool search --onlyvisible --name '^Kornalis 2001$' >/dev/null || fehler "the window is gone after '&Nein'"
kill -0 "$pid" || fehler "the program ended after '&Nein'"
echo "'&Nein': FALSE, the window stays"

timeout 90 wine "$hilfe" >"$arbeit/antwort" 2>&1 &
hilfe_pid=$!
beantworte alt+j
wait "$hilfe_pid" || fehler "the session-end helper failed: $(cat "$arbeit/antwort")"
grep -q '^TRUE' "$arbeit/antwort" || fehler "after '&Ja' the answer is $(cat "$arbeit/antwort")"
endet_mit_null
echo "'&Ja': TRUE, the program ended with status 0"

echo "== 'Ende' and '&Ja' =="
starte
eval "$(xdotool getwindowgeometry --shell "$fenster")"
xdotool mousemove $((X + 85)) $((Y + 348)) click 1     # "Ende" at 41,333 89x30
beantworte Return                                       # "&Ja" is the default button
endet_mit_null
echo "ended with status 0"

echo "== the portable ZIP: unpacked anywhere, it starts by itself =="
tragbar="$laufwerk/users/Public/Desktop"
mkdir -p "$tragbar"
(cd "$tragbar" && unzip -q "$(ls "$bau"/primzahlensieb-*-win64.zip | head -1)")
ziel_vorher=$ziel
ziel=$(ls -d "$tragbar"/primzahlensieb-*-win64)
starte
eval "$(xdotool getwindowgeometry --shell "$fenster")"
xdotool mousemove $((X + 85)) $((Y + 348)) click 1
beantworte Return
endet_mit_null
rm -rf "$ziel"
ziel=$ziel_vorher
echo "the unpacked program started and ended with status 0"

echo "== silent uninstall =="
timeout 120 wine "$ziel/Uninstall.exe" /S
wineserver --wait   # the uninstaller finishes from a copy of itself
[ ! -e "$ziel" ] || fehler "left behind: $(find "$ziel")"
[ ! -e "$menue" ] || fehler "left behind: $menue"
! grep -qi 'primzahl' "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg || fehler "left in the registry: $(grep -i primzahl "$WINEPREFIX"/*.reg)"
echo "installed, run, searched, asked at session end, ended and uninstalled under Wine"
