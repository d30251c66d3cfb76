#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, as a user meets it: installs it silently,
# checks the files, the Start-menu entry and the uninstall entry, starts the
# installed program on the windows platform plugin (an Xvfb display), types a
# limit and clicks "suche Primzahlen", reads the count off the screen, answers
# Windows' end-of-session question once with "&Nein" and once with "&Ja",
# then again ends the program with "Ende" and "&Ja", and uninstalls it,
# checking that nothing is left behind. All on a German system: the
# installer's texts are read from its dialogs; while the installed program
# runs, installer and uninstaller must ask to end it and retry or cancel,
# and change nothing; while another program holds its DLLs, the installer
# must report the old version's failed uninstall and keep its entry; an
# older version is not put over a newer one unasked; the pages' texts fit at
# 96, 144 and 192 dpi; a second run keeps a folder the user chose; DLLs
# planted beside the installer are not loaded by it.
#   wine-pruefen.sh BUILD-DIRECTORY     (the cross build, with its packages)
# Runs in a fresh Wine prefix of its own inside BUILD-DIRECTORY.
set -euo pipefail
# On a display of its own: runs itself again under tests/unter_xvfb.sh.
[ -n "${PRIMZAHL_XVFB:-}" ] || exec bash "$(dirname "$0")/../unter_xvfb.sh" bash "$0" "$@"
bau=$(cd "$1" && pwd)
wurzel=$(cd "$(dirname "$0")/../.." && pwd)
# The versions the build set once (CMakeLists.txt).
read -r version dateiversion <"$bau/versionen.txt"
installer=$(ls "$bau"/primzahlensieb-*-win64.exe | head -1)
hilfe="$bau/tests/sitzungsende.exe"
texte="$bau/tests/fenstertexte.exe"
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$arbeit"' EXIT

fehler() { echo "FAIL: $*"; exit 1; }
# A German Windows: Wine takes its language from the locale, built here
# from glibc's definition so that the machine needs none installed.
mkdir -p "$arbeit/locale"
localedef -i de_DE -f UTF-8 "$arbeit/locale/de_DE.UTF-8" 2>/dev/null ||
    [ -f "$arbeit/locale/de_DE.UTF-8/LC_CTYPE" ] || fehler "no German locale (package locales)"
# (The shell itself does not look in LOCPATH, and would say so.)
{ export LOCPATH="$arbeit/locale" LANG=de_DE.UTF-8; unset LC_ALL LC_MESSAGES LANGUAGE; } 2>/dev/null

export WINEPREFIX="$bau/wine-pruefen"
rm -rf "$WINEPREFIX"
QT_WINDOWS=/nicht-gebraucht source "$wurzel/scripts/wine-umgebung.sh" "$WINEPREFIX"
# The installed program has to manage with what it brought along.
unset WINEPATH WINEQT_QPA_PLATFORM
laufwerk="$WINEPREFIX/drive_c"
ziel="$laufwerk/Program Files/Primzahlensieb"
menue="$laufwerk/ProgramData/Microsoft/Windows/Start Menu/Programs/Primzahlensieb"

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
dateien=(primzahl.exe Uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll
         platforms/qwindows.dll styles/qwindowsvistastyle.dll
         libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
lizenzen=(Lizenzen/LIESMICH.txt Lizenzen/Primzahlensieb-MIT.txt Lizenzen/LGPL-3.0.txt
          Lizenzen/GPL-3.0.txt Lizenzen/GCC-Runtime-Library-Exception-3.1.txt
          Lizenzen/winpthreads.txt Lizenzen/Qt-Drittbibliotheken.txt)
# Everything is in place, with the uninstall entry and both Start-menu entries.
alles_da() {
    local datei
    for datei in "${dateien[@]}" "${lizenzen[@]}"; do
        [ -f "$ziel/$datei" ] || fehler "$1: missing $datei"
    done
    [ -f "$menue/Primzahlensieb.lnk" ] || fehler "$1: no Start-menu entry 'Primzahlensieb'"
    [ -f "$menue/Primzahlensieb deinstallieren.lnk" ] ||
        fehler "$1: no Start-menu entry 'Primzahlensieb deinstallieren': $(ls "$menue")"
    # From the running registry: the file is written only now and then.
    DISPLAY= wine reg query "$schluessel" >/dev/null 2>&1 || fehler "$1: no uninstall entry"
}
schluessel='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Primzahlensieb'
alles_da "after the install"
[ "$(ls "$menue" | wc -l)" -eq 2 ] || fehler "Start-menu entries: $(ls "$menue")"
grep -q 'Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll' "$ziel/Lizenzen/LIESMICH.txt" &&
    grep -q 'qt6-base-.*-quelle.tar' "$ziel/Lizenzen/LIESMICH.txt" ||
    fehler "the licence note names no Qt source archive"
# The compiler's versions as the build's Debian packages give them.
for paket in gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev; do
    paketversion=$(dpkg-query -W -f='${Version}' "$paket")
    grep -qF "$paket $paketversion" "$ziel/Lizenzen/LIESMICH.txt" ||
        fehler "the licence note does not name $paket $paketversion"
done
gcc_version=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix-runtime)
grep -qF "GCC-Laufzeit ${gcc_version%%-*} " "$ziel/Lizenzen/LIESMICH.txt" &&
    grep -qF "MinGW-w64 GCC ${gcc_version%%-*}" "$ziel/Lizenzen/LIESMICH.txt" ||
    fehler "the licence note does not give GCC ${gcc_version%%-*}: $(grep GCC "$ziel/Lizenzen/LIESMICH.txt")"
