# CHAINAROO_PLATFORM: the desktop platform the program is built for, the one switch
# of the platform layer. It picks the class layer's backend (platform/classlib/<platform>,
# the library chainaroo_classlib_<platform>), the player (platform/sound), the system
# calls (platform/system), the program's entry (platform/classlib/entry) and the tests
# that look inside that backend (tests/platform on qt, tests/win32 on win32).
#   qt     Qt 6 widgets, PulseAudio's client library, our POSIX system calls (Linux)
#   win32  the native Windows controls, winmm and the system's own calls
# The toolchain gives it (a Windows toolchain, cmake/toolchains: win32; else qt): each
# platform's player and system calls are those of its system, so a build for one system
# cannot take the other's. The engine and its support (engine/, support/) follow the
# system they run on, not the desktop: they serve strandle as well.
if(WIN32)
  set(chainaroo_toolchain_platform win32)
else()
  set(chainaroo_toolchain_platform qt)
endif()
set(CHAINAROO_PLATFORM ${chainaroo_toolchain_platform} CACHE STRING "Desktop platform: qt (Linux) or win32 (Windows)")
set_property(CACHE CHAINAROO_PLATFORM PROPERTY STRINGS qt win32)
if(NOT CHAINAROO_PLATFORM STREQUAL chainaroo_toolchain_platform)
  message(FATAL_ERROR "CHAINAROO_PLATFORM is \"${CHAINAROO_PLATFORM}\", but this build is for "
    "${CMAKE_SYSTEM_NAME}, whose platform is \"${chainaroo_toolchain_platform}\" (qt: Linux; win32: "
    "Windows, through a toolchain of cmake/toolchains)")
endif()
