# Checks a Windows image's manifest with objdump, as a ctest test:
#   cmake -DOBJDUMP=… -DIMAGE=… -DMANIFEST=<file> -P CheckManifest.cmake
# The image must hold one manifest (RT_MANIFEST, 24): resource 1, in one language,
# MANIFEST's bytes. (Two .rc objects that each hold a manifest give the image two
# resources 1 of that type, and the linker only warns.) The manifest must say what
# every program of ours needs of Windows: the Windows versions it was made for,
# to run as the user who starts it (no virtualisation), long paths, UTF-8 as the
# code page; a window program's (one that asks for the common controls) also DPI
# awareness.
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
chainaroo_read_resource_section(rsrc)
file(READ ${MANIFEST} manifest_hex HEX)
string(FIND "${rsrc}" "${manifest_hex}" embedded)
if(embedded EQUAL -1)
  message(FATAL_ERROR "${IMAGE}: the manifest's bytes are not ${MANIFEST}'s")
endif()

file(READ ${MANIFEST} manifest)
set(os_ids
  e2011457-1546-43c5-a5fe-008deee3d3f0 # Vista
  35138b9a-5d96-4fbd-8e2d-a2440225f93a # 7
  4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 # 8
  1f676c76-80e1-4239-95bb-83d0f6d0da78 # 8.1
  8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a # 10 and 11
)
set(fields "<requestedExecutionLevel level=\"asInvoker\""
  "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true<"
  "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8<")
foreach(id ${os_ids})
  list(APPEND fields "<supportedOS Id=\"{${id}}\"/>")
endforeach()
if(manifest MATCHES "name=\"Microsoft.Windows.Common-Controls\"")
  list(APPEND fields "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true")
endif()
foreach(field ${fields})
  string(FIND "${manifest}" "${field}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${IMAGE}: the manifest lacks ${field}")
  endif()
endforeach()
message(STATUS "${IMAGE}: one manifest, ${MANIFEST} (${file_size} bytes), with ${fields}")