[ -f "$(ls "$bau"/qt6-base-*-quelle.tar | head -1)" ] || fehler "no Qt source archive beside the packages"

# The uninstall entry as Windows' installed-apps list reads it.
DISPLAY= wine reg query "$schluessel" | tr -d '\r' >"$arbeit/eintrag"
echo "uninstall entry:"; sed -n 's/^ \+/    /p' "$arbeit/eintrag"
eintrag() {   # NAME TYPE VALUE: the value as expected, of the type Windows documents
    local gefunden
    gefunden=$(awk -F '    ' -v n="$1" '$2 == n { print $3 " " $4 }' "$arbeit/eintrag")
    [ "$gefunden" = "$2 $3" ] || fehler "uninstall entry $1 is '$gefunden', not '$2 $3'"
}
programmordner='C:\Program Files\Primzahlensieb'
eintrag DisplayName REG_SZ "Primzahlensieb $version"
eintrag DisplayVersion REG_SZ "$version"
eintrag Publisher REG_SZ Primzahlensieb-Team
eintrag DisplayIcon REG_SZ "$programmordner\primzahl.exe"
eintrag InstallLocation REG_SZ "$programmordner"
eintrag HelpLink REG_SZ mailto:team@primzahlensieb.de
eintrag UninstallString REG_SZ "\"$programmordner\Uninstall.exe\""
eintrag NoModify REG_DWORD 0x1
eintrag NoRepair REG_DWORD 0x1
# The size in KiB, as the files take it (within a tenth).
groesse=$(awk -F '    ' '$2 == "EstimatedSize" && $3 == "REG_DWORD" { print $4 }' "$arbeit/eintrag")
belegt=$(du -sk --apparent-size "$ziel" | cut -f1)
[ -n "$groesse" ] && [ $((groesse * 10)) -ge $((belegt * 9)) ] && [ $((groesse * 10)) -le $((belegt * 11)) ] ||
    fehler "EstimatedSize '$groesse' KiB, but the files take $belegt KiB"
echo "EstimatedSize $((groesse)) KiB; the files take $belegt KiB"
echo "installed: $(cd "$ziel" && find . -type f | sort | tr '\n' ' ')"
/usr/bin/python3 "$wurzel/tests/windows/programmdatei.py" "$ziel/primzahl.exe" "$version" "$dateiversion"
/usr/bin/python3 "$wurzel/tests/windows/setupdateien.py" "$installer" "$ziel/Uninstall.exe" "$version"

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

