# The Windows build (MinGW-w64 cross build, cmake/mingw-w64-x86_64.cmake): what differs from
# Linux, kept here so the main list stays one build for both.

if(STW_BUILD_GUI)
  message(FATAL_ERROR "Debian has no Qt for MinGW: configure the Windows build with -DSTW_BUILD_GUI=OFF")
endif()

# The program folder holds everything: the two programs, ICU's libraries and its data file.
set(STW_PROGRAM_DESTINATION .)
# Wine sees this machine's root as drive Z:, so paths compiled into the tests start there.
if(CMAKE_CROSSCOMPILING)
  set(STW_HOST_ROOT "Z:")
endif()

# The MinGW runtime (libgcc, libstdc++, winpthread) is linked into each program, so the program
# folder needs no MinGW DLLs; -static does all three at once, and every other library this build
# links is an archive anyway. ICU stays a DLL: the engine loads it when first needed.
add_link_options(-static)
# Unicode Win32 API (CreateFileW and the rest); no narrow call ever gets a path.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# No jemalloc: its huge-page settings are Linux's, and Debian builds it for Linux only. The
# programs use the Windows heap (the low-fragmentation heap is the default since Windows 7),
# which is what the C runtime's malloc already sits on.

# ICU: the engine compiles against its headers and loads its DLLs at run time. The cross-built
# ICU in STW_MINGW_PREFIX is the one shipped; until that is built, the host's headers of the
# same version stand in for compiling (they are plain C headers that detect the platform), but
# only ICU's folder is taken from the host, never /usr/include as a whole.
find_path(STW_ICU_INCLUDE_DIR unicode/ucol.h PATHS ${STW_MINGW_PREFIX}/include NO_DEFAULT_PATH)
if(STW_ICU_INCLUDE_DIR)
  set(ICU_INCLUDE_DIRS ${STW_ICU_INCLUDE_DIR})
  find_library(STW_ICU_UC_LIBRARY NAMES libicuuc.dll.a PATHS ${STW_MINGW_PREFIX}/lib
    NO_DEFAULT_PATH)
  if(STW_ICU_UC_LIBRARY)
    add_library(ICU::uc UNKNOWN IMPORTED)
    set_target_properties(ICU::uc PROPERTIES IMPORTED_LOCATION ${STW_ICU_UC_LIBRARY}
      INTERFACE_INCLUDE_DIRECTORIES ${STW_ICU_INCLUDE_DIR})
  endif()
elseif(EXISTS /usr/include/unicode/ucol.h)
  message(WARNING "No ICU in ${STW_MINGW_PREFIX}: compiling against the host's ICU headers; "
    "the program folder gets no ICU until scripts/windows/build-libraries.sh builds it")
  set(ICU_INCLUDE_DIRS ${CMAKE_BINARY_DIR}/host-icu-include)
  file(MAKE_DIRECTORY ${ICU_INCLUDE_DIRS})
  file(CREATE_LINK /usr/include/unicode ${ICU_INCLUDE_DIRS}/unicode SYMBOLIC)
else()
  message(FATAL_ERROR "ICU's headers are neither in ${STW_MINGW_PREFIX} nor on this machine")
endif()

# Each test binary is one test, run under Wine (the toolchain file's emulator) with a private
# Wine prefix in the build folder, so no user's Wine settings or drives take part. The engine
# finds ICU beside the program, so its DLLs and data file are copied beside the test binaries
# at every build (ICU may be built after configuring). The tests' narrow text is UTF-8
# (tests/support/win32/narrow_text_is_utf8.cpp); tests/win32 checks the UTF-16 paths itself.
set(STW_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
if(NOT TARGET stw_icu_beside_tests)
  add_custom_target(stw_icu_beside_tests ALL
    COMMAND ${CMAKE_COMMAND} -DFROM=${STW_MINGW_PREFIX} -DTO=${CMAKE_BINARY_DIR}
      -P ${CMAKE_SOURCE_DIR}/cmake/copy_icu_files.cmake
    COMMENT "ICU beside the test binaries")
endif()
function(stw_add_wine_test target)
  if(NOT target STREQUAL "test_win32")
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/win32/narrow_text_is_utf8.cpp)
  endif()
  add_dependencies(${target} stw_icu_beside_tests)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES TIMEOUT 1800
    ENVIRONMENT "WINEPREFIX=${STW_WINE_PREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
endfunction()

# The program folder: ICU beside the programs, looked up when the folder is installed, so an ICU
# built after configuring is taken too.
install(CODE "
  set(FROM \"${STW_MINGW_PREFIX}\")
  set(TO \"\${CMAKE_INSTALL_PREFIX}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/copy_icu_files.cmake\")
")

# The demo's exports (--demo), beside the programs where the runner looks for them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/stocktake DESTINATION samples)

# SHGetKnownFolderPath's memory is freed with CoTaskMemFree (ole32); MinGW links shell32 itself.
link_libraries(ole32)

# --- The native window (app/win32): Debian has no Qt for MinGW, and the stores' window was one
# of standard Windows controls. The programs link it in; their resources carry the manifest
# (common controls 6, per-monitor DPI awareness) and the window's dialogs. ---
if(STW_WIN32_WINDOW)
  enable_language(RC)
endif()

function(stw_win32_window_library)
  stw_sources(WIN32_WINDOW_SOURCES app/win32)
  # The manual's text is plain C++ beside the Qt window; both windows show it.
  add_library(stw_win32_window STATIC ${WIN32_WINDOW_SOURCES}
    ${CMAKE_SOURCE_DIR}/app/gui/manual_text.cpp ${CMAKE_SOURCE_DIR}/app/gui/text_columns.cpp)
  target_link_libraries(stw_win32_window PUBLIC stw_core comctl32 gdi32 user32 shell32)
  target_compile_definitions(stw_win32_window PUBLIC STW_WIN32_WINDOW)

  # Finds the window of a running program and reports on it, for the window test under Wine.
  add_executable(stw-window-probe ${CMAKE_SOURCE_DIR}/tests/win32_window_probe/window_probe.cpp)
  target_include_directories(stw-window-probe PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(stw-window-probe PRIVATE comctl32 user32)
  # Started by xdotool clicks on a virtual display; skipped (77) where Xvfb or xdotool is absent.
  add_test(NAME win32_window COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/windows/test-window.sh
    ${CMAKE_BINARY_DIR})
  set_tests_properties(win32_window PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
endfunction()

function(stw_link_win32_window exe)
  target_sources(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/app/win32/resources/program.rc)
  target_link_libraries(${exe} PRIVATE stw_win32_window)
  add_dependencies(${exe} stw-window-probe)
endfunction()
