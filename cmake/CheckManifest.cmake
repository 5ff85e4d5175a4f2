# Checks a Windows image's manifest with objdump, as a ctest test:
#   cmake -DOBJDUMP=… -DIMAGE=… -DMANIFEST=<file> -P CheckManifest.cmake
# The image must hold one manifest (RT_MANIFEST, 24): resource 1, in one language,
# as big as MANIFEST. (Two .rc objects that each hold a manifest give the image two
# resources 1 of that type, and the linker only warns.)
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ReadPeImage.cmake)
chainaroo_read_resources(resources)

# objdump indents each level by two more spaces after the entry's offset: the type,
# its table of names, the name, its table of languages, the language, the leaf.
string(FIND "${resources}" "Entry: ID: 0x000018," at)
if(at EQUAL -1)
  message(FATAL_ERROR "${IMAGE} has no manifest")
endif()
string(SUBSTRING "${resources}" ${at} -1 entry)
if(NOT entry MATCHES "^[^\n]*\n[^\n]*Name Table: [^\n]*IDs: ([0-9]+)\n[0-9a-f]+     Entry: ID: 0x000001,[^\n]*\n")
  message(FATAL_ERROR "${IMAGE}: the manifest is not resource 1")
endif()
set(names ${CMAKE_MATCH_1})
if(NOT entry MATCHES "^[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*Language Table: [^\n]*IDs: ([0-9]+)\n[^\n]*\n[0-9a-f]+ +Leaf: Addr: [^,]*, Size: (0x[0-9a-f]+)")
  message(FATAL_ERROR "${IMAGE}: the manifest's entry is not as expected")
endif()
set(languages ${CMAKE_MATCH_1})
math(EXPR stored_size "${CMAKE_MATCH_2}")
if(NOT names EQUAL 1 OR NOT languages EQUAL 1)
  message(FATAL_ERROR "${IMAGE} holds ${names} manifest(s) in ${languages} language(s); it must hold one")
endif()
file(SIZE ${MANIFEST} file_size)
if(NOT stored_size EQUAL file_size)
  message(FATAL_ERROR "${IMAGE}: the manifest holds ${stored_size} bytes, ${MANIFEST} has ${file_size}")
endif()
message(STATUS "${IMAGE}: one manifest, ${MANIFEST} (${file_size} bytes)")