# Waits for the installer's or uninstaller's dialog, checks it shows TEXT
# (German), and clicks BUTTON.
dialog() {
    local text=$1 knopf=$2
    timeout 90 wine "$texte" Primzahlensieb "$knopf" >"$arbeit/dialog" 2>&1 ||
        fehler "no dialog with the button '$knopf': $(cat "$arbeit/dialog")"
    grep -qF "$text" "$arbeit/dialog" || fehler "the dialog shows: $(cat "$arbeit/dialog"), not '$text'"
}
laeuft_noch="Primzahlensieb läuft noch."
# The same, measuring each page's texts against their controls.
seite() {
    local text=$1 knopf=$2 status=0
    timeout 90 wine "$texte" --masse Primzahlensieb "$knopf" >"$arbeit/dialog" 2>&1 || status=$?
    [ "$status" -ne 4 ] || fehler "a text does not fit: $(cat "$arbeit/dialog")"
    [ "$status" -eq 0 ] || fehler "no dialog with the button '$knopf': $(cat "$arbeit/dialog")"
    grep -qF "$text" "$arbeit/dialog" || fehler "the dialog shows: $(cat "$arbeit/dialog"), not '$text'"
}
bereits="Primzahlensieb $version ist bereits installiert."
# The uninstaller run in place, as the installer runs it, so that its exit
# status is its own: "_?=" takes the rest of the command line, unquoted,
# which two words give where Wine would quote one with a space.
im_ordner=("_?=${programmordner% *}" "${programmordner##* }")

echo "== while the program runs, neither installer nor uninstaller changes anything =="
status=0; timeout 120 wine "$installer" /S || status=$?
[ "$status" -eq 2 ] || fehler "the silent install while the program runs ended with status $status, not 2"
alles_da "after the silent install while the program runs"
status=0; timeout 120 wine "$ziel/Uninstall.exe" /S "${im_ordner[@]}" || status=$?
[ "$status" -eq 2 ] || fehler "the silent uninstall while the program runs ended with status $status, not 2"
alles_da "after the silent uninstall while the program runs"
echo "silent install and uninstall: status 2, files, entries and registry unchanged"

timeout 120 wine "$ziel/Uninstall.exe" "${im_ordner[@]}" &
deinstallation=$!
dialog "$laeuft_noch" Wiederholen
dialog "$laeuft_noch" Abbrechen
status=0; wait "$deinstallation" || status=$?
[ "$status" -eq 2 ] || fehler "the cancelled uninstall ended with status $status, not 2"
alles_da "after the cancelled uninstall"
tr '\n' ' ' <"$arbeit/dialog"; echo
echo "uninstaller: asks to end the program, asks again on 'Wiederholen', changes nothing on 'Abbrechen'"

timeout 120 wine "$installer" &
installation=$!
timeout 90 wine "$texte" Primzahlensieb >"$arbeit/dialog" 2>&1 || fehler "the installer shows no dialog"
grep -qF "$laeuft_noch" "$arbeit/dialog" || fehler "the installer asks: $(cat "$arbeit/dialog")"
# Ended now, the retry finds the program gone and goes on to the next question.
eval "$(xdotool getwindowgeometry --shell "$fenster")"
xdotool mousemove $((X + 85)) $((Y + 348)) click 1     # "Ende" at 41,333 89x30
beantworte Return
endet_mit_null
dialog "$laeuft_noch" Wiederholen
dialog "$bereits" Abbrechen
tr '\n' ' ' <"$arbeit/dialog"; echo
wait "$installation" || true
alles_da "after the cancelled install"
echo "installer: asks to end the program, goes on once it has ended, asks in German before replacing"

# With the program ended, the same installer replaces the installed version.
status=0; timeout 120 wine "$installer" /S || status=$?
[ "$status" -eq 0 ] || fehler "the silent reinstall ended with status $status"
alles_da "after the silent reinstall"
echo "silent reinstall over the installed version: status 0, everything in place"

echo "== an older version over a newer one =="
# A newer version installed, as its uninstall entry says: 2.1.13 is newer
# than 2.1.3 by number, older as text.
neuer="${version%.*}.$((${version##*.} + 10))"
setze_version() {
    DISPLAY= wine reg add "$schluessel" /v DisplayVersion /d "$1" /f >/dev/null 2>&1
}
setze_version "$neuer"
status=0; timeout 120 wine "$installer" /S || status=$?
[ "$status" -eq 3 ] || fehler "the silent install over the newer $neuer ended with status $status, not 3"
alles_da "after the silent install over a newer version"
DISPLAY= wine reg query "$schluessel" /v DisplayVersion | grep -qF "$neuer" ||
    fehler "the silent install over a newer version changed the uninstall entry"
