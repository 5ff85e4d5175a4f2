# The Windows release archive: chainaroo-<version>-win32.zip or -win64.zip in
# the build folder, holding the programs (STRANDLEW.exe when the GUI is built),
# the silence file, the README and the licence, and libsoxr's DLL (the LGPL
# asks that it stays a library of its own) with its licence.
set(windows_zip ${PROJECT_BINARY_DIR}/chainaroo-${CHAINAROO_VERSION}-${CHAINAROO_WINDOWS_ARCH}.zip)
set(windows_zip_files
  $<TARGET_FILE:splicor>
  $<TARGET_FILE:strandle>
  ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/mute.wav
  ${PROJECT_SOURCE_DIR}/README.md
  ${PROJECT_SOURCE_DIR}/LICENSE
  ${CHAINAROO_SOXR_DLL}
  ${CHAINAROO_SOXR_LICENCE}
)
set(windows_zip_names splicor.dll strandle.exe mute.wav README.md LICENSE libsoxr.dll libsoxr-LICENCE.txt)
set(windows_zip_targets splicor strandle mute_wav soxr_dll)
if(TARGET STRANDLEW)
  list(APPEND windows_zip_files $<TARGET_FILE:STRANDLEW>)
  list(APPEND windows_zip_names STRANDLEW.exe)
  list(APPEND windows_zip_targets STRANDLEW)
endif()
set(windows_zip_dir ${PROJECT_BINARY_DIR}/windows-zip)
add_custom_command(OUTPUT ${windows_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${windows_zip_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_zip_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${windows_zip_files} ${windows_zip_dir}
  COMMAND ${CMAKE_COMMAND} -E chdir ${windows_zip_dir} ${CMAKE_COMMAND} -E tar cf ${windows_zip} --format=zip
    ${windows_zip_names}
  DEPENDS ${windows_zip_targets} ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${CHAINAROO_SOXR_LICENCE}
  COMMENT "Packing ${windows_zip}"
  VERBATIM
)
add_custom_target(windows_zip ALL DEPENDS ${windows_zip})
