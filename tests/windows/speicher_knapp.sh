#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows test program under Wine on a system that reports little
# memory left: Wine takes what Windows reports as the rest of the commit
# limit from /proc/meminfo, which a mount namespace of its own replaces.
#   speicher_knapp.sh KIB-FREE PROGRAM [ARGUMENTS...]
# Exit status 77 (skipped) where no mount namespace can be had (not root).
set -euo pipefail
frei=$1; shift
unshare --mount true 2>/dev/null || { echo "no mount namespace: skipped"; exit 77; }
meminfo=$(mktemp)
trap 'rm -f "$meminfo"' EXIT
printf '%s\n' "MemTotal: $((frei * 2)) kB" "MemFree: $frei kB" "MemAvailable: $frei kB" \
    "Buffers: 0 kB" "Cached: 0 kB" "SwapTotal: 0 kB" "SwapFree: 0 kB" >"$meminfo"
unshare --mount bash -c 'mount --bind "$1" /proc/meminfo && shift && exec bash "$0" "$@"' \
    "$(dirname "$0")/unter_wine.sh" "$meminfo" "$@"
