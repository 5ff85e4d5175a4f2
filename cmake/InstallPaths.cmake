# Where an install puts things (GNUInstallDirs), and how installed programs find
# libsplicor: through the system's own search when it lands in a system library
# folder (the Debian packages), otherwise through a RUNPATH relative to the program.

# STRANDLEW lives in a folder of its own with mute.wav beside it.
set(CHAINAROO_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/chainaroo)

# chainaroo_install_runpath(TARGET DESTINATION): TARGET is installed to DESTINATION.
function(chainaroo_install_runpath target destination)
  if("${CMAKE_INSTALL_FULL_LIBDIR}" IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
    return()
  endif()
  cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_LIBDIR
    BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}/${destination} OUTPUT_VARIABLE to_libdir)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_libdir}")
endfunction()
