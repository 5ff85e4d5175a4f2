# A Windows program's application manifest.
#
# chainaroo_add_manifest(<target> <manifest file>)
# gives the program <target> (an executable) <manifest file> as its manifest: resource
# 1 of type RT_MANIFEST (24), from a .rc of its own. windres reads the manifest while
# it compiles that .rc, so the manifest is the .rc object's dependency: editing it
# rebuilds the object. The test <target>.manifest checks that the image holds that
# manifest and no other (cmake/CheckManifest.cmake). Elsewhere than Windows it does
# nothing.
include_guard(GLOBAL)

function(chainaroo_add_manifest target manifest)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL EXECUTABLE)
    message(FATAL_ERROR "chainaroo_add_manifest: ${target} is a ${type}; only a program has a manifest")
  endif()
  get_target_property(given ${target} CHAINAROO_MANIFEST)
  if(given)
    message(FATAL_ERROR "chainaroo_add_manifest: ${target} has its manifest already (${given})")
  endif()
  enable_language(RC)
  cmake_path(ABSOLUTE_PATH manifest NORMALIZE)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(rc ${binary_dir}/${target}_manifest.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT "// The application manifest, as resource 1 of type RT_MANIFEST (24).
1 24 \"${manifest}\"
" @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${manifest})
  set_target_properties(${target} PROPERTIES CHAINAROO_MANIFEST ${manifest})
  add_test(NAME ${target}.manifest
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DIMAGE=$<TARGET_FILE:${target}> -DMANIFEST=${manifest}
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckManifest.cmake)
endfunction()
