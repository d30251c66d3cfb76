#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The CI scripts on stand-in steps: each must fail when a step it runs fails,
# and pass when none does. Each script is run from a copy in a scratch tree
# whose other scripts, and the tools it calls (cmake, ctest, clang, dpkg-deb,
# lintian), are stand-ins that record their call and succeed or fail as the
# case asks; so nothing is built or installed.
#   ci_skripte_test.sh ci|fuzz|fuzz-lauf|paket
set -uo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
fehler() { echo "FAILED: $1"; echo "$2"; exit 1; }

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
baum=$arbeit/baum werkzeuge=$arbeit/werkzeuge protokoll=$arbeit/protokoll
mkdir -p "$baum/scripts" "$baum/.ci" "$werkzeuge"
export PATH="$werkzeuge:$PATH" PROTOKOLL=$protokoll

# A stand-in that records its name and arguments and ends with status 1 when
# its name is in $SCHEITERN, else 0.
attrappe() {
    cat >"$1" <<'EOF'
#!/usr/bin/env bash
echo "$(basename "$0") $*" >>"$PROTOKOLL"
for name in ${SCHEITERN:-}; do
    [ "$name" = "$(basename "$0")" ] && { echo "$(basename "$0") fails"; exit 1; }
done
exit 0
EOF
    chmod +x "$1"
}

# Runs the command in $@ with SCHEITERN=$scheitern, into $ausgabe and $status.
laufen() {
    : >"$protokoll"
    ausgabe=$(SCHEITERN=$scheitern "$@" 2>&1)
    status=$?
}

