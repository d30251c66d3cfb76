# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit ARM Linux (arm64: a Raspberry Pi's Debian) with
# Debian's cross compiler, against the arm64 libraries that multiarch
# installs beside the build machine's (/usr/lib/aarch64-linux-gnu). Qt's
# tools (moc, uic, rcc) are the build machine's (QT_HOST_PATH); the tests run
# under qemu-user, which needs no binfmt registration when CMake calls it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(PRIMZAHL_ZIELTRIPEL aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${PRIMZAHL_ZIELTRIPEL}-gcc)
set(CMAKE_CXX_COMPILER ${PRIMZAHL_ZIELTRIPEL}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PRIMZAHL_ZIELTRIPEL})
# pkg-config reads the target's .pc files alone.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${PRIMZAHL_ZIELTRIPEL}/pkgconfig:/usr/share/pkgconfig)

# Multiarch keeps the target's files under the build machine's root: only
# its architecture's folders are searched for libraries and packages.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake /lib/x86_64-linux-gnu)

if(NOT DEFINED QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt (moc, uic, rcc)")
endif()
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
  execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                  OUTPUT_VARIABLE PRIMZAHL_BAUTRIPEL OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${PRIMZAHL_BAUTRIPEL}/cmake CACHE PATH "")
endif()
find_program(PRIMZAHL_QEMU qemu-aarch64-static)
if(PRIMZAHL_QEMU AND NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PRIMZAHL_QEMU} CACHE FILEPATH "Runs the target's programs")
endif()
