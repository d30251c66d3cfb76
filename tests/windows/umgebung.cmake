# SPDX-License-Identifier: MIT
# The window tests' environment under Wine (the cross build's emulator),
# included by tests/CMakeLists.txt before any test is added: Qt sees only
# variables with the WINE prefix, and its test output would go to the
# debugger channel. Offscreen, Qt on Windows knows only the fonts of one
# folder: there the Liberation faces, which stand in for the layout's where a
# system lacks them.
find_path(PRIMZAHL_SCHRIFTORDNER LiberationMono-Regular.ttf
          PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
list(APPEND PRIMZAHL_TESTUMGEBUNG WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
     WINEQT_QPA_FONTDIR=Z:${PRIMZAHL_SCHRIFTORDNER})
