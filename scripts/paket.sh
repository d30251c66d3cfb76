#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing and builds the Debian package as Debian does
# (dpkg-buildpackage from debian/), source and binary, into build-paket/:
# primzahlensieb_VERSION_ARCH.deb, its -dbgsym package, the source package
# and the .changes that lists them all.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
# debian/control's Build-Depends: the program's, the tests' and the packaging's.
installiere_fehlende "${PAKETE_PROGRAMM[@]}" "${PAKETE_TESTS[@]}" "${PAKETE_PAKET[@]}"

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
ziel=build-paket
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
(cd "$baum" && dpkg-buildpackage -us -uc -j"$(nproc)")
ls "$ziel"/*.deb "$ziel"/*.changes
