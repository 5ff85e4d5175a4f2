# Form descriptions and artwork, compiled in as Qt resources. They sit in an object
# library consumed through its object files, so every program that links the units
# registers them (a static archive would drop their unreferenced initialisers).
add_library(strandlew_resources OBJECT)
foreach(form ${strandlew_forms})
  cmake_path(GET form FILENAME form_name)
  set_source_files_properties(${form} PROPERTIES QT_RESOURCE_ALIAS ${form_name})
endforeach()
qt_add_resources(strandlew_resources forms PREFIX /forms FILES ${strandlew_forms})
qt_add_resources(strandlew_resources artwork PREFIX /artwork BASE artwork FILES ${strandlew_artwork})
# The About picture (129 pixels square) drawn from the program's SVG icon at its size
# and at twice it, for screens of pixel ratio above 1: the Qt backend draws a stretched
# picture from the rendering that fits best. Rendered at build time, so the program
# needs no SVG library.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(about_picture_svg ${PROJECT_SOURCE_DIR}/packaging/icons/chainaroo.svg)
foreach(size 129 258)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/artwork/program-icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/artwork
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${about_picture_svg}
    DEPENDS ${about_picture_svg}
    VERBATIM)
  list(APPEND about_picture_renderings ${png})
endforeach()
qt_add_resources(strandlew_resources rendered_artwork PREFIX /artwork BASE ${CMAKE_CURRENT_BINARY_DIR}/artwork
  FILES ${about_picture_renderings})
target_link_libraries(strandlew_resources PRIVATE Qt6::Core)
# Only programs take the objects; a library linking the units would archive them.
target_sources(strandlew_units INTERFACE
  $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:strandlew_resources>>)
add_dependencies(strandlew_units strandlew_resources)
