# SPDX-License-Identifier: MIT
# Windows packages by CPack: an NSIS installer with a Start-menu entry and an
# uninstaller, and a portable ZIP. Both hold the program with everything it
# needs beside it: the Qt DLLs, the platform and style plugins and the MinGW
# runtime, so that nothing else has to be on the target.

if(PRIMZAHL_FENSTER)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
  foreach(modul Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${modul}> DESTINATION .)
  endforeach()
  install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
endif()

# The compiler's runtime DLLs, from wherever this toolchain keeps them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                OUTPUT_VARIABLE primzahl_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(primzahl_gcc_dir "${primzahl_libgcc}" DIRECTORY)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  find_file(PRIMZAHL_DLL_${dll} ${dll}
            PATHS ${primzahl_gcc_dir} ${CMAKE_FIND_ROOT_PATH}
            PATH_SUFFIXES bin lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT PRIMZAHL_DLL_${dll})
    message(FATAL_ERROR "MinGW runtime ${dll} not found")
  endif()
  install(FILES ${PRIMZAHL_DLL_${dll}} DESTINATION .)
endforeach()

# The folder of licences beside the program: its own, Qt's (with the notices
# of the code built into Qt), the MinGW runtime's, and a note on the Qt source
# the DLLs were built from, taken from Debian's qt6-base source package
# (fetched by scripts/qt-quelle.sh into the same cache).
if(PRIMZAHL_FENSTER)
  # The build machine's own: beside it another architecture's may be installed.
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE primzahl_architektur
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND dpkg-query -W "-f=\${Version}" qt6-base-dev:${primzahl_architektur}
                  OUTPUT_VARIABLE primzahl_qt_debian RESULT_VARIABLE primzahl_status)
  if(DEFINED ENV{XDG_CACHE_HOME})
    set(primzahl_cache "$ENV{XDG_CACHE_HOME}/primzahlensieb")
  else()
    set(primzahl_cache "$ENV{HOME}/.cache/primzahlensieb")
  endif()
  set(PRIMZAHL_QT_QUELLE "${primzahl_cache}/qt6-base-${primzahl_qt_debian}-quelle" CACHE PATH
      "Folder of the qt6-base source package the Windows Qt was built from")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(PRIMZAHL_LIZENZEN ${CMAKE_BINARY_DIR}/Lizenzen)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/lizenzen_windows.py
                          ${PRIMZAHL_LIZENZEN} ${PROJECT_SOURCE_DIR}/LICENSE ${PRIMZAHL_QT_QUELLE}
                          ${PROJECT_SOURCE_DIR}/scripts/qt-windows.sh
                          ${PRIMZAHL_DLL_libstdc++-6.dll} ${PRIMZAHL_DLL_libwinpthread-1.dll}
                  COMMAND_ERROR_IS_FATAL ANY)
  install(DIRECTORY ${PRIMZAHL_LIZENZEN}/ DESTINATION Lizenzen)
endif()

# Symbols stay out of what users download: the program is stripped by CPack,
# the DLLs it brings along once they are in place.
install(CODE "set(primzahl_strip \"${CMAKE_STRIP}\")")
install(CODE [[
  file(GLOB_RECURSE primzahl_dlls "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
  foreach(dll IN LISTS primzahl_dlls)
    execute_process(COMMAND "${primzahl_strip}" --strip-unneeded "${dll}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
]])

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_NAME primzahlensieb)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${PRIMZAHL_TEAM}")
set(CPACK_PACKAGE_CONTACT "${PRIMZAHL_TEAM} <team@primzahlensieb.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME primzahlensieb-${PROJECT_VERSION}-win64)
# The installer's script is CPack's template adapted (cmake/NSIS.template.in):
# German texts, the running program found before anything changes, the full
# uninstall entry and the setup file's own version record.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake)
set(CPACK_PRIMZAHL_PROGRAMM primzahl.exe)
set(CPACK_PRIMZAHL_VERSION_VIER "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
# The uninstaller's own version record, written by makensis's finalize step
# (with the system's Python, which has pefile).
find_program(PRIMZAHL_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PRIMZAHL_PYTHON3 python3)
set(CPACK_PRIMZAHL_PYTHON "${PRIMZAHL_PYTHON3}")
set(CPACK_PRIMZAHL_DEINSTALLATIONSVERSION ${PROJECT_SOURCE_DIR}/cmake/deinstallationsversion.py)
set(CPACK_PRIMZAHL_COPYRIGHT "© 2026 ${PRIMZAHL_TEAM}, MIT-Lizenz")
# The licence page shows the program's MIT licence.
if(PRIMZAHL_FENSTER)
  set(CPACK_RESOURCE_FILE_LICENSE ${PRIMZAHL_LIZENZEN}/Primzahlensieb-MIT.txt)
else()
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
endif()
# A 64-bit installer for a 64-bit program: it writes the 64-bit registry and
# Program Files, and runs where no 32-bit subsystem is (Wine without wine32).
set(CPACK_NSIS_DEFINES "  Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Primzahlensieb)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Primzahlensieb)
set(CPACK_NSIS_PACKAGE_NAME Primzahlensieb)
set(CPACK_NSIS_DISPLAY_NAME "Primzahlensieb ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALLED_ICON_NAME primzahl.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/window/primzahl.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/window/primzahl.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The uninstall entry's contact: Windows shows it as the support link.
set(CPACK_NSIS_HELP_LINK "mailto:team@primzahlensieb.de")
set(CPACK_NSIS_CONTACT "team@primzahlensieb.de")
# The Start-menu entry; the uninstaller gets one beside it.
set(CPACK_PACKAGE_EXECUTABLES primzahl Primzahlensieb)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN primzahl.exe)
include(CPack)
