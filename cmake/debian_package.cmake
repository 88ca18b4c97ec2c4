# Linux: what the installed program ships beside bin/ (the layout the runner and the Qt module
# lookup expect, see STW_DATA_DESTINATION and STW_MODULE_DESTINATION) and the Debian package
# CPack makes of it (scripts/build-deb.sh).
#
#   bin/stocktake-workbench, bin/stocktake-workbench-early   the two editions
#   lib/x86_64-linux-gnu/stocktake-workbench/stocktake-workbench-qt.so   the window, Qt printing
#   share/stocktake-workbench/samples/stocktake/              the demo's sample exports
#   share/applications/, share/icons/, share/man/man1/        desktop entries, icon, manual
#   share/doc/stocktake-workbench/                            copyright, changelog

set(STW_PACKAGE_DATA ${CMAKE_SOURCE_DIR}/dist/linux)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/stocktake DESTINATION ${STW_DATA_DESTINATION}/samples)
install(FILES ${STW_PACKAGE_DATA}/stocktake-workbench.desktop
  ${STW_PACKAGE_DATA}/stocktake-workbench-early.desktop DESTINATION share/applications)
install(FILES ${STW_PACKAGE_DATA}/stocktake-workbench.svg
  DESTINATION share/icons/hicolor/scalable/apps)

# Debian keeps manual pages and changelogs compressed with gzip -9n (no name, no time stamp,
# so the package is the same from every build).
function(stw_gzip source target)
  add_custom_command(OUTPUT ${target} COMMAND gzip -9nc ${source} > ${target} DEPENDS ${source}
    VERBATIM)
endfunction()
set(gzipped ${CMAKE_BINARY_DIR}/package-data)
file(MAKE_DIRECTORY ${gzipped})
stw_gzip(${STW_PACKAGE_DATA}/stocktake-workbench.1 ${gzipped}/stocktake-workbench.1.gz)
stw_gzip(${STW_PACKAGE_DATA}/stocktake-workbench-early.1 ${gzipped}/stocktake-workbench-early.1.gz)
stw_gzip(${STW_PACKAGE_DATA}/changelog ${gzipped}/changelog.gz)
add_custom_target(stw_package_data ALL DEPENDS ${gzipped}/stocktake-workbench.1.gz
  ${gzipped}/stocktake-workbench-early.1.gz ${gzipped}/changelog.gz)
add_dependencies(stocktake-workbench stw_package_data)
install(FILES ${gzipped}/stocktake-workbench.1.gz ${gzipped}/stocktake-workbench-early.1.gz
  DESTINATION share/man/man1)
install(FILES ${gzipped}/changelog.gz ${STW_PACKAGE_DATA}/copyright
  DESTINATION share/doc/stocktake-workbench)

# --- The Debian package ---
# The version is the newest entry of the package's changelog, so the two always agree.
file(STRINGS ${STW_PACKAGE_DATA}/changelog newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^stocktake-workbench \\(([^)]+)\\)")
  message(FATAL_ERROR "dist/linux/changelog: the first line names no version")
endif()
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})

set(STW_DEB_MAINTAINER "Stocktake workbench developers <stocktake-workbench@example.org>"
  CACHE STRING "The Debian package's maintainer, as \"Name <address>\"")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stocktake-workbench)
set(CPACK_PACKAGE_VENDOR "Stocktake workbench developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stocktake workbench for the stores' point-of-sale exports")
set(CPACK_PACKAGE_DESCRIPTION "\
The desktop program that store staff use during a stocktake. It takes the
spreadsheets the stores' point-of-sale system exports (.xls and .xlsx),
merges them, looks items up across them, re-sorts and formats them into
printable review sheets, and packs the results into one archive for head
office: seven numbered steps, a run log and a manual.
.
The same program runs the steps without a display (--batch), and --demo
runs them on the sample stocktake it ships.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${STW_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The linked libraries (Qt, minizip, pugixml, jemalloc) by dpkg-shlibdeps; ICU is loaded at
# run time, so its package is named here; Qt's window needs its platform plugins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(REGEX MATCH "^[0-9]+" icu_major "${ICU_VERSION}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libicu${icu_major}, qt6-qpa-plugins")
# Chinese glyphs for the window and the printouts, Qt's own texts in Chinese, the desktop's
# opener for folders and web pages; the archive step's fallbacks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libarchive-tools, zip")
include(CPack)
