# chainaroo_windows_version_numbers(<version> <var>) sets <var> to <version> as the
# four numbers of a Windows version resource, dotted.
#
# Windows orders versions by those numbers (Explorer, installers and the system's
# file replacement compare them): a release that differs from the last only by its
# letter (1.1.0d, 1.1.0e) must still count as newer. The letter becomes the fourth
# number, its place in the alphabet: 1.1.0 -> 1.1.0.0, 1.1.0a -> 1.1.0.1,
# 1.1.0e -> 1.1.0.5. Any other form of version is refused.
function(chainaroo_windows_version_numbers version var)
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)([a-z]?)$")
    message(FATAL_ERROR "The version ${version} is not three numbers and at most one small letter "
      "(1.1.0 or 1.1.0e): Windows' version resource could not order it")
  endif()
  set(letter_index 0)
  if(CMAKE_MATCH_4)
    string(FIND "abcdefghijklmnopqrstuvwxyz" "${CMAKE_MATCH_4}" letter_index)
    math(EXPR letter_index "${letter_index} + 1")
  endif()
  foreach(number ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
    if(number GREATER 65535)
      message(FATAL_ERROR "The version ${version} has a number over 65535, the most a version resource holds")
    endif()
  endforeach()
  set(${var} "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${letter_index}" PARENT_SCOPE)
endfunction()
