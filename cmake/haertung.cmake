# SPDX-License-Identifier: MIT
# The hardening a Debian package gets (dpkg-buildflags with hardening=+all, and
# what newer dpkg adds: stack clash and control-flow protection), for every
# build of our own targets, so that the tests test what ships. Inside the
# Debian build dpkg-buildflags supplies these flags itself and debian/rules
# turns this off, so that no flag comes twice or two ways.
# Not with the sanitizers (fortified functions hide accesses from their
# checks), and only for ELF: MinGW's fortify and stack protector
# need a library of their own, and PE knows no RELRO.
if(NOT PRIMZAHL_HAERTUNG OR PRIMZAHL_SANITIZE OR PRIMZAHL_TSAN OR WIN32 OR APPLE OR MSVC)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

# A position-independent program. Debian's and Ubuntu's compilers make one by
# default, with the same code as in the package; CMake's own way only where
# they do not, since it compiles the static libraries with -fPIC, under which
# GCC inlines less (functions may be interposed) and the sieve's code is not
# the package's. No -fPIE of our own either: it would come after Qt's -fPIC
# and break Qt's reduced relocations (the X11 tests crash).
check_cxx_source_compiles("#ifndef __PIE__\n#error not PIE\n#endif\nint main() {}"
                          PRIMZAHL_PIE_VORGABE)
if(NOT PRIMZAHL_PIE_VORGABE)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# _FORTIFY_SOURCE needs the optimizer; level 2, as dpkg sets it for GCC 12.
# Undefined first, since some compilers (Ubuntu's) define it already.
target_compile_options(primzahl_optionen INTERFACE -fstack-protector-strong
                       -Wformat -Werror=format-security
                       "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
target_link_options(primzahl_optionen INTERFACE LINKER:-z,relro LINKER:-z,now)

check_cxx_compiler_flag(-fstack-clash-protection PRIMZAHL_HAT_STACK_CLASH)
if(PRIMZAHL_HAT_STACK_CLASH)
  target_compile_options(primzahl_optionen INTERFACE -fstack-clash-protection)
endif()

# Intel CET: landing pads for indirect branches and shadow-stack-safe returns
# in our code. The linker marks a program only when every object it links is
# marked, and Debian 12's glibc start files (Scrt1.o, crti.o, crtn.o) are not,
# so the mark is asked for (-z ibt, -z shstk). Their code keeps calls and
# returns paired, as the shadow stack needs; their _init and _fini lack the
# landing pad, which only a loader enforcing IBT would mind, and Linux
# enforces only the shadow stack for programs.
check_cxx_compiler_flag(-fcf-protection=full PRIMZAHL_HAT_CF_PROTECTION)
if(PRIMZAHL_HAT_CF_PROTECTION)
  target_compile_options(primzahl_optionen INTERFACE -fcf-protection=full)
  check_linker_flag(CXX LINKER:-z,ibt,-z,shstk PRIMZAHL_HAT_CET_MARKE)
  if(PRIMZAHL_HAT_CET_MARKE)
    target_link_options(primzahl_optionen INTERFACE LINKER:-z,ibt,-z,shstk)
  endif()
endif()

# On 64-bit ARM the same through pointer authentication of return addresses
# (PAC) and landing pads for indirect branches (BTI), as Debian's arm64
# packages get them; processors without them run the hint instructions as
# no-ops.
check_cxx_compiler_flag(-mbranch-protection=standard PRIMZAHL_HAT_BRANCH_PROTECTION)
if(PRIMZAHL_HAT_BRANCH_PROTECTION AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  target_compile_options(primzahl_optionen INTERFACE -mbranch-protection=standard)
endif()
