# The Windows images' version resources.
#
# CHAINAROO_WINDOWS_VERSION: CHAINAROO_VERSION as the four numbers of a version
# resource (cmake/WindowsVersionNumbers.cmake), derived here once: 1.1.0e -> 1.1.0.5.
#
# chainaroo_add_version_resource(<target> <description>) gives the program or DLL
# <target> its version resource (VERSIONINFO 1, from a .rc of its own): those
# numbers, and the version as it is written in the strings. The test
# <target>.version reads it back from the image (cmake/CheckVersionResource.cmake).
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/WindowsVersionNumbers.cmake)
chainaroo_windows_version_numbers(${CHAINAROO_VERSION} CHAINAROO_WINDOWS_VERSION)

function(chainaroo_add_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL EXECUTABLE)
    set(file_type 0x1) # VFT_APP
  elseif(type STREQUAL SHARED_LIBRARY)
    set(file_type 0x2) # VFT_DLL
  else()
    message(FATAL_ERROR "chainaroo_add_version_resource: ${target} is a ${type}, neither a program nor a DLL")
  endif()
  enable_language(RC)
  string(REPLACE "." "," numbers "${CHAINAROO_WINDOWS_VERSION}")
  string(SUBSTRING "${CHAINAROO_RELEASE_DATE}" 0 4 year)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(rc ${binary_dir}/${target}_version.rc)
  # The file's own name comes from the target, as the linker names it.
  file(GENERATE OUTPUT ${rc} CONTENT "// ${target}'s version resource (cmake/WindowsVersion.cmake).
LANGUAGE 0, 0
1 VERSIONINFO
FILEVERSION ${numbers}
PRODUCTVERSION ${numbers}
FILEOS 0x40004
FILETYPE ${file_type}
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"040904B0\"
    BEGIN
      VALUE \"CompanyName\", \"The Chainaroo team\"
      VALUE \"FileDescription\", \"${description}\"
      VALUE \"FileVersion\", \"${CHAINAROO_VERSION}\"
      VALUE \"InternalName\", \"$<TARGET_FILE_BASE_NAME:${target}>\"
      VALUE \"LegalCopyright\", \"Copyright (c) ${year} The Chainaroo team, MIT License\"
      VALUE \"OriginalFilename\", \"$<TARGET_FILE_NAME:${target}>\"
      VALUE \"ProductName\", \"Chainaroo\"
      VALUE \"ProductVersion\", \"${CHAINAROO_VERSION}\"
    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", 0x409, 1200
  END
END
")
  target_sources(${target} PRIVATE ${rc})
  add_test(NAME ${target}.version
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DIMAGE=$<TARGET_FILE:${target}>
      -DNUMBERS=${CHAINAROO_WINDOWS_VERSION} -DVERSION=${CHAINAROO_VERSION} -DFILE_TYPE=${file_type}
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckVersionResource.cmake)
endfunction()
