#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

# A window needs a graphical session; say so before installing or building.
case "${QT_QPA_PLATFORM:-}" in
    "" | xcb* | wayland*)
        if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
            echo "The program shows a window and needs a graphical session, but there is" \
                 "no display (DISPLAY and WAYLAND_DISPLAY are unset). Start it from a" \
                 "desktop's terminal, or over SSH with X forwarding (ssh -X)." >&2
            exit 1
        fi
        ;;
esac

source scripts/pakete.sh
installiere_fehlende "${PAKETE_PROGRAMM[@]}"

cmake --preset programm
cmake --build --preset programm --parallel --target primzahl
exec ./build/window/primzahl "$@"
