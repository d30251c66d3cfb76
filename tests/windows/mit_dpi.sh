#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows test program under Wine with the screen at the given pixels
# per inch (the prefix's LogPixels, where Windows keeps the display's scale:
# 96 is 100 %, 120 is 125 %, 144 is 150 %), and puts 96 back afterwards.
# The server holds the registry, so the program sees the value at once, with
# no wait for the server to end (the one scripts/windows.sh keeps for the
# whole test run never does).
#   mit_dpi.sh DPI PROGRAM [ARGUMENTS...]
set -euo pipefail
dpi=$1; shift
setze() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'setze 96' EXIT
setze "$dpi"
bash "$(dirname "$0")/unter_wine.sh" "$@"
