#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop finds the window's menu entry: on X11 the window's WM_CLASS
# class is the entry's StartupWMClass (Xvfb, xprop), under Wayland its app_id
# is the entry's name (Weston headless, which logs what its clients ask).
# The title stays "Kornalis 2001" on both.
#   desktop_zuordnung.sh PROGRAM DESKTOP_FILE
# Exit status 77 (skipped) when Xvfb, xdotool or x11-utils is missing; the
# Wayland half is skipped, and said so, without weston or qt6-wayland.
set -euo pipefail
programm=$1
eintrag=$2
source "$(dirname "$0")/hilfen/warten.sh"
braucht Xvfb xdotool xprop
arbeit=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$arbeit"' EXIT
fehler() {
    echo "FAIL: $1"
    cat "$arbeit"/programm-*.log 2>/dev/null || true
    grep -e 'xdg_toplevel' -e 'error' "$arbeit/weston.log" 2>/dev/null || true
    exit 1
}

kennung=$(basename "$eintrag" .desktop)
klasse=$(sed -n 's/^StartupWMClass=//p' "$eintrag")
[ -n "$klasse" ] || fehler "$eintrag has no StartupWMClass"

# X11: WM_CLASS is "instance", "class"; the desktop matches the class.
xvfb_starten "$arbeit" 1280x1024
QT_QPA_PLATFORM=xcb "$programm" >"$arbeit/programm-x11.log" 2>&1 &
pid=$!
fenster=$(timeout 30 \
          xdotool search --sync --onlyvisible --name '^Kornalis 2001$' | head -1) ||
    fehler "no window 'Kornalis 2001' on X11"
wm_class=$(xprop -id "$fenster" WM_CLASS)
echo "X11: $wm_class"
[[ $wm_class == *", \"$klasse\"" ]] ||
    fehler "X11: WM_CLASS's class is not the menu entry's StartupWMClass \"$klasse\""
kill "$pid"; wait "$pid" || true

# Wayland: the app_id the program gives its window, as the compositor got it.
if ! command -v weston >/dev/null; then
    echo "Wayland: skipped, weston is not installed (scripts/pakete.sh PAKETE_TESTS)"
    exit 0
fi
export XDG_RUNTIME_DIR="$arbeit/laufzeit"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --no-config --backend=headless-backend.so --socket=primzahl --idle-time=0 \
       --log="$arbeit/weston.log" --logger-scopes=log,proto >/dev/null 2>&1 &
for _ in $(seq 300); do [ -S "$XDG_RUNTIME_DIR/primzahl" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/primzahl" ] || fehler "weston did not start"
WAYLAND_DISPLAY=primzahl QT_QPA_PLATFORM=wayland "$programm" >"$arbeit/programm-wayland.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
    grep -q 'xdg_toplevel@[0-9]*\.set_app_id(' "$arbeit/weston.log" &&
        grep -q 'xdg_toplevel@[0-9]*\.set_title(' "$arbeit/weston.log" && break
    if ! kill -0 "$pid" 2>/dev/null; then
        if grep -q 'platform plugin "wayland"' "$arbeit/programm-wayland.log"; then
            echo "Wayland: skipped, Qt's Wayland plugin is not installed (qt6-wayland)"
            exit 0
        fi
        fehler "the program ended under Wayland"
    fi
    sleep 0.1
done
app_id=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\(.*\)").*/\1/p' "$arbeit/weston.log" | tail -1)
titel=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_title("\(.*\)").*/\1/p' "$arbeit/weston.log" | tail -1)
echo "Wayland: app_id \"$app_id\", title \"$titel\""
[ "$app_id" = "$kennung" ] || fehler "Wayland: the app_id is not the menu entry's name \"$kennung\""
[ "$titel" = "Kornalis 2001" ] || fehler "Wayland: the title is not \"Kornalis 2001\""
