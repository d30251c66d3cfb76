#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wine wrapper on stand-ins for Wine: a start that failed before the
# program printed anything is tried again; a program's own failure, its
# status, its arguments and its two streams are passed on as they are.
set -uo pipefail
huelle=$(cd "$(dirname "$0")" && pwd)/unter_wine.sh
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
fehler() { echo "FAILED: $1"; echo "stdout: $(cat "$ordner/aus")"; echo "stderr: $(cat "$ordner/err")"; exit 1; }

# A stand-in that fails its first N starts as described, then runs "the program":
# it prints its arguments and its first line of input to stdout, "auf stderr"
# to stderr, and ends with status S.
#   attrappe NAME N silent|clienterror|ownfailure S
attrappe() {
    cat >"$ordner/$1" <<EOS
#!/usr/bin/env bash
n=\$(cat "$ordner/$1.starts" 2>/dev/null || echo 0)
echo \$((n + 1)) >"$ordner/$1.starts"
if [ "\$n" -lt $2 ]; then
    case $3 in
        silent) exit 1 ;;
        clienterror) echo "wine client error:74c: sendmsg: Socket operation on non-socket" >&2; exit 1 ;;
        ownfailure) echo "[  FAILED  ] Test.Case"; exit 1 ;;
    esac
fi
printf '<%s>' "\$@"; echo
read -r zeile; echo "stdin: \$zeile"
echo "auf stderr" >&2
exit $4
EOS
    chmod +x "$ordner/$1"
}

# name, failed starts, how, final status, expected status, expected starts
while read -r name n wie s erwartet starts; do
    attrappe "$name" "$n" "$wie" "$s"
    PRIMZAHL_WINE="$ordner/$name" bash "$huelle" prog.exe "a b" c \
        <<<"eingabe" >"$ordner/aus" 2>"$ordner/err"
    status=$?
    [ "$status" -eq "$erwartet" ] || fehler "$name: status $status, not $erwartet"
    [ "$(cat "$ordner/$name.starts")" -eq "$starts" ] ||
        fehler "$name: $(cat "$ordner/$name.starts") starts, not $starts"
    if [ "$starts" -gt "$n" ]; then
        # The program ran: its arguments verbatim on stdout, its stderr on stderr.
        grep -qx '<prog.exe><a b><c>' "$ordner/aus" || fehler "$name: arguments or stdout not passed on"
        grep -qx 'stdin: eingabe' "$ordner/aus" || fehler "$name: stdin not passed on"
        grep -qx 'auf stderr' "$ordner/err" || fehler "$name: stderr not passed on"
        grep -q 'auf stderr' "$ordner/aus" && fehler "$name: stderr on stdout"
    fi
    if [ "$wie" = ownfailure ]; then
        grep -q 'FAILED' "$ordner/aus" || fehler "$name: the program's own output was lost"
    fi
    echo "$name: status $status after $starts starts"
done <<'FAELLE'
runs                   0 silent      0  0 1
runs_and_skips         0 silent      77 77 1
silent_twice           2 silent      0  0 3
client_error_once      1 clienterror 0  0 2
silent_always          5 silent      0  1 3
own_failure_stands     1 ownfailure  0  1 1
FAELLE
