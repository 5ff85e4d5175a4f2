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
target_link_libraries(strandlew_resources PRIVATE Qt6::Core)
# Only programs take the objects; a library linking the units would archive them.
target_sources(strandlew_units INTERFACE
  $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:strandlew_resources>>)
add_dependencies(strandlew_units strandlew_resources)