case "${1:-}" in
ci)
    # .ci/run: every step it names is a stand-in; a failing step ends the run
    # at once, with its status.
    cp "$wurzel/.ci/run" "$baum/.ci/run"
    for skript in "$wurzel"/scripts/*; do attrappe "$baum/scripts/$(basename "$skript")"; done
    scheitern="" laufen bash "$baum/.ci/run"
    [ "$status" -eq 0 ] || fehler "the run failed with no failing step" "$ausgabe"
    grep -qx "test.sh " "$protokoll" || fehler "scripts/test.sh was not run" "$(cat "$protokoll")"
    grep -qx "arm64.sh " "$protokoll" || fehler "scripts/arm64.sh was not run" "$(cat "$protokoll")"
    schritte=$(wc -l <"$protokoll")
    echo "no step failing: status 0, $schritte steps run"
    grep -qx "qt-windows.sh " "$protokoll" || fehler "Qt for Windows was not built" "$(cat "$protokoll")"
    # The first step, one in the middle, the last; and Qt for Windows, which
    # builds beside the others (so its line may come anywhere): the run stops
    # before the Windows step.
    for scheitern in pakete.sh test.sh fuzz.sh arm64.sh windows.sh qt-windows.sh; do
        laufen bash "$baum/.ci/run"
        [ "$status" -ne 0 ] || fehler "the run ended with status 0 though $scheitern failed" "$ausgabe"
        letzter=$(grep -v '^qt-windows.sh ' "$protokoll" | tail -1 | cut -d' ' -f1)
        if [ "$scheitern" = qt-windows.sh ]; then
            [ "$letzter" = paket-pruefen.sh ] ||
                fehler "the run did not stop before the Windows step" "$(cat "$protokoll")"
        else
            [ "$letzter" = "$scheitern" ] ||
                fehler "the run went on after $scheitern failed" "$(cat "$protokoll")"
        fi
        grep -q "CI done" <<<"$ausgabe" && fehler "the run says it is done though $scheitern failed" "$ausgabe"
        echo "$scheitern failing: status $status, the run stopped there ($(wc -l <"$protokoll") of $schritte steps)"
    done
    ;;
fuzz)
    # scripts/fuzz.sh: the two targets run at once; the failure of either
    # one, or of both, fails the script and names the target.
    cp "$wurzel/scripts/fuzz.sh" "$baum/scripts/"
    cat >"$baum/scripts/pakete.sh" <<'EOF'
installiere_fehlende() { :; }
clang_laufzeit() { echo libclang-rt-16-dev; }
EOF
    for werkzeug in cmake ctest; do attrappe "$werkzeuge/$werkzeug"; done
    printf '#!/bin/sh\necho 16.0.0\n' >"$werkzeuge/clang" && chmod +x "$werkzeuge/clang"
    # The runner's stand-in: fails for the targets named in $SCHEITERN; the
    # one that fails ends first, so that its status must be kept until waited for.
    cat >"$baum/scripts/fuzz-lauf.sh" <<'EOF'
name=$(basename "$1")
echo "fuzz-lauf.sh $name $4" >>"$PROTOKOLL"
for ziel in ${SCHEITERN:-}; do
    [ "$ziel" = "$name" ] && { echo "log of $name: FAILED"; exit 1; }
done
sleep 0.5
echo "log of $name: done"
EOF
    for scheitern in "" fuzz_konvertierung fuzz_suche "fuzz_konvertierung fuzz_suche"; do
        laufen bash "$baum/scripts/fuzz.sh" 7
        for ziel in fuzz_konvertierung fuzz_suche; do
            grep -qx "fuzz-lauf.sh $ziel 7" "$protokoll" || fehler "$ziel was not run for 7 s" "$(cat "$protokoll")"
            grep -q "log of $ziel" <<<"$ausgabe" || fehler "the log of $ziel is not shown" "$ausgabe"
        done
        if [ -z "$scheitern" ]; then
            [ "$status" -eq 0 ] || fehler "fuzz.sh failed with no failing target" "$ausgabe"
            grep -q "fuzzing: no failure" <<<"$ausgabe" || fehler "no closing line" "$ausgabe"
            echo "no target failing: status 0"
            continue
        fi
        [ "$status" -ne 0 ] || fehler "fuzz.sh ended with status 0 though $scheitern failed" "$ausgabe"
        genannt=$(grep "failing inputs found by" <<<"$ausgabe")
        [ "$genannt" = "fuzzing: failing inputs found by $scheitern" ] ||
            fehler "the failing targets are not named as $scheitern" "$ausgabe"
        echo "$scheitern failing: status $status, named"
    done
    ;;
fuzz-lauf)
    # scripts/fuzz-lauf.sh on stand-in fuzzers: the fuzzer's status and any
    # artifact it leaves each fail the run; an artifact of an earlier run does not.
    korpus=$arbeit/korpus artefakte=$arbeit/artefakte
    mkdir "$korpus" && printf 'x' >"$korpus/x"
    # name | the stand-in fuzzer's body ($p: its -artifact_prefix) | the run's outcome
    faelle=(
        "sauber|echo 'Done 10 runs in 1 second(s)'|0"
        "status|echo '==1== ERROR: libFuzzer: deadly signal'; exit 77|1"
        "artefakt|printf 'y' >\"\${p}slow-unit-0123\"; echo 'Done 10 runs'|1"
        "beides|printf 'y' >\"\${p}crash-4567\"; exit 1|1"
    )
    for fall in "${faelle[@]}"; do
        IFS='|' read -r name rumpf erwartet <<<"$fall"
        fuzzer=$arbeit/fuzzer_$name
        printf '#!/usr/bin/env bash\nfor a; do case $a in -artifact_prefix=*) p=${a#*=};; esac; done\n%s\n' \
            "$rumpf" >"$fuzzer"
        chmod +x "$fuzzer"
        # What an earlier run left behind must not count against this one.
        mkdir -p "$artefakte" && printf 'alt' >"$artefakte/crash-von-frueher"
        scheitern="" laufen bash "$wurzel/scripts/fuzz-lauf.sh" "$fuzzer" "$korpus" "$artefakte" 5 10
        [ ! -e "$artefakte/crash-von-frueher" ] ||
            fehler "$name: an earlier run's artifact was left in $artefakte" "$ausgabe"
        if [ "$erwartet" -eq 0 ]; then
            [ "$status" -eq 0 ] || fehler "$name: the runner failed on a clean fuzzer run" "$ausgabe"
        else
            [ "$status" -ne 0 ] || fehler "$name: the runner ended with status 0" "$ausgabe"
            grep -q "fuzzer_$name FAILED" <<<"$ausgabe" || fehler "$name: no failure named" "$ausgabe"
        fi
        if [ "$name" = artefakt ]; then
            grep -qF "artifact kept: $artefakte/slow-unit-0123" <<<"$ausgabe" ||
                fehler "$name: the artifact is not named" "$ausgabe"
        fi
        echo "$name: status $status"
    done
    ;;
paket)
    # scripts/paket-pruefen.sh: a lintian tag of any kind, down to the
    # informational and pedantic ones, fails the check before the package is
    # installed. The stand-in lintian shows one tag of the kind asked for and
    # fails as lintian does: when the kind is shown (-I for info, --pedantic for
    # pedantic ones) and among those given to --fail-on.
    cp "$wurzel/scripts/paket-pruefen.sh" "$wurzel/scripts/haertung.sh" "$baum/scripts/"
    cat >"$baum/scripts/pakete.sh" <<'EOF'
installiere_fehlende() { :; }
apt_leise() { echo "apt_leise $*" >>"$PROTOKOLL"; }
EOF
    cat >"$baum/scripts/paket.sh" <<'EOF'
mkdir -p build-paket
touch build-paket/primzahlensieb_1.0_amd64.deb build-paket/primzahlensieb_1.0_amd64.changes
EOF
    attrappe "$werkzeuge/dpkg-deb"
    cat >"$werkzeuge/lintian" <<'EOF'
#!/usr/bin/env bash
echo "lintian $*" >>"$PROTOKOLL"
gezeigt=(error warning) scheitern_bei=""
for a; do
    case $a in
        -I|--display-info) gezeigt+=(info) ;;
        --pedantic) gezeigt+=(pedantic) ;;
        --fail-on=*) scheitern_bei=${a#*=} ;;
        --fail-on) naechstes=1; continue ;;
    esac
    [ -n "${naechstes:-}" ] && scheitern_bei=$a naechstes=
done
[[ " ${gezeigt[*]} " == *" $LINTIAN_ART "* ]] || exit 0
echo "${LINTIAN_ART:0:1}: primzahlensieb: eine-marke"
[[ ",$scheitern_bei," == *",$LINTIAN_ART,"* ]] && exit 2
exit 0
EOF
    chmod +x "$werkzeuge/lintian"
    for art in error warning info pedantic; do
        LINTIAN_ART=$art scheitern="" laufen bash "$baum/scripts/paket-pruefen.sh"
        grep -q "^lintian " "$protokoll" || fehler "lintian was not run" "$ausgabe"
        [ "$status" -ne 0 ] || fehler "a $art tag: the check ended with status 0" "$ausgabe"
        grep -q "^apt_leise install" "$protokoll" &&
            fehler "a $art tag: the package was installed all the same" "$ausgabe"
        grep -q "lintian: tags above" <<<"$ausgabe" || fehler "a $art tag: no lintian message" "$ausgabe"
        echo "a lintian $art tag: status $status, stopped before installing"
    done
    ;;
*)
    echo "usage: ci_skripte_test.sh ci|fuzz|fuzz-lauf|paket" >&2
    exit 2
    ;;
esac
