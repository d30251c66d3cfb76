# SPDX-License-Identifier: MIT
# Sourced: a Wine prefix of the build's own (made on first use) and the
# environment for running the cross-built programs in it.
#   source scripts/wine-umgebung.sh PREFIX [unverwaltet]
export WINEPREFIX=$1
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs (nothing here needs them), and no
# Linux menu entries made from the Start-menu entries the installer writes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The Qt DLLs and the MinGW runtime, for programs run from the build tree.
wine_pfad() { local p=$1; echo "Z:${p//\//\\}"; }
_mingw_gcc=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export WINEPATH="$(wine_pfad "$QT_WINDOWS/bin");$(wine_pfad "$_mingw_gcc");$(wine_pfad /usr/x86_64-w64-mingw32/lib)"
unset _mingw_gcc

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    DISPLAY= wineboot --init >/dev/null 2>&1
    wineserver --wait
    # Windows has "MS Sans Serif" as a bitmap font; Wine's own (fonts-wine)
    # stands in for it, so that the program meets it as on Windows.
    cp /usr/share/wine/fonts/sserife*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
fi
# Xvfb has no window manager: with managed windows Wine waits two seconds for
# one whenever a window closes. Unmanaged, Wine draws the frames itself.
if [ "${2:-}" = unverwaltet ] && ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg"; then
    DISPLAY= wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver --wait
fi

# The prefix's server and its helpers (services, winedevice, plugplay, and
# what they start later, such as rpcss), started before the tests and kept
# until wine_dienste_beenden, their output going to the log named. Left to
# the tests, the first Wine program would start them; they inherit its output
# and hold it open until the server ends, so CTest waits for that test as
# long; and a program that connects while the server ends between two tests
# loses its connection ("wine client error:0: recvmsg: Connection reset by peer").
# Programs that wait for the server to end (wineserver --wait) would wait for ever.
wine_dienste_starten() {
    local log=$1
    # A server left from before keeps whatever output its helpers inherited.
    wine_dienste_beenden
    # Persistent until told to end; it detaches, and wineboot returns once the helpers run.
    if ! { wineserver -p >"$log" 2>&1 && timeout 120 wineboot >>"$log" 2>&1; }; then
        echo "The Wine server or its helpers did not start in $WINEPREFIX; their output:" >&2
        cat "$log" >&2
        return 1
    fi
}
wine_dienste_beenden() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver --wait >/dev/null 2>&1 || true
}
