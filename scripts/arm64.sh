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
cmake --build --preset arm64 --parallel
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
echo "== hardening-check (arm64) =="
bericht=$(hardening-check "$programm" 2>/dev/null) || true
echo "$bericht"
# hardening-check reads arm64's control flow protection as missing (it knows
# only x86's landing pads) and finds no stack clash probe where no frame is
# larger than arm64's 64 KiB guard: those two are checked here instead; every
# other line must be "yes".
if sed 1d <<<"$bericht" | grep -v -e ': yes' -e '^ Stack clash protection: unknown' \
        -e '^ Control flow integrity: no'; then
    echo "hardening-check: not every line is yes"; exit 1
fi
code=$(aarch64-linux-gnu-objdump -d --no-show-raw-insn "$programm")
for befehl in paciasp autiasp 'bti\s+c'; do
    grep -q -E "\s$befehl" <<<"$code" ||
        { echo "no $befehl in $programm: built without -mbranch-protection=standard"; exit 1; }
done
echo " Control flow integrity: yes (PAC and BTI instructions: -mbranch-protection=standard)"
symbole=$(find "$entpackt/usr/lib/debug" -name '*.debug' | head -1)
ohne=$(aarch64-linux-gnu-readelf --debug-dump=info "$symbole" 2>/dev/null | grep DW_AT_producer |
       grep -c -v -e '-fstack-clash-protection' || true)
[ "$ohne" -eq 0 ] || { echo "$ohne units of $programm compiled without -fstack-clash-protection"; exit 1; }
echo " Stack clash protection: yes (compiled with -fstack-clash-protection; no frame needs probes)"
echo "arm64: built, tested under qemu-user, packaged and checked"
