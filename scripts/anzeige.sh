# SPDX-License-Identifier: MIT
# Whether the graphical session the program would use answers, told before
# anything is installed or built. Sourced by start.sh. Uses only what every
# Debian system has (bash, Perl's Socket from perl-base); xdpyinfo when it is
# there, which also sees an X server that refuses us.

# anzeige_antwortet X11|WAYLAND: status 0 when DISPLAY's X server or
# WAYLAND_DISPLAY's compositor takes a connection, 1 when not; 2 when it
# cannot be told here (a display form not known, no Perl).
anzeige_antwortet() {
    case $1 in
        X11)
            [ -n "${DISPLAY:-}" ] || return 1
            if command -v xdpyinfo >/dev/null 2>&1; then
                xdpyinfo >/dev/null 2>&1
                return
            fi
            local nummer
            # ":N", ":N.S" and "unix:N" on this machine; "HOST:N" over TCP (ssh -X: localhost:10).
            if [[ $DISPLAY =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]]; then
                nummer=${BASH_REMATCH[2]}
                _verbindet unix "/tmp/.X11-unix/X$nummer"
            elif [[ $DISPLAY =~ ^([^/:]+|\[[0-9a-fA-F:]+\]):([0-9]+)(\.[0-9]+)?$ ]]; then
                local rechner=${BASH_REMATCH[1]}
                nummer=${BASH_REMATCH[2]}
                _verbindet tcp "${rechner//[\[\]]/}" $((6000 + nummer))
            else
                return 2
            fi
            ;;
        WAYLAND)
            [ -n "${WAYLAND_DISPLAY:-}" ] || return 1
            local socket=$WAYLAND_DISPLAY
            [[ $socket == /* ]] || socket="${XDG_RUNTIME_DIR:-/nonexistent}/$socket"
            _verbindet unix "$socket"
            ;;
    esac
}

# _verbindet unix PATH | tcp HOST PORT: a connection is taken (for an X
# server's PATH also its abstract socket, Linux's first choice).
_verbindet() {
    command -v perl >/dev/null 2>&1 || return 2
    perl -MSocket -MIO::Socket::INET -e '
        my ($art, $ziel, $port) = @ARGV;
        $SIG{ALRM} = sub { exit 1 };  # a server that takes no connection does not answer
        alarm 10;
        if ($art eq "tcp") {
            exit(IO::Socket::INET->new(PeerAddr => $ziel, PeerPort => $port, Timeout => 10) ? 0 : 1);
        }
        for my $name ("\0$ziel", $ziel) {
            socket(my $s, PF_UNIX, SOCK_STREAM, 0) or exit 2;
            exit 0 if connect($s, pack_sockaddr_un($name));
        }
        exit 1;
    ' "$@"
}

# Answers, or cannot be told here: then the program itself says so if it must.
_nicht_stumm() {
    local status=0
    anzeige_antwortet "$1" || status=$?
    [ "$status" -ne 1 ]
}

# anzeige_pruefen: ends the script with a plain message and status 1 when the
# platform Qt would use has no display that answers.
anzeige_pruefen() {
    local was=
    case "${QT_QPA_PLATFORM:-}" in
        "") _nicht_stumm X11 || _nicht_stumm WAYLAND || was="X11 or Wayland" ;;
        xcb*) _nicht_stumm X11 || was=X11 ;;
        wayland*) _nicht_stumm WAYLAND || was=Wayland ;;
        *) return 0 ;;  # offscreen, vnc …: Qt's own concern
    esac
    [ -n "$was" ] || return 0
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "The program shows a window and needs a graphical session, but there is" \
             "no display (DISPLAY and WAYLAND_DISPLAY are unset). Start it from a" \
             "desktop's terminal, or over SSH with X forwarding (ssh -X)." >&2
    else
        echo "The program shows a window, but no $was display answers" \
             "(DISPLAY=${DISPLAY:-unset}, WAYLAND_DISPLAY=${WAYLAND_DISPLAY:-unset}): is the" \
             "graphical session still running? Start the program from a desktop's terminal," \
             "or over SSH with X forwarding (ssh -X)." >&2
    fi
    exit 1
}
