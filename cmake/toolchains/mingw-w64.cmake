# What both mingw-w64 toolchains share; the including file sets chainaroo_mingw_triple.
set(CMAKE_C_COMPILER ${chainaroo_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${chainaroo_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${chainaroo_mingw_triple}-windres)
set(CMAKE_OBJDUMP ${chainaroo_mingw_triple}-objdump CACHE FILEPATH "objdump for the PE checks")

set(CMAKE_FIND_ROOT_PATH /usr/${chainaroo_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLL beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
