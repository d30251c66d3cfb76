# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which std::thread and Qt need). Libraries, headers and packages come only
# from the MinGW sysroot and from the roots given in CMAKE_FIND_ROOT_PATH
# (the Windows Qt's prefix); programs always from the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PRIMZAHL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PRIMZAHL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PRIMZAHL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PRIMZAHL_MINGW}-windres)

if(NOT /usr/${PRIMZAHL_MINGW} IN_LIST CMAKE_FIND_ROOT_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH /usr/${PRIMZAHL_MINGW})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
