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
set(CPACK_PACKAGE_VENDOR "Primzahlensieb")
set(CPACK_PACKAGE_CONTACT "Primzahlensieb-Team <team@primzahlensieb.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "berechnet Primzahlen nach Eratosthenes")
set(CPACK_PACKAGE_FILE_NAME primzahlensieb-${PROJECT_VERSION}-win64)
# A 64-bit installer for a 64-bit program: it writes the 64-bit registry and
# Program Files, and runs where no 32-bit subsystem is (Wine without wine32).
# The uninstaller leaves no empty vendor key behind: CPack's own removes only
# the key below it. (CPack reads this text once more as CMake code, hence the
# single quotes and the doubled backslash.)
set(CPACK_NSIS_DEFINES [=[
  Target amd64-unicode
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX 'Software\\Primzahlensieb'
FunctionEnd]=])
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Primzahlensieb)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Primzahlensieb)
set(CPACK_NSIS_PACKAGE_NAME Primzahlensieb)
set(CPACK_NSIS_DISPLAY_NAME "Primzahlensieb ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALLED_ICON_NAME primzahl.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/window/primzahl.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/window/primzahl.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu entry; the uninstaller gets one beside it.
set(CPACK_PACKAGE_EXECUTABLES primzahl Primzahlensieb)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN primzahl.exe)
include(CPack)
