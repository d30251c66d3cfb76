#!/usr/bin/env bash
# Builds the package, installs it with apt-get, checks that the menu entry,
# the icons and the metainfo are where the desktop expects them and valid,
# starts the installed program under Xvfb (also with Qt's options, which it
# must ignore) and ends it with "&Ja", then
# removes the package and checks that nothing is left.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_fehlende xvfb xauth xdotool desktop-file-utils appstream

bash scripts/paket.sh
paket=$(ls "$PWD"/build-paket/primzahlensieb_*.deb | head -1)
echo "== $paket =="
dpkg-deb -I "$paket"
dpkg-deb -c "$paket"

als_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$paket"
id=de.primzahlensieb.Primzahlensieb
dateien=(/usr/bin/primzahl
         /usr/share/applications/$id.desktop
         /usr/share/metainfo/$id.metainfo.xml
         /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,256x256}/apps/$id.png)
for datei in "${dateien[@]}"; do
    [ -f "$datei" ] || { echo "missing: $datei"; exit 1; }
done
desktop-file-validate /usr/share/applications/$id.desktop
appstreamcli validate --no-net /usr/share/metainfo/$id.metainfo.xml
bash tests/xvfb_rauchtest.sh /usr/bin/primzahl
bash tests/xvfb_rauchtest.sh /usr/bin/primzahl -qwindowtitle Fremd -stylesheet tests/fremd.qss

als_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 primzahlensieb
for datei in "${dateien[@]}"; do
    [ ! -e "$datei" ] || { echo "left behind: $datei"; exit 1; }
done
echo "package built, installed, started and removed"
