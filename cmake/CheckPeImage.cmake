# Checks a Windows image with objdump, as a ctest test of the Windows builds:
#   cmake -DOBJDUMP=… -DIMAGE=… -DFORMAT=pei-i386|pei-x86-64 [-DEXPORTS=a,b] [-DALSO_ALLOWED=x.dll,y.dll]
#         -P CheckPeImage.cmake
# The image must have the expected machine type, import only from the system's
# DLLs (KERNEL32 and the C runtime, and the ones ALSO_ALLOWED names), and export
# exactly EXPORTS when given.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ReadPeImage.cmake)
chainaroo_read_image(-p dump)

string(REGEX MATCH "file format ([^\n]+)" _ "${dump}")
if(NOT CMAKE_MATCH_1 STREQUAL FORMAT)
  message(FATAL_ERROR "${IMAGE}: format ${CMAKE_MATCH_1}, expected ${FORMAT}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" import_lines "${dump}")
set(system_dlls kernel32.dll msvcrt.dll ucrtbase.dll)
if(DEFINED ALSO_ALLOWED)
  string(REPLACE "," ";" also_allowed "${ALSO_ALLOWED}")
  list(APPEND system_dlls ${also_allowed})
endif()
foreach(line ${import_lines})
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" dll_lower)
  if(NOT dll_lower IN_LIST system_dlls AND NOT dll_lower MATCHES "^api-ms-win-crt-")
    message(FATAL_ERROR "${IMAGE} imports ${dll}, which is not a system DLL")
  endif()
endforeach()

if(DEFINED EXPORTS)
  set(exported)
  string(FIND "${dump}" "[Ordinal/Name Pointer] Table" table_start)
  if(table_start GREATER -1)
    string(SUBSTRING "${dump}" ${table_start} -1 table)
    string(REGEX MATCH "Table\n([^\n]*\\[ *[0-9]+\\] [^\n]+\n)*" entries "${table}")
    string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" lines "${entries}")
    foreach(line ${lines})
      string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${line}")
      list(APPEND exported ${name})
    endforeach()
  endif()
  list(SORT exported)
  string(REPLACE "," ";" expected "${EXPORTS}")
  list(SORT expected)
  if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "${IMAGE} exports: ${exported}\nexpected exactly: ${expected}")
  endif()
endif()
message(STATUS "${IMAGE}: ${FORMAT}, system imports only, exports: ${EXPORTS}")
