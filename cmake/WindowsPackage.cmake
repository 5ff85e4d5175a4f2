# The Windows release archive, through CPack's ZIP generator: `cpack` in a Windows
# build folder makes chainaroo-<version>-win32.zip or -win64.zip there, whose one
# top folder of the same name holds
#   STRANDLEW.exe (when the GUI is built), strandle.exe, splicor.dll   stripped
#   libsoxr.dll, libsoxr-LICENCE.txt   the LGPL asks that it stays a library of its
#                                      own, with its notices and licence
#   mute.wav                           the default silence file, beside the programs
#   README.txt, LICENSE.txt, THIRD-PARTY-NOTICES.txt   for Windows: CR LF line ends
# Only the install component windows_release goes in: the Debian packages' own
# components are left out. The test windows_archive makes the archive in a
# scratch folder and checks it (cmake/CheckWindowsArchive.cmake).
set(windows_release_dir ${PROJECT_BINARY_DIR}/windows-release)

# chainaroo_windows_text(<input> <output name>): the text file <input>, with CR LF
# line ends, as windows-release/<output name>; a template (.in) gets its @VARIABLES@.
function(chainaroo_windows_text input output_name)
  file(READ ${input} text)
  if(input MATCHES "\\.in$")
    string(CONFIGURE "${text}" text @ONLY)
  endif()
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  # Written where it changed only (file(READ) would not show the CRs to compare).
  set(output ${windows_release_dir}/${output_name})
  file(WRITE ${output}.new "${text}")
  file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
  file(REMOVE ${output}.new)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
  install(FILES ${output} DESTINATION . COMPONENT windows_release)
endfunction()

if(CHAINAROO_WINDOWS_ARCH STREQUAL win64)
  set(CHAINAROO_WINDOWS_BITS 64)
else()
  set(CHAINAROO_WINDOWS_BITS 32)
endif()
chainaroo_windows_text(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in README.txt)
chainaroo_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
chainaroo_windows_text(${PROJECT_SOURCE_DIR}/packaging/windows/THIRD-PARTY-NOTICES.txt THIRD-PARTY-NOTICES.txt)
chainaroo_windows_text(${CHAINAROO_SOXR_LICENCE} libsoxr-LICENCE.txt)

set(windows_release_programs splicor strandle)
if(TARGET STRANDLEW)
  list(APPEND windows_release_programs STRANDLEW)
endif()
# The programs and splicor.dll only (not its import library); CPACK_STRIP_FILES
# strips what install(TARGETS) installs. libsoxr.dll is stripped where it is
# copied into the build (cmake/WindowsSoxr.cmake).
install(TARGETS ${windows_release_programs} RUNTIME DESTINATION . COMPONENT windows_release)
install(PROGRAMS ${CHAINAROO_SOXR_DLL} DESTINATION . COMPONENT windows_release)
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/mute.wav DESTINATION . COMPONENT windows_release)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME chainaroo-${CHAINAROO_VERSION}-${CHAINAROO_WINDOWS_ARCH})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Chainaroo;windows_release;/")

set(windows_release_files libsoxr.dll libsoxr-LICENCE.txt LICENSE.txt mute.wav README.txt splicor.dll
  strandle.exe THIRD-PARTY-NOTICES.txt)
if(TARGET STRANDLEW)
  list(APPEND windows_release_files STRANDLEW.exe)
endif()
list(JOIN windows_release_files "," windows_release_files)
add_test(NAME windows_archive
  COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake
    -DSCRATCH=${PROJECT_BINARY_DIR}/windows-archive-test -DTOP=${CPACK_PACKAGE_FILE_NAME}
    -DFILES=${windows_release_files} -DOBJDUMP=${CMAKE_OBJDUMP} -DNUMBERS=${CHAINAROO_WINDOWS_VERSION}
    -DVERSION=${CHAINAROO_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/CheckWindowsArchive.cmake)
set_tests_properties(windows_archive PROPERTIES TIMEOUT 300)
