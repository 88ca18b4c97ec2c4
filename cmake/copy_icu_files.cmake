# cmake -DFROM=PREFIX -DTO=FOLDER -P copy_icu_files.cmake: what the program needs of ICU (the
# common and collation libraries, the data library's stub and the cut-down data file; not icuio,
# which nothing calls) from the cross-built prefix into FOLDER, where the engine looks for them
# beside the program. Nothing to copy is no error: what sorts or converts text says ICU is
# missing.
file(GLOB icu_files "${FROM}/bin/icuuc*.dll" "${FROM}/bin/icuin*.dll" "${FROM}/bin/icudt*.dll"
  "${FROM}/share/icu/*/icudt*.dat")
if(NOT icu_files)
  message(WARNING "No ICU in ${FROM}: ${TO} cannot sort or convert code pages until "
    "scripts/windows/build-libraries.sh builds it")
endif()
foreach(file ${icu_files})
  file(COPY ${file} DESTINATION ${TO})
endforeach()
