# libsoxr for the Windows builds, which Debian packages for Linux only. The
# first configure for a toolchain builds it as a DLL from Debian's source package
# (scripts/build-windows-soxr) into a folder that the Windows build folders
# share and keep: later configures find it there. The engine then finds it
# through pkg-config, as on Linux; its DLL is copied beside the programs
# (target soxr_dll), stripped of its symbols, where the tests and the release
# archive take it from, with its licence (CHAINAROO_SOXR_LICENCE).
if(NOT chainaroo_mingw_triple)
  message(FATAL_ERROR "The Windows builds take a toolchain file of cmake/toolchains/")
endif()
set(CHAINAROO_WINDOWS_DEPS ${PROJECT_SOURCE_DIR}/build-windows-deps CACHE PATH
  "Where the Windows builds keep the libraries they build for themselves")
set(soxr_prefix ${CHAINAROO_WINDOWS_DEPS}/${chainaroo_mingw_triple})
if(NOT EXISTS ${soxr_prefix}/lib/pkgconfig/soxr.pc)
  message(NOTICE "Building libsoxr for ${chainaroo_mingw_triple} from Debian's source package, once")
  execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-windows-soxr ${chainaroo_mingw_triple} ${CHAINAROO_WINDOWS_DEPS}
    COMMAND_ERROR_IS_FATAL ANY)
endif()

set(ENV{PKG_CONFIG_LIBDIR} ${soxr_prefix}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# Searched beside the toolchain's own libraries (the find root is the compilers').
list(APPEND CMAKE_FIND_ROOT_PATH ${soxr_prefix})

set(CHAINAROO_SOXR_DLL ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/libsoxr.dll)
set(CHAINAROO_SOXR_LICENCE ${soxr_prefix}/libsoxr-LICENCE.txt)
add_custom_command(OUTPUT ${CHAINAROO_SOXR_DLL}
  COMMAND ${CMAKE_STRIP} -o ${CHAINAROO_SOXR_DLL} ${soxr_prefix}/bin/libsoxr.dll
  DEPENDS ${soxr_prefix}/bin/libsoxr.dll
  VERBATIM)
add_custom_target(soxr_dll DEPENDS ${CHAINAROO_SOXR_DLL})

# The DLL is built for this machine type and needs nothing beyond the system's
# DLLs (the toolchain links its runtime statically).
add_test(NAME libsoxr.pe_image
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DIMAGE=${CHAINAROO_SOXR_DLL} -DFORMAT=${CHAINAROO_PE_FORMAT}
    -P ${PROJECT_SOURCE_DIR}/cmake/CheckPeImage.cmake)
