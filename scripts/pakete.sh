# Installs the Debian packages given as arguments that are not installed yet.
# Sourced by the other scripts; uses sudo only when not running as root.
installiere_fehlende() {
    local fehlend=()
    local paket
    for paket in "$@"; do
        dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed' ||
            fehlend+=("$paket")
    done
    [ ${#fehlend[@]} -eq 0 ] && return 0

    local als_root=()
    [ "$(id -u)" -eq 0 ] || als_root=(sudo)
    echo "Installing: ${fehlend[*]}"
    "${als_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${fehlend[@]}"
}

# What building and running the program needs.
PAKETE_PROGRAMM=(g++ cmake ninja-build qt6-base-dev fonts-liberation2)
# What the tests need on top.
PAKETE_TESTS=(libgtest-dev xvfb xauth xdotool desktop-file-utils appstream)
