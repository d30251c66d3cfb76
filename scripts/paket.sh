#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing and builds the Debian package as Debian does
# (dpkg-buildpackage from debian/), source and binary, into build-paket/:
# primzahlensieb_VERSION_ARCH.deb, its -dbgsym package, the source package
# and the .changes that lists them all.
#   scripts/paket.sh          for this machine's architecture, into build-paket/
#   scripts/paket.sh arm64    cross-built as Debian cross-builds (build
#                             dependencies of the target's architecture beside
#                             the machine's, profiles cross and nocheck: the
#                             tests run under emulation in scripts/arm64.sh),
#                             into build-paket-arm64/
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh

architektur=${1:-$(dpkg --print-architecture)}
ziel=build-paket
quer=()
if [ "$architektur" != "$(dpkg --print-architecture)" ]; then
    [ "$architektur" = arm64 ] || { echo "usage: bash scripts/paket.sh [arm64]" >&2; exit 2; }
    architektur_hinzufuegen arm64
    installiere_fehlende "${PAKETE_ARM64[@]}"
    ziel=build-paket-$architektur
    quer=(-a"$architektur" -Pcross,nocheck)
    export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }nocheck"
else
    # debian/control's Build-Depends: the program's, the tests' and the packaging's.
    installiere_fehlende "${PAKETE_PROGRAMM[@]}" "${PAKETE_TESTS[@]}" "${PAKETE_PAKET[@]}"
fi

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
baum=$ziel/primzahlensieb-$upstream
rm -rf "$ziel"
mkdir -p "$baum"
# This tree as it is, committed or not, without what git ignores (the build folders).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' datei; do [ -e "$datei" ] && printf '%s\0' "$datei"; done |
        tar --null -T - -cf - | tar -xf - -C "$baum"
else
    tar --exclude='./build*' -cf - . | tar -xf - -C "$baum"
fi
# The upstream tarball is the tree without debian/.
tar -C "$ziel" --sort=name --owner=0 --group=0 --numeric-owner --exclude="${baum##*/}/debian" \
    -cJf "$ziel/primzahlensieb_$upstream.orig.tar.xz" "${baum##*/}"
# The build's log, as Debian's buildds keep it: blhc reads the compiler's and
# linker's flags from it (scripts/paket-pruefen.sh, scripts/arm64.sh). It
# opens, as theirs do, with the build options and so the number of jobs,
# from which blhc knows how far apart a parallel build may print a step and
# its compiler line (10 lines unless told; 13 jobs printed them 14 apart).
auftraege=$(nproc)
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$auftraege"
{ echo "DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS"
  cd "$baum" && dpkg-buildpackage -us -uc -j"$auftraege" "${quer[@]}"; } 2>&1 | tee "$ziel/bau.log"
ls "$ziel"/*.deb "$ziel"/*.changes
