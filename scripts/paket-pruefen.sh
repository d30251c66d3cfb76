#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the package (source and binary), checks it with lintian (no tag at
# all: every informational one is fixed or overridden in debian/), installs
# it with apt-get, checks the installed program's hardening, that the menu
# entry, the icons, the metainfo and the manual pages are where the desktop
# and man expect them and valid, starts the installed program under Xvfb
# (also with Qt's options, which it must ignore) and ends it with "&Ja",
# then removes the package and checks that nothing is left.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
source scripts/haertung.sh
installiere_fehlende xvfb xauth xdotool desktop-file-utils appstream "${PAKETE_PAKET[@]}"

bash scripts/paket.sh
paket=$(ls "$PWD"/build-paket/primzahlensieb_*.deb | head -1)
echo "== $paket =="
dpkg-deb -I "$paket"
dpkg-deb -c "$paket"
ls -l build-paket/*.deb

echo "== lintian -I --pedantic =="
# Fails on any tag shown, down to the pedantic ones.
lintian -I --pedantic --fail-on error,warning,info,pedantic build-paket/primzahlensieb_*.changes ||
    { echo "lintian: tags above (fix them, or override them in debian/ with the reason)"; exit 1; }

apt_leise install "$paket"
echo "installed: $paket"
# A failed check below leaves no package behind.
trap 'apt_leise purge primzahlensieb || true' EXIT
id=de.primzahlensieb.Primzahlensieb
dateien=(/usr/bin/primzahl
         /usr/share/applications/$id.desktop
         /usr/share/metainfo/$id.metainfo.xml
         /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,256x256}/apps/$id.png
         /usr/share/man/man1/primzahl.1.gz
         /usr/share/man/de/man1/primzahl.1.gz)
for datei in "${dateien[@]}"; do
    [ -f "$datei" ] || { echo "missing: $datei"; exit 1; }
done

symbole=$(mktemp -d)
dpkg-deb -x build-paket/primzahlensieb-dbgsym_*.deb "$symbole"
haertung_pruefen /usr/bin/primzahl "$(find "$symbole/usr/lib/debug" -name '*.debug' | head -1)" \
    build-paket/bau.log readelf
rm -rf "$symbole"

echo "== man primzahl, man -L de primzahl =="
[ "$(LC_ALL=C.UTF-8 man -w primzahl)" = /usr/share/man/man1/primzahl.1.gz ] || { man -w primzahl; exit 1; }
[ "$(man -L de -w primzahl)" = /usr/share/man/de/man1/primzahl.1.gz ] || { man -L de -w primzahl; exit 1; }
# Each page in its language, without warnings from groff; wide, so that no
# line breaks into the sentence looked for.
for sprache_satz in "en:reads no command line" "de:liest keine Befehlszeile"; do
    sprache=${sprache_satz%%:*}
    warnungen=$(LC_ALL=C.UTF-8 man -L "$sprache" --warnings -E UTF-8 -Tutf8 -Z primzahl 2>&1 >/dev/null)
    [ -z "$warnungen" ] || { echo "man -L $sprache primzahl: $warnungen"; exit 1; }
    seite=$(MANWIDTH=1000 man -L "$sprache" primzahl 2>&1)
    grep -q -F "${sprache_satz#*:}" <<<"$seite" || { echo "man -L $sprache primzahl:"; echo "$seite"; exit 1; }
    sed -n '/^\(NAME\|BEZEICHNUNG\)$/,+1p' <<<"$seite"
done
desktop-file-validate /usr/share/applications/$id.desktop
appstreamcli validate --no-net /usr/share/metainfo/$id.metainfo.xml
bash tests/xvfb_rauchtest.sh /usr/bin/primzahl
bash tests/xvfb_rauchtest.sh /usr/bin/primzahl -qwindowtitle Fremd -stylesheet tests/fremd.qss

trap - EXIT
apt_leise purge primzahlensieb
echo "purged: primzahlensieb"
for datei in "${dateien[@]}"; do
    [ ! -e "$datei" ] || { echo "left behind: $datei"; exit 1; }
done
echo "package built, installed, started and removed"
