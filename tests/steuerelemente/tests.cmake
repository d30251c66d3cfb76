# SPDX-License-Identifier: MIT
# The controls' own tests, included from tests/CMakeLists.txt: paths are
# relative to tests/.
primzahl_fenstertest(listenfeld steuerelemente/test_listenfeld.cpp)
# The list's places as Qt's coordinates give them at every scale.
foreach(massstab IN ITEMS 1.25 1.5 2)
  add_test(NAME listenfeld_orte_${massstab} COMMAND listenfeld PlacesInQtCoordinates)
  set_tests_properties(listenfeld_orte_${massstab} PROPERTIES TIMEOUT 120 ENVIRONMENT
    "${PRIMZAHL_TESTUMGEBUNG};QT_SCALE_FACTOR=${massstab};WINEQT_SCALE_FACTOR=${massstab}")
endforeach()
