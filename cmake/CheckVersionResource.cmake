# Checks a Windows image's version resource, as a ctest test:
#   cmake -DOBJDUMP=… -DIMAGE=… -DNUMBERS=1.1.0.5 -DVERSION=1.1.0e -DFILE_TYPE=0x1|0x2
#         -P CheckVersionResource.cmake
# The image must hold one fixed version block (VS_FIXEDFILEINFO) whose file and
# product versions are NUMBERS and whose type is FILE_TYPE (a program or a DLL),
# and the strings FileVersion and ProductVersion VERSION, OriginalFilename the
# image's own file name.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ReadPeImage.cmake)
chainaroo_read_resource_section(rsrc)

# The block starts with its signature, 0xFEEF04BD, on a 4-byte boundary; then come
# 32-bit words, little-endian: the structure's version, the file version (two
# words of 16 bits, most significant first), the product version, flags mask,
# flags, OS, type.
string(REGEX MATCHALL "bd04effe" signatures "${rsrc}")
list(LENGTH signatures count)
string(FIND "${rsrc}" "bd04effe" at)
if(NOT count EQUAL 1 OR NOT at GREATER -1)
  message(FATAL_ERROR "${IMAGE} holds ${count} version resources; it must hold one")
endif()
string(SUBSTRING "${rsrc}" ${at} 80 fixed)

# The 16-bit numbers of the 32-bit word at <word> of the block, most significant first.
function(version_numbers word var)
  math(EXPR at "${word} * 8")
  string(SUBSTRING "${fixed}" ${at} 8 hex)
  string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3;\\2\\1" halves "${hex}")
  set(numbers)
  foreach(half ${halves})
    math(EXPR number "0x${half}")
    list(APPEND numbers ${number})
  endforeach()
  set(${var} ${numbers} PARENT_SCOPE)
endfunction()

foreach(kind file:2 product:4)
  string(REPLACE ":" ";" kind "${kind}")
  list(GET kind 0 name)
  list(GET kind 1 word)
  version_numbers(${word} most)
  math(EXPR least_word "${word} + 1")
  version_numbers(${least_word} least)
  list(APPEND most ${least})
  list(JOIN most "." numbers)
  if(NOT numbers STREQUAL NUMBERS)
    message(FATAL_ERROR "${IMAGE}: the ${name} version is ${numbers}, expected ${NUMBERS}")
  endif()
endforeach()
version_numbers(9 type)
list(GET type 1 type)
math(EXPR expected_type "${FILE_TYPE}")
if(NOT type EQUAL expected_type)
  message(FATAL_ERROR "${IMAGE}: the file type is ${type}, expected ${expected_type} (1 a program, 2 a DLL)")
endif()

# A string: its key, its terminating zero, a word of padding to 4 bytes where
# the key leaves the value unaligned, the value and its zero.
cmake_path(GET IMAGE FILENAME file_name)
foreach(pair "FileVersion|${VERSION}" "ProductVersion|${VERSION}" "OriginalFilename|${file_name}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 value)
  chainaroo_utf16_hex("${key}" key_hex)
  chainaroo_utf16_hex("${value}" value_hex)
  if(NOT rsrc MATCHES "${key_hex}0000(0000)?${value_hex}0000")
    message(FATAL_ERROR "${IMAGE}: the version's ${key} is not \"${value}\"")
  endif()
endforeach()
message(STATUS "${IMAGE}: version ${NUMBERS}, \"${VERSION}\", type ${type}")
