# Checks a Windows image's resources with objdump, as a ctest test:
#   cmake -DOBJDUMP=… -DIMAGE=… -DNAMES=<file of name|path lines> -P CheckWindowsResources.cmake
# Every name must be an RCDATA resource as big as its file (the resource
# compiler stores names in capitals; Windows looks them up without regard to
# case), and the image must hold the program's icon (ICON 1).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ReadPeImage.cmake)
chainaroo_read_resources(resources)

# objdump indents each level by two more spaces after the entry's offset. The
# type level: RCDATA (10) and the icon group (14).
foreach(type 00000a 00000e)
  if(NOT resources MATCHES "\n[0-9a-f]+   Entry: ID: 0x${type},")
    message(FATAL_ERROR "${IMAGE} has no resource of type 0x${type}")
  endif()
endforeach()
if(NOT resources MATCHES "Entry: ID: 0x00000e, [^\n]*\n[^\n]*Name Table[^\n]*\n[0-9a-f]+     Entry: ID: 0x000001,")
  message(FATAL_ERROR "${IMAGE}: the program's icon is not ICON 1")
endif()

file(STRINGS ${NAMES} lines)
foreach(line ${lines})
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 path)
  string(TOUPPER "${name}" stored)
  # The name's entry, its language table and entry, then the leaf with the size.
  string(FIND "${resources}" "]: ${stored}, Value" at)
  if(at GREATER -1)
    string(SUBSTRING "${resources}" ${at} -1 entry)
  endif()
  if(at EQUAL -1 OR NOT entry MATCHES "^[^\n]*\n[^\n]*\n[^\n]*\n[0-9a-f]+ +Leaf: Addr: [^,]*, Size: (0x[0-9a-f]+)")
    message(FATAL_ERROR "${IMAGE} has no resource named \"${name}\"")
  endif()
  math(EXPR stored_size "${CMAKE_MATCH_1}")
  file(SIZE ${path} file_size)
  if(NOT stored_size EQUAL file_size)
    message(FATAL_ERROR "${IMAGE}: \"${name}\" holds ${stored_size} bytes, ${path} has ${file_size}")
  endif()
  message(STATUS "${name}: ${stored_size} bytes")
endforeach()
