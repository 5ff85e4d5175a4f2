# `make package`: Debian packages through CPack, one per component.
#   chainaroo       the two programs, their artwork, mute.wav, desktop and shell files
#   libsplicor1     the shared engine library
#   libsplicor-dev  its link, header, pkg-config file and CMake package
# Versions come from CHAINAROO_VERSION; dpkg-shlibdeps computes the dependencies.
# In a Windows build, cpack makes the release archive instead (cmake/WindowsPackage.cmake).

set(CPACK_PACKAGE_NAME chainaroo)
set(CPACK_PACKAGE_VERSION ${CHAINAROO_VERSION})
set(CPACK_PACKAGE_VENDOR "The Chainaroo team")
set(CPACK_PACKAGE_CONTACT ${CHAINAROO_CONTACT})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)
  include(CPack)
  return()
endif()

set(CPACK_GENERATOR DEB)
# The packages install into /usr whatever prefix the build was configured for (Debian
# keeps /usr/local for the administrator). cpack's install runs with /usr as its
# prefix and the staging folder as DESTDIR, so that the files that name installed
# paths are written for /usr (chainaroo_install_configured).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL chainaroo libsplicor1 libsplicor-dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs link libsplicor.so.1 from the library's own staging folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/lib)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_CHAINAROO_PACKAGE_NAME chainaroo)
set(CPACK_DEBIAN_CHAINAROO_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_CHAINAROO_DESCRIPTION "joins a list of WAV samples into one WAV file
Chainaroo puts WAV samples one after the other into a new WAV file, in the
order of a list, optionally with a silence WAV between each pair. It comes as
the desktop program STRANDLEW and the command-line joiner strandle.")
set(CPACK_COMPONENT_CHAINAROO_DEPENDS libsplicor1)
# What dpkg-shlibdeps cannot see: the metric-compatible "Arial" of the form
# descriptions, and a font for Latin text in Qt's own dialogs. Qt's Wayland plugin is
# only suggested: it brings Qt Quick and 20 MB, and without it the program runs in a
# Wayland session through XWayland, which GNOME and KDE start for X11 programs.
set(CPACK_DEBIAN_CHAINAROO_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_CHAINAROO_PACKAGE_SUGGESTS "qt6-wayland")

set(CPACK_DEBIAN_LIBSPLICOR1_PACKAGE_NAME libsplicor1)
set(CPACK_DEBIAN_LIBSPLICOR1_PACKAGE_SECTION libs)
# A shlibs file, so packages linking libsplicor.so.1 get their dependency computed,
# and the trigger that runs ldconfig once the library is unpacked.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBSPLICOR1_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/triggers)
set(CPACK_DEBIAN_LIBSPLICOR1_DESCRIPTION "WAV joining engine of Chainaroo
libsplicor joins WAV files into one WAV file with a fixed PCM header
(mono, 44100 Hz, 16-bit), copying the inputs' sample bytes unchanged.")

set(CPACK_DEBIAN_LIBSPLICOR-DEV_PACKAGE_NAME libsplicor-dev)
set(CPACK_DEBIAN_LIBSPLICOR-DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_LIBSPLICOR-DEV_DEPENDS libsplicor1)
set(CPACK_DEBIAN_LIBSPLICOR-DEV_DESCRIPTION "WAV joining engine of Chainaroo - development files
The header, the pkg-config file and the CMake package (find_package(splicor))
for linking C++ programs against libsplicor.")

# Debian asks for a copyright file and a changelog in each package's documentation
# folder. The changelog's one entry is this release.
execute_process(COMMAND date --utc --rfc-email --date=${CHAINAROO_RELEASE_DATE}
  OUTPUT_VARIABLE CHAINAROO_RELEASE_DATE_RFC_EMAIL OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND gzip -9nc changelog > changelog.Debian.gz
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/debian)
add_custom_target(debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
foreach(component ${CPACK_COMPONENTS_ALL})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${component} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
