# Where an install puts things (GNUInstallDirs), and how installed programs find
# libsplicor: through the system's own search when it lands in a system library
# folder (the Debian packages), otherwise through a RUNPATH relative to the program.

# On a multiarch system (Debian) the libraries go into lib/<arch> whatever the prefix,
# as they do for /usr: the Debian packages (always made for /usr, cmake/Packages.cmake)
# then hold the same layout whatever prefix the build was configured for, and Debian's
# loader searches /usr/local/lib/<arch> as well.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT WIN32)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)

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

# chainaroo_install_configured(TEMPLATE NAME DESTINATION COMPONENT [GZIP]): installs
# TEMPLATE, configured (@ONLY) as NAME, into DESTINATION. Files that name installed
# paths (the manual pages, the pkg-config file) are configured at install time, from
# the prefix the install really uses: `cmake --install --prefix …`, or /usr when cpack
# makes the Debian packages. They see CHAINAROO_VERSION, CMAKE_INSTALL_PREFIX, the
# relative CMAKE_INSTALL_LIBDIR and _INCLUDEDIR, and CHAINAROO_FULL_BINDIR and
# CHAINAROO_FULL_PROGRAM_DIR. GZIP compresses NAME as Debian installs manual pages.
function(chainaroo_install_configured template name destination component)
  cmake_parse_arguments(arg "GZIP" "" "" ${ARGN})
  cmake_path(ABSOLUTE_PATH template)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/install-time)
  set(installed ${work}/${name})
  set(compress "")
  if(arg_GZIP)
    set(compress "execute_process(COMMAND gzip -9nf [[${name}]] WORKING_DIRECTORY [[${work}]] COMMAND_ERROR_IS_FATAL ANY)")
    string(APPEND installed .gz)
  endif()
  install(CODE "
    set(CHAINAROO_VERSION [[${CHAINAROO_VERSION}]])
    set(CMAKE_INSTALL_LIBDIR [[${CMAKE_INSTALL_LIBDIR}]])
    set(CMAKE_INSTALL_INCLUDEDIR [[${CMAKE_INSTALL_INCLUDEDIR}]])
    set(CHAINAROO_FULL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(CHAINAROO_FULL_PROGRAM_DIR \"\${CMAKE_INSTALL_PREFIX}/${CHAINAROO_PROGRAM_DIR}\")
    configure_file([[${template}]] [[${work}/${name}]] @ONLY)
    ${compress}
    file(INSTALL [[${installed}]] DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\")
  " COMPONENT ${component})
endfunction()