timeout 120 wine "$installer" &
installation=$!
dialog "Primzahlensieb $neuer ist installiert, eine neuere Version als die $version dieses Setups." Nein
grep -qF "Soll die Version $neuer deinstalliert und stattdessen die ältere Version $version installiert werden?" \
    "$arbeit/dialog" || fehler "the downgrade's question: $(cat "$arbeit/dialog")"
status=0; wait "$installation" || status=$?
[ "$status" -eq 3 ] || fehler "the install over a newer version, refused, ended with status $status, not 3"
alles_da "after the refused install over a newer version"
tr '\n' ' ' <"$arbeit/dialog"; echo
setze_version "$version"
echo "over the newer $neuer: silently status 3, asked by name, refused status 3; nothing changed"

echo "== the pages at 96, 144 and 192 dpi: every text fits =="
setze_dpi() {
    DISPLAY= wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    DISPLAY= wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
for dpi in 96 144 192; do
    setze_dpi "$dpi"
    timeout 120 wine "$installer" &
    installation=$!
    seite "$bereits" Nein
    seite "Willkommen" "Weiter >"
    seite "Lizenzabkommen" Annehmen
    seite "Zielverzeichnis" "Weiter >"
    seite "Startmenü" Abbrechen
    dialog "Installation von Primzahlensieb abbrechen" Ja
    wait "$installation" || true
    timeout 120 wine "$ziel/Uninstall.exe" "${im_ordner[@]}" &
    deinstallation=$!
    seite "Deinstallation" Abbrechen
    wait "$deinstallation" || true
    echo "$dpi dpi: welcome, licence, folder, Start-menu and uninstall pages: every text fits"
done
setze_dpi 96
alles_da "after the pages at each dpi"

echo "== DLLs planted beside the installer in a download folder =="
# Each leaves NAME.dll.geladen once loaded; Wine prefers them to its own
# (as Windows does outside its KnownDLLs). The installer restricts its DLL
# search to the system folder first thing (NSIS's start-up calls
# SetDefaultDllDirectories and loads these from there): no planted DLL may
# be loaded after that. Before it, while Wine resolves the installer's own
# imports, Wine's gdi32 imports version.dll and its X11 driver loads
# uxtheme.dll with the folder searched first, which Windows' system DLLs do
# not; version.dll, lacking the functions, would stop the installer there,
# so it is planted but left to Wine's own.
herunter="$laufwerk/users/Public/Downloads"
mkdir -p "$herunter"
cp "$installer" "$herunter/setup.exe"
untergeschoben=(uxtheme userenv version setupapi dwmapi oleacc propsys apphelp cryptbase ntmarta
                clbcatq riched20 riched32 msftedit shfolder)
for dll in "${untergeschoben[@]}"; do cp "$bau/tests/untergeschoben.dll" "$herunter/$dll.dll"; done
vorrang=$(printf '%s,' "${untergeschoben[@]}" | sed 's/version,//; s/,$//')
(cd "$herunter" && WINEDEBUG=+loaddll,+module WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$vorrang=n,b" \
    exec timeout 120 wine setup.exe) >"$arbeit/geladen.log" 2>&1 &
installation=$!
dialog "$bereits" Nein
dialog "Willkommen" "Weiter >"
dialog "Lizenzabkommen" Abbrechen
dialog "Installation von Primzahlensieb abbrechen" Ja
wait "$installation" || true
# (Wine's trace doubles each backslash.)
prozess=$(grep -m1 'loaddll:build_module Loaded L".*\\\\Downloads\\\\setup.exe"' "$arbeit/geladen.log" | cut -d: -f1 || true)
[ -n "$prozess" ] || fehler "no trace of the planted installer's loads"
grep "^$prozess:" "$arbeit/geladen.log" | awk '
    /load_dll looking for .* in L"C:\\\\windows\\\\system32;/ && !eng { eng = NR }
    /loaddll:build_module Loaded L"C:\\\\users\\\\Public\\\\Downloads\\\\[^"]*\.dll" at [0-9A-F]+: native/ {
        n = $0; sub(/.*Downloads\\\\/, "", n); sub(/".*/, "", n)
        print (eng ? "danach " : "vorher ") tolower(n) }
    END { if (!eng) print "uneingeschraenkt" }' | sort -u >"$arbeit/geladen"
! grep -q uneingeschraenkt "$arbeit/geladen" || fehler "the installer never restricted its DLL search"
! grep -q '^danach' "$arbeit/geladen" ||
    fehler "the installer loaded planted DLLs: $(grep '^danach' "$arbeit/geladen" | tr '\n' ' ')"
markiert=$(cd "$herunter" && ls *.geladen 2>/dev/null | sed 's/\.geladen$//' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
vorher=$(sed -n 's/^vorher //p' "$arbeit/geladen" | sort | tr '\n' ' ')
[ "$markiert" = "$vorher" ] || fehler "planted DLLs that ran: '$markiert', loaded before the restriction: '$vorher'"
echo "planted DLLs: none loaded by the installer; Wine's own start-up loaded: ${vorher:-none}"
rm -rf "$herunter"
alles_da "after the installer with planted DLLs"

# The licence page shows the program's MIT licence.
timeout 120 wine "$installer" &
installation=$!
dialog "$bereits" Nein
dialog "Willkommen" "Weiter >"
dialog "Copyright (c) 2026 Primzahlensieb-Team" Abbrechen
# The foot of the page names the product, not the build tool.
grep -qx "Primzahlensieb $version" "$arbeit/dialog" && ! grep -qi nullsoft "$arbeit/dialog" ||
    fehler "the licence page's foot: $(cat "$arbeit/dialog")"
! grep -q "No license provided" "$arbeit/dialog" || fehler "CPack's placeholder licence: $(cat "$arbeit/dialog")"
grep -q "Lizenzabkommen" "$arbeit/dialog" || fehler "the licence page is not German: $(cat "$arbeit/dialog")"
dialog "Installation von Primzahlensieb abbrechen" Ja
wait "$installation" || true
alles_da "after the installer was cancelled at the licence"
echo "the licence page shows the MIT licence, in German"

# Another program holds the installed DLLs (a copy of the program elsewhere
# that loads them from the installed folder): the old version's uninstall
# cannot remove them, and the installer says so instead of going on.
fremd="$laufwerk/fremd"
mkdir -p "$fremd"
cp -r "$ziel/primzahl.exe" "$ziel/platforms" "$fremd/"
(cd "$fremd" && WINEPATH="$programmordner" exec timeout 300 wine primzahl.exe) >"$arbeit/fremd.log" 2>&1 &
pid=$!
fenster=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kornalis 2001$' | head -1 || true)
[ -n "$fenster" ] || fehler "the copy using the installed DLLs shows no window: $(cat "$arbeit/fremd.log")"
sleep 1
timeout 120 wine "$installer" &
installation=$!
dialog "$bereits" Ja
dialog "Die Deinstallation ist fehlgeschlagen." OK
status=0; wait "$installation" || status=$?
[ "$status" -eq 2 ] || fehler "the install after a failed uninstall ended with status $status, not 2"
DISPLAY= wine reg query "$schluessel" >/dev/null 2>&1 || fehler "the failed uninstall removed the uninstall entry"
[ -f "$ziel/Qt6Core.dll" ] && [ -f "$ziel/Uninstall.exe" ] || fehler "after the failed uninstall: $(ls "$ziel")"
eval "$(xdotool getwindowgeometry --shell "$fenster")"
xdotool mousemove $((X + 85)) $((Y + 348)) click 1     # "Ende" at 41,333 89x30
beantworte Return
endet_mit_null
rm -rf "$fremd"
echo "DLLs in use elsewhere: 'Die Deinstallation ist fehlgeschlagen.', status 2, the entry kept"
status=0; timeout 120 wine "$installer" /S || status=$?
[ "$status" -eq 0 ] || fehler "the silent reinstall after the failed uninstall ended with status $status"
alles_da "after the reinstall that followed the failed uninstall"
echo "the next silent install completes it: status 0, everything in place"

echo "== end of the Windows session: '&Nein' refuses, '&Ja' agrees =="
starte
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
for datei in "${lizenzen[@]}"; do [ -f "$ziel/$datei" ] || fehler "not in the ZIP: $datei"; done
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

echo "== a folder of the user's own: kept by a second run =="
eigener='C:\Programme Ä Ö\Prim Zahl ß'
eigener_ordner="$laufwerk/Programme Ä Ö/Prim Zahl ß"
# /D takes the rest of the command line as it stands.
ordner_worte() { local IFS=' '; read -r -a worte <<<"$1"; worte[0]="/D=${worte[0]}"; }
ordner_worte "$eigener"
timeout 120 wine "$installer" /S "${worte[@]}"
wineserver --wait
ziel=$eigener_ordner
programmordner=$eigener
im_ordner=("_?=${programmordner% *}" "${programmordner##* }")
alles_da "after the install into $eigener"
im_eigenen() {
    alles_da "$1"
    # (reg writes in the console's code page, 850 on a German system.)
    DISPLAY= wine reg query "$schluessel" /v InstallLocation | iconv -f CP850 -t UTF-8 | tr -d '\r' |
        grep -qF "$eigener" ||
        fehler "$1: the uninstall entry is $(DISPLAY= wine reg query "$schluessel" /v InstallLocation)"
    [ ! -e "$laufwerk/Program Files/Primzahlensieb" ] ||
        fehler "$1: files in the default folder: $(find "$laufwerk/Program Files/Primzahlensieb")"
}
status=0; timeout 120 wine "$installer" /S || status=$?
[ "$status" -eq 0 ] || fehler "the silent second run ended with status $status"
wineserver --wait
im_eigenen "after the silent second run"
echo "silent second run: kept $eigener"

starte
status=0; timeout 120 wine "$installer" /S || status=$?
[ "$status" -eq 2 ] || fehler "the silent run while the program runs from $eigener ended with status $status, not 2"
# Also when told another folder: the running program is looked for where
# the uninstall entry says it is installed.
ordner_worte 'C:\Program Files\Primzahlensieb'
timeout 120 wine "$installer" "${worte[@]}" &
installation=$!
dialog "$laeuft_noch" Abbrechen
status=0; wait "$installation" || status=$?
[ "$status" -eq 2 ] || fehler "the cancelled run while the program runs from $eigener ended with status $status"
eval "$(xdotool getwindowgeometry --shell "$fenster")"
xdotool mousemove $((X + 85)) $((Y + 348)) click 1
beantworte Return
endet_mit_null
im_eigenen "after the runs while the program ran from $eigener"
echo "while the program runs from $eigener: status 2 silently, 'läuft noch' asked"

timeout 120 wine "$installer" &
installation=$!
dialog "$bereits" Ja
grep -qF "Soll die Version $version vor der Installation der Version $version deinstalliert werden?" "$arbeit/dialog" ||
    fehler "the question: $(cat "$arbeit/dialog")"
dialog "Willkommen" "Weiter >"
dialog "Lizenzabkommen" Annehmen
dialog "$eigener" Abbrechen
dialog "Installation von Primzahlensieb abbrechen" Ja
wait "$installation" || true
echo "interactive second run: its folder page offers $eigener"
# (Its "Ja" removed the old version, as asked, and left no file of it.)
[ ! -e "$eigener_ordner" ] || fehler "left of the old install: $(find "$eigener_ordner")"
ordner_worte "$eigener"
timeout 120 wine "$installer" /S "${worte[@]}"
wineserver --wait
im_eigenen "after the install into $eigener again"

# Moved on purpose (/D), the old folder goes with its uninstaller.
ordner_worte 'C:\Program Files\Primzahlensieb'
timeout 120 wine "$installer" /S "${worte[@]}"
wineserver --wait
[ ! -e "$eigener_ordner" ] || fehler "left of the old install: $(find "$eigener_ordner")"
ziel="$laufwerk/Program Files/Primzahlensieb"
alles_da "after the move to the default folder"
echo "moved with /D: nothing left in $eigener"
timeout 120 wine "$ziel/Uninstall.exe" /S
wineserver --wait
[ ! -e "$ziel" ] || fehler "left behind: $(find "$ziel")"
! grep -qi 'primzahl' "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg || fehler "left in the registry: $(grep -i primzahl "$WINEPREFIX"/*.reg)"
echo "installed, run, searched, asked at session end, ended and uninstalled under Wine"
