#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Qt for Windows (MinGW-w64), cross-built from Debian's own qt6-base source
# against the host's Qt of the same version, which supplies moc, uic and rcc.
# Installed once per machine into a cache keyed by the Qt version and the
# build options; later runs find it there.
#
# Sourced: sets QT_WINDOWS to the installed prefix. Run: prints it.
# Everything else goes to stderr.

qt_windows_bereitstellen() (
    set -euo pipefail
    local wurzel
    wurzel=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    source "$wurzel/scripts/pakete.sh"
    installiere_fehlende "${PAKETE_WINDOWS_QT[@]}" >&2

    local version
    # The build machine's own: beside it another architecture's may be installed.
    version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
    local qt_version=${version%%+*}
    qt_version=${qt_version%%-*}
    local multiarch
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    local werkzeugkette="$wurzel/cmake/mingw-w64-x86_64.cmake"

    # Modules the program does not use are left out; the +dfsg source lacks
    # wintab.h, hence no tablet events. Third-party libraries are the bundled
    # ones, so nothing beyond the MinGW runtime is needed on the target.
    # Of the plugins only those the packages ship (qwindows, qwindowsvistastyle)
    # and the tests use (qoffscreen) are needed: the Direct2D platform and the
    # GIF, ICO and JPEG readers are not built (a sixth of Qt's compile time).
    # Nor are the widgets, dialogs and document formats that neither the
    # program nor its tests use (a window of labels, a line edit, check box,
    # buttons, scroll bars, a context menu and message boxes): the graphics
    # view, MDI and dock widgets, the item widgets, the file, colour, font
    # and progress dialogs, the date, calendar and key-sequence editors,
    # Markdown, ODF and PDF, animated images and the tray icon. (The Vista
    # style names the tree and table views and the input dialog, and the
    # QtWidgets header the tests precompile the file system model: they stay.)
    local optionen=(
        -DBUILD_SHARED_LIBS=ON
        -DCMAKE_BUILD_TYPE=Release
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
        -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
        -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF
        -DFEATURE_glib=OFF -DFEATURE_icu=OFF -DFEATURE_pkg_config=OFF
        -DFEATURE_testlib=ON -DFEATURE_accessibility=ON
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF
        -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF
        -DFEATURE_system_doubleconversion=OFF
        -DFEATURE_tabletevent=OFF
        # For size, as Qt's own configure offers: a tenth smaller DLLs to
        # download, a tenth less to compile; the search is our code, built for speed.
        -DFEATURE_optimize_size=ON
        -DFEATURE_direct2d1_1=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF
        -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
        -DFEATURE_toolbox=OFF -DFEATURE_splashscreen=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF
        -DFEATURE_commandlinkbutton=OFF -DFEATURE_textbrowser=OFF -DFEATURE_syntaxhighlighter=OFF
        -DFEATURE_treewidget=OFF -DFEATURE_listwidget=OFF -DFEATURE_tablewidget=OFF
        -DFEATURE_columnview=OFF
        -DFEATURE_datawidgetmapper=OFF -DFEATURE_undoview=OFF
        -DFEATURE_filedialog=OFF -DFEATURE_fscompleter=OFF
        -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_fontcombobox=OFF
        -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF
        -DFEATURE_wizard=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
        -DFEATURE_keysequenceedit=OFF
        -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
        -DFEATURE_pdf=OFF -DFEATURE_picture=OFF -DFEATURE_movie=OFF -DFEATURE_systemtrayicon=OFF
        -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
        -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
    )
    local schluessel
    schluessel=$( { echo "$version"; printf '%s\n' "${optionen[@]}"; cat "$werkzeugkette";
                    x86_64-w64-mingw32-g++-posix --version | head -1; } | sha256sum | cut -c1-12)
    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/primzahlensieb"
    local prefix="$cache/qt-$qt_version-mingw-$schluessel"

    if [ -f "$prefix/.fertig" ]; then
        echo "Qt $qt_version for Windows: cached in $prefix" >&2
        echo "$prefix"
        return 0
    fi

    local arbeit="$cache/qt-$qt_version-mingw-$schluessel.bau"
    rm -rf "$prefix" "$arbeit"
    mkdir -p "$arbeit"
    local beginn=$SECONDS

    # The source package, fetched once and kept beside the build: the Windows
    # packages publish it as the DLLs' corresponding source.
    local quelle
    quelle=$(bash "$wurzel/scripts/qt-quelle.sh")
    # apt has checked the signed index and, through it, the files' hashes; the
    # .dsc's own signature needs Debian's keyring, which is not here, and
    # dpkg-source says so in four lines: said once instead, and those left out.
    echo "Source verified by apt (signed index, file hashes); its own signature is not checked" >&2
    local entpacken=0
    (cd "$arbeit" && dpkg-source -x --no-copy "$quelle"/*.dsc qtbase) >/dev/null 2>"$arbeit/quelle.log" ||
        entpacken=$?
    # Shows what else dpkg-source said; its status above decides.
    grep -v -e '^gpgv: ' -e 'cannot verify inline signature' "$arbeit/quelle.log" >&2 || true
    if [ "$entpacken" -ne 0 ]; then
        echo "dpkg-source could not unpack the qt6-base source (status $entpacken)" >&2
        return 1
    fi

    echo "Building Qt $qt_version for Windows into $prefix (log: $arbeit/bau.log)" >&2
    if ! {
        cmake -S "$arbeit/qtbase" -B "$arbeit/bau" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$werkzeugkette" \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DQT_HOST_PATH=/usr \
            -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
            "${optionen[@]}" &&
        cmake --build "$arbeit/bau" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" &&
        cmake --install "$arbeit/bau"
    } >"$arbeit/bau.log" 2>&1; then
        tail -n 60 "$arbeit/bau.log" >&2
        echo "Qt for Windows failed to build; the log is $arbeit/bau.log" >&2
        return 1
    fi
    touch "$prefix/.fertig"
    rm -rf "$arbeit"
    echo "Qt $qt_version for Windows built in $((SECONDS - beginn)) s" >&2
    echo "$prefix"
)

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    qt_windows_bereitstellen
else
    QT_WINDOWS=$(qt_windows_bereitstellen)
fi
