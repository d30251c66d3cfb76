# SPDX-License-Identifier: MIT
# What only the Windows build tests, under Wine; included by tests/CMakeLists.txt
# after its own tests, whose programs (and, where the prefix's settings are at
# stake, tests) these use.
if(PRIMZAHL_FENSTER AND CMAKE_CROSSCOMPILING)
  # Wine keeps the user's regional settings in the prefix's registry and
  # rewrites them whenever a program starts under another locale: the tests
  # that set one run alone.
  set_tests_properties(dezimaltrenner_de dezimaltrenner_en dezimaltrenner_de_CH
                       dezimaltrenner_tr dezimaltrenner_ar_EG fenster_deutsch_C
                       fenster_deutsch_en_US.UTF-8 fenster_deutsch_fr_FR.UTF-8
                       PROPERTIES RUN_SERIAL ON)
  # The user's own separator in the regional settings, over the locale's.
  add_test(NAME dezimaltrenner_eigener
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/mit_dezimaltrenner.sh _
                   $<TARGET_FILE:schrift_tests> Dezimaltrenner)
  set_tests_properties(dezimaltrenner_eigener PROPERTIES TIMEOUT 120 RUN_SERIAL ON ENVIRONMENT
                       "${PRIMZAHL_TESTUMGEBUNG};LC_ALL=de_DE.UTF-8;PRIMZAHL_ERWARTETER_TRENNER=_")
  # Offscreen, Qt on Windows sees none of the system's fonts: once more on the
  # windows platform plugin, on the display the caller provides (scripts/windows.sh).
  add_test(NAME schrift_fenster COMMAND schrift_tests Schriften)
  set_tests_properties(schrift_fenster PROPERTIES TIMEOUT 120 ENVIRONMENT
                       "WINEQT_QPA_PLATFORM=windows;WINEQT_FORCE_STDERR_LOGGING=1")
  # Every caption fits its control on the windows platform plugin, with
  # the system's fonts, at 100, 125 and 150 % (the prefix's pixels per inch).
  foreach(dpi IN ITEMS 96 120 144)
    add_test(NAME fenster_beschriftung_${dpi}dpi
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/mit_dpi.sh ${dpi}
                     $<TARGET_FILE:fenster_beschriftung>)
    set_tests_properties(fenster_beschriftung_${dpi}dpi PROPERTIES TIMEOUT 120 RUN_SERIAL ON
                         ENVIRONMENT "WINEQT_QPA_PLATFORM=windows;WINEQT_FORCE_STDERR_LOGGING=1")
  endforeach()
  # The window's frame and system menu as Windows makes them: fixed size.
  primzahl_fenstertest(fensterrahmen ${CMAKE_CURRENT_LIST_DIR}/test_fensterrahmen.cpp)
  set_tests_properties(fensterrahmen PROPERTIES ENVIRONMENT
                       "WINEQT_QPA_PLATFORM=windows;WINEQT_FORCE_STDERR_LOGGING=1")
  # The same, and what a window manager offers, with Wine handing the window to openbox.
  add_test(NAME fensterrahmen_openbox
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/mit_fensterverwalter.sh
                   $<TARGET_FILE:fensterrahmen>)
  set_tests_properties(fensterrahmen_openbox PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                       RUN_SERIAL ON)
  # On Windows the same when the system refuses: Wine reporting 300 MB of
  # commit left (less than the 500 MB array) under a search for 999999999.
  add_executable(speichermangel_tests hilfen/dialogantwort.h hilfen/fensterpruefung.h
                 test_speichermangel.cpp)
  set_target_properties(speichermangel_tests PROPERTIES AUTOMOC ON)
  target_link_libraries(speichermangel_tests PRIVATE fenster testhilfen Qt6::Test primzahl_optionen)
  add_test(NAME speichermangel_windows
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/speicher_knapp.sh 300000
                   $<TARGET_FILE:speichermangel_tests> TheArrayCannotBeHad)
  set_tests_properties(speichermangel_windows PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                       RUN_SERIAL ON ENVIRONMENT "${PRIMZAHL_TESTUMGEBUNG}")
endif()

# The Windows program file as Windows shows it: subsystem, icon, version
# record, read from the built file on the build machine.
if(PRIMZAHL_FENSTER)
  find_program(PRIMZAHL_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(PRIMZAHL_PYTHON3 python3)
  add_test(NAME programmdatei COMMAND ${PRIMZAHL_PYTHON3}
           ${CMAKE_CURRENT_LIST_DIR}/programmdatei.py $<TARGET_FILE:primzahl>
           ${PROJECT_VERSION} ${PRIMZAHL_DATEIVERSION})
  # The same versions for the check of the installed program.
  file(WRITE ${CMAKE_BINARY_DIR}/versionen.txt "${PROJECT_VERSION} ${PRIMZAHL_DATEIVERSION}\n")
endif()

# Plays Windows at log-off for the Wine check of the installed program
# (tests/windows/wine-pruefen.sh); static, so that it runs without DLLs.
add_executable(sitzungsende ${CMAKE_CURRENT_LIST_DIR}/sitzungsende.cpp)
target_link_libraries(sitzungsende PRIVATE primzahl_optionen)
target_link_options(sitzungsende PRIVATE -static)
# Reads and answers the installer's dialogs in the same check.
add_executable(fenstertexte ${CMAKE_CURRENT_LIST_DIR}/fenstertexte.cpp)
target_link_libraries(fenstertexte PRIVATE primzahl_optionen)
target_link_options(fenstertexte PRIVATE -static)
# Planted beside the installer under system DLLs' names, in the same check.
add_library(untergeschoben SHARED ${CMAKE_CURRENT_LIST_DIR}/untergeschoben.cpp)
set_target_properties(untergeschoben PROPERTIES PREFIX "")
target_link_options(untergeschoben PRIVATE -static)
