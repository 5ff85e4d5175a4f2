# Checks that a Windows program's main() (the C runtime's) reaches WinMain through
# the entry's wrapper, where the program cannot be run (32-bit Windows here):
#   cmake -DOBJDUMP=… -DIMAGE=… -P CheckWinMainWrap.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ReadPeImage.cmake)
chainaroo_read_image(-d code)
# A 32-bit image's C names begin with an underscore.
string(REGEX MATCH "\n[0-9a-f]+ <_?main>:\n" start "${code}")
if(NOT start)
  message(FATAL_ERROR "${IMAGE} has no main()")
endif()
string(FIND "${code}" "${start}" at)
string(SUBSTRING "${code}" ${at} -1 code)
string(FIND "${code}" "\n\n" end)
string(SUBSTRING "${code}" 0 ${end} main)
if(NOT main MATCHES "(call|jmp)[^\n]*<_*wrap_WinMain")
  message(FATAL_ERROR "${IMAGE}: main() does not call WinMain through the entry's wrapper")
endif()
message(STATUS "${IMAGE}: main() calls WinMain through the entry's wrapper")
