#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows test program under Wine with the user's own decimal
# separator in the regional settings (sDecimal, as the control panel writes
# it), and takes it away afterwards, so that the locale's own comes back.
#   mit_dezimaltrenner.sh TRENNER PROGRAM [ARGUMENTS...]
set -euo pipefail
trenner=$1; shift
schluessel='HKCU\Control Panel\International'
trap 'wine reg delete "$schluessel" /v sDecimal /f >/dev/null 2>&1; wineserver --wait' EXIT
wine reg add "$schluessel" /v sDecimal /d "$trenner" /f >/dev/null 2>&1
wineserver --wait
wine "$@"
