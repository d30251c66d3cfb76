#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing (the arm64 architecture for dpkg among it, see
# scripts/pakete.sh), cross-builds the program and all tests for arm64 into
# build-arm64/ and runs them under qemu-user, offscreen; the window's tests
# in the real window (Xvfb) and the longest reference runs are left to the
# native builds (see below). Then builds the arm64 package and checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
source scripts/haertung.sh
architektur_hinzufuegen arm64
installiere_fehlende "${PAKETE_ARM64[@]}"

# Left out under emulation, each run by every native build:
# - the checks of the address space a search or its threads take, and of the
#   search refused under a capped one: qemu-user maps itself and the program
#   into one process, so what is capped or counted there is the emulator's;
# - the longest reference runs at 999999999 (the listing and the count at
#   every thread count, the largest listing, the largest limits byte for
#   byte), which take many minutes each under the emulator on two cores.
#   The same code is checked under emulation on every smaller limit and on
#   the 1 GiB board (speichermangel_gruppen).
ausgelassen='TheAddressSpaceLimitCountsWhatTheProcessMaps|HoldsNoAddressSpaceBeyondItsRuns'
ausgelassen+='|OutOfMemoryIsReportedAndTheCursorRestored|TheThreadsCostLittleAddressSpace'
ausgelassen+='|Parallel\.CountAndLinesAreTheSameForEveryThreadCount|Parallel\.TheLargestListing'
ausgelassen+='|Parallel\.TheLargestLimitIsTheReferenceForEveryThreadCount'
ausgelassen+='|AuflistungZeilen\.TheLargestListing|Sieb\.LargestLimitsMatchTheReferenceByteForByte'

cmake --preset arm64
cmake --build --preset arm64
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-arm64 --output-on-failure --no-tests=error --parallel "$(testauftraege)" \
    -E "$ausgelassen"

# The package, cross-built as Debian does, checked as the machine's own is
# (scripts/paket-pruefen.sh), but not installed: its program runs only
# under the emulator, which the tests above did.
bash scripts/paket.sh arm64
echo "== lintian -I --pedantic (arm64) =="
lintian -I --pedantic --fail-on error,warning,info,pedantic build-paket-arm64/primzahlensieb_*.changes ||
    { echo "lintian: tags above (fix them, or override them in debian/ with the reason)"; exit 1; }
entpackt=build-paket-arm64/entpackt
dpkg-deb -x build-paket-arm64/primzahlensieb_*_arm64.deb "$entpackt"
dpkg-deb -x build-paket-arm64/primzahlensieb-dbgsym_*_arm64.deb "$entpackt"
programm=$entpackt/usr/bin/primzahl
# hardening-check knows only x86's landing pads and reads arm64's control
# flow protection as missing: PAC and BTI are looked for here instead.
installiere_fehlende blhc
haertung_pruefen "$programm" "$(find "$entpackt/usr/lib/debug" -name '*.debug' | head -1)" \
    build-paket-arm64/bau.log aarch64-linux-gnu-readelf '^ Control flow integrity: no'
code=$(aarch64-linux-gnu-objdump -d --no-show-raw-insn "$programm")
for befehl in paciasp autiasp 'bti\s+c'; do
    grep -q -E "\s$befehl" <<<"$code" ||
        { echo "no $befehl in $programm: built without -mbranch-protection=standard"; exit 1; }
done
echo " Control flow integrity: yes (PAC and BTI instructions: -mbranch-protection=standard)"
echo "arm64: built, tested under qemu-user, packaged and checked"
