#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The corresponding source of the Qt DLLs the Windows packages carry: Debian's
# qt6-base source package of the installed qt6-base-dev (the version
# scripts/qt-windows.sh builds from), fetched once per machine into a cache.
#
# Sourced: sets QT_QUELLE to the folder holding the package's .dsc and its
# tarballs. Run: prints it. Everything else goes to stderr.

qt_quelle_bereitstellen() (
    set -euo pipefail
    local version
    # The build machine's own: beside it another architecture's may be installed.
    version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/primzahlensieb"
    local ziel="$cache/qt6-base-$version-quelle"
    if [ -f "$ziel/.fertig" ]; then
        echo "$ziel"
        return 0
    fi
    rm -rf "$ziel" "$ziel.apt"
    mkdir -p "$ziel"

    # From the mirror the installed qt6-base-dev came from, through an apt
    # state of its own, as scripts/qt-windows.sh fetches it.
    local herkunft
    herkunft=$(apt-cache policy qt6-base-dev |
               awk '/\*\*\*/ { f = 1; next } f && $2 ~ /:\/\// { print $2, $3; exit }')
    if [ -z "$herkunft" ]; then
        echo "qt6-base-dev is installed from no known mirror; cannot fetch its source" >&2
        return 1
    fi
    local uri=${herkunft% *} ablage=${herkunft#* }
    local apt="$ziel.apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    echo "deb-src $uri ${ablage%%/*} ${ablage#*/}" >"$apt/sources.list"
    local apt_optionen=(-o "Dir::Etc::SourceList=$apt/sources.list"
                        -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                        -o "Dir::State::Lists=$apt/lists"
                        -o "Dir::Cache=$apt/cache")
    [ "$(id -u)" -ne 0 ] || apt_optionen+=(-o APT::Sandbox::User=root)
    echo "Fetching the qt6-base $version source for the Windows packages" >&2
    apt-get "${apt_optionen[@]}" -qq update >&2
    # apt checks the files against the signed index's hashes.
    (cd "$ziel" && apt-get "${apt_optionen[@]}" -qq source --download-only "qt6-base=$version" >&2)
    rm -rf "$apt"
    touch "$ziel/.fertig"
    echo "$ziel"
)

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    qt_quelle_bereitstellen
else
    QT_QUELLE=$(qt_quelle_bereitstellen)
fi
