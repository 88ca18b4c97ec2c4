# cmake -DFROM=PREFIX -DTO=FOLDER -P copy_icu_files.cmake: ICU's DLLs and data file from the
# cross-built prefix into FOLDER, where the engine looks for them beside the program. Nothing
# to copy is no error: the tests that sort or convert text say ICU is missing.
file(GLOB icu_files "${FROM}/bin/icu*.dll" "${FROM}/share/icu/*/icudt*.dat")
foreach(file ${icu_files})
  file(COPY ${file} DESTINATION ${TO})
endforeach()
