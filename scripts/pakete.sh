# SPDX-License-Identifier: MIT
# Installs the Debian packages given as arguments that are not installed yet.
# Sourced by the other scripts; uses sudo only when not running as root.

# Runs a command as root: directly when root, else through sudo; without
# sudo, says what to do and ends the script.
als_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "Installing packages needs root, and sudo is not installed:" \
             "run as root, or install sudo." >&2
        exit 1
    fi
}

installiere_fehlende() {
    local fehlend=()
    local paket eigene
    eigene=$(dpkg --print-architecture)
    for paket in "$@"; do
        # A name without architecture means the machine's own (or all): with
        # multiarch, the same name may be installed for arm64 alone.
        case $paket in
            *:*) dpkg-query -W -f='${Status}\n' "$paket" 2>/dev/null | grep -q '^install ok installed$' ;;
            *) dpkg-query -W -f='${Status} ${Architecture}\n' "$paket" 2>/dev/null |
                   grep -q -E "^install ok installed ($eigene|all)\$" ;;
        esac || fehlend+=("$paket")
    done
    [ ${#fehlend[@]} -eq 0 ] && return 0

    # apt's own progress, so that the first run's download (some hundred
    # packages) shows how far it is; in a log without its progress bar.
    local leise=()
    [ -t 1 ] || leise=(-q)
    echo "Installing: ${fehlend[*]} (and what they need)"
    als_root apt-get "${leise[@]}" update
    apt_als_root "${leise[@]}" install --no-install-recommends "${fehlend[@]}"
}

# apt-get with its arguments, as root, asking nothing; env, since sudo passes
# no environment; waits for another apt that holds the lock.
apt_als_root() {
    als_root env DEBIAN_FRONTEND=noninteractive apt-get -y -o Dpkg::Use-Pty=0 \
        -o DPkg::Lock::Timeout=300 "$@"
}

# apt-get with its arguments, as root, without its progress lines and dpkg's
# per-package lines: those go to a log, shown only when apt-get fails.
apt_leise() {
    local protokoll status=0
    protokoll=$(mktemp)
    apt_als_root -qq "$@" >"$protokoll" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$protokoll" >&2
        echo "apt-get $* failed with status $status" >&2
    fi
    rm -f "$protokoll"
    return "$status"
}

# After a run through sudo the build folders belong to root, and the user's
# next run could not write to them: takes back every build folder of the
# clone that holds anything not the caller's (through sudo, once).
ordner_zurueckholen() {
    [ "$(id -u)" -ne 0 ] || return 0
    local ordner fremd=()
    for ordner in build build-*; do
        [ -d "$ordner" ] || continue
        [ -z "$(find "$ordner" ! -user "$(id -u)" -print -quit 2>/dev/null)" ] || fremd+=("$ordner")
    done
    [ ${#fremd[@]} -eq 0 ] && return 0
    echo "${fremd[*]}: left to root by a run through sudo, taken back for $(id -un)"
    als_root chown -R "$(id -u):$(id -g)" "${fremd[@]}"
}

# What building and running the program needs: Qt's German translation is
# built into the program; libxkbcommon-dev spares each configure Qt's
# "Could NOT find XKB"; libxcb1-dev asks the window manager for the frame;
# fonts-dejavu-core gives Qt's dialogs and menus a proportional "sans-serif"
# (with Liberation's alone it is Liberation Mono); libice-dev and libsm-dev:
# the session manager's connection (and the tests' session manager).
PAKETE_PROGRAMM=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n libxkbcommon-dev
                 libxcb1-dev libice-dev libsm-dev fonts-liberation2 fonts-dejavu-core)
# What building the Debian package (debian/) and checking it need on top.
PAKETE_PAKET=(debhelper dpkg-dev fakeroot lintian devscripts blhc binutils man-db groff-base)
# What the tests need on top.
# dbus-daemon, at-spi2-core, python3-gi and gir1.2-glib-2.0: the AT-SPI client's
# test; openbox and x11-utils: the frame's tests under a window manager;
# qt6-gtk-platformtheme: the window under GTK's dark theme; locales: the
# definitions the decimal separator's tests build their locales from; weston
# and qt6-wayland: the window's app_id under Wayland.
PAKETE_TESTS=(libgtest-dev xvfb xauth xdotool x11-utils openbox desktop-file-utils appstream
              dbus-daemon at-spi2-core python3-gi gir1.2-glib-2.0 qt6-gtk-platformtheme locales
              weston qt6-wayland)
# The tests' second compiler (scripts/test.sh --clang).
PAKETE_CLANG=(clang)
# The fuzzers: clang (libFuzzer itself comes with clang's version, see
# scripts/fuzz.sh) and llvm's llvm-symbolizer, which turns the addresses of a
# crash's stack into functions and lines.
PAKETE_FUZZ=(clang llvm)
# What building Qt for Windows needs (the host's Qt supplies moc, uic, rcc).
PAKETE_WINDOWS_QT=(cmake ninja-build perl xz-utils dpkg-dev qt6-base-dev g++-mingw-w64-x86-64-posix)
# What cross-building, testing and packaging the program for Windows needs on
# top (locales: the German system the Wine check plays).
PAKETE_WINDOWS=(wine wine64 fonts-wine fonts-liberation2 nsis python3-pefile xvfb xauth xdotool imagemagick
                tesseract-ocr tesseract-ocr-eng unzip qt6-translations-l10n locales openbox x11-utils)

# Cross-building for 64-bit ARM (arm64, a Raspberry Pi's Debian) and testing
# under emulation: the cross compiler, qemu-user (run through CMake's
# emulator, no binfmt registration), and the target's libraries from
# Debian's own arm64 packages beside the machine's (multiarch; dpkg must
# know the architecture, see architektur_hinzufuegen). Qt's tools (moc, uic,
# rcc) are the build machine's; GoogleTest is built from its source.
PAKETE_ARM64=(crossbuild-essential-arm64 qemu-user-static qt6-base-dev qt6-base-dev:arm64
              qt6-translations-l10n libxkbcommon-dev:arm64 libxcb1-dev:arm64 libice-dev:arm64
              libsm-dev:arm64 libgtest-dev fonts-liberation2 fonts-dejavu-core
              xvfb xauth xdotool x11-utils "${PAKETE_PAKET[@]}")

# Lets dpkg install packages of a foreign architecture (multiarch), once:
# apt fetches that architecture's package lists from then on.
architektur_hinzufuegen() {
    dpkg --print-foreign-architectures | grep -qx "$1" && return 0
    echo "Adding the architecture $1 to dpkg (multiarch)"
    als_root dpkg --add-architecture "$1"
    als_root apt-get update -qq
}

# How many tests run at once: twice the processors, since many tests wait on
# a window, a dialog or a helper program and leave theirs idle meanwhile (each
# waits for what it needs, so the load cannot fail it); at most 16, or the
# largest searches under the sanitizers would want more memory than a machine
# with many processors may have; never fewer than the processors.
testauftraege() {
    local n
    n=$(nproc)
    local doppelt=$((2 * n))
    [ "$doppelt" -le 16 ] || doppelt=16
    [ "$doppelt" -ge "$n" ] || doppelt=$n
    echo "$doppelt"
}

# libFuzzer and the sanitizers' runtime, of the installed clang's own version.
clang_laufzeit() { echo "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"; }

# Run rather than sourced, as `bash scripts/pakete.sh alle`: installs what
# every script needs, at once. CI does so first, so that no apt-get run meets
# another while Qt for Windows builds beside the other steps.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    [ "${1:-}" = alle ] || { echo "usage: bash scripts/pakete.sh alle" >&2; exit 2; }
    installiere_fehlende "${PAKETE_PROGRAMM[@]}" "${PAKETE_TESTS[@]}" "${PAKETE_CLANG[@]}" \
        "${PAKETE_FUZZ[@]}" "${PAKETE_PAKET[@]}" "${PAKETE_WINDOWS_QT[@]}" "${PAKETE_WINDOWS[@]}"
    architektur_hinzufuegen arm64
    installiere_fehlende "${PAKETE_ARM64[@]}"
    installiere_fehlende "$(clang_laufzeit)"
fi
