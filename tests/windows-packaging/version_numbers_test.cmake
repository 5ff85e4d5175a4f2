# The Windows version numbers of a release's version (cmake/WindowsVersionNumbers.cmake):
#   cmake -P version_numbers_test.cmake
# Each version of the table gives its four numbers, and the table is in release
# order: every version's numbers come after the one before, as Windows compares them.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WindowsVersionNumbers.cmake)

set(releases
  1.0.9z|1.0.9.26
  1.1.0|1.1.0.0
  1.1.0a|1.1.0.1
  1.1.0d|1.1.0.4
  1.1.0e|1.1.0.5
  1.1.1|1.1.1.0
  1.10.0|1.10.0.0
  2.0.0b|2.0.0.2)
set(previous 0.0.0.0)
foreach(release ${releases})
  string(REPLACE "|" ";" release "${release}")
  list(GET release 0 version)
  list(GET release 1 expected)
  chainaroo_windows_version_numbers(${version} numbers)
  if(NOT numbers STREQUAL expected)
    message(FATAL_ERROR "${version} gives ${numbers}, expected ${expected}")
  endif()
  if(NOT numbers VERSION_GREATER previous)
    message(FATAL_ERROR "${version} (${numbers}) does not come after ${previous}")
  endif()
  set(previous ${numbers})
endforeach()
message(STATUS "${releases}")
