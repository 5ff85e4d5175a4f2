# Cross-builds the Windows programs with Debian's mingw-w64 (i686), posix thread
# model. Linked statically, so the programs need no mingw runtime DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(chainaroo_mingw_triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
