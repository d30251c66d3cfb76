# SPDX-License-Identifier: MIT
# Fails unless the top entry of debian/changelog holds the project's version:
#   cmake -DVERSION=2.1.3 -DCHANGELOG=debian/changelog -P pruefen.cmake
file(STRINGS "${CHANGELOG}" kopf LIMIT_COUNT 1)
# "name (epoch:upstream-revision) distribution; urgency=..."
if(NOT kopf MATCHES "^[a-z0-9.+-]+ \\(([0-9]+:)?([^ )]+)-([^- )]+)\\) ")
  message(FATAL_ERROR "${CHANGELOG}: no version in the first line: ${kopf}")
endif()
if(NOT CMAKE_MATCH_2 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog is at ${CMAKE_MATCH_2}, CMakeLists.txt at ${VERSION}:"
                      " a release changes both")
endif()
message(STATUS "debian/changelog and CMakeLists.txt: ${VERSION}")
