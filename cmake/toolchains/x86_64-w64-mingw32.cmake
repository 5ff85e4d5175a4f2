# Cross-builds the Windows programs with Debian's mingw-w64 (x86_64), posix thread
# model. Linked statically, so the programs need no mingw runtime DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(chainaroo_mingw_triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# The tests run under wine64 where it is installed (Debian keeps it out of PATH).
# Only the 64-bit build: 32-bit code cannot run where the kernel's 32-bit emulation is off.
find_program(CHAINAROO_WINE64 wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
# They run in a Wine prefix made for the run (scripts/wine-prefix), never the
# user's own: the emulator refuses any other. Wine's own diagnostics are off
# there: tests compare what the programs print.
if(CHAINAROO_WINE64)
  get_filename_component(chainaroo_wine_run ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run ABSOLUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${chainaroo_wine_run} ${CHAINAROO_WINE64})
endif()
