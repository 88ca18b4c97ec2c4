# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, so
# std::thread and std::mutex work). The libraries Debian does not ship for MinGW are built by
# scripts/windows/build-libraries.sh into a prefix outside the clone, given as STW_MINGW_PREFIX.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(STW_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${STW_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${STW_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${STW_MINGW_TRIPLET}-windres)

if(NOT STW_MINGW_PREFIX AND DEFINED ENV{STW_MINGW_PREFIX})
  set(STW_MINGW_PREFIX $ENV{STW_MINGW_PREFIX})
endif()
# Passed on to try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STW_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${STW_MINGW_TRIPLET} ${STW_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config finds the cross-built .pc files only, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${STW_MINGW_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(ENV{PKG_CONFIG_PATH} "")

# Tests and tools run under Wine on this machine. Debian's wine64 package keeps its loader out
# of PATH (the wine package adds the wrapper).
find_program(STW_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(STW_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${STW_WINE64})
endif()
