# The program's form descriptions and artwork, which both the Qt resources and the
# Windows resources compile in. The About window's description gets the version
# line from the build.
configure_file(${CMAKE_CURRENT_LIST_DIR}/AboutU.dfm.in ${PROJECT_BINARY_DIR}/app/AboutU.dfm @ONLY)
set(strandlew_forms
  ${CMAKE_CURRENT_LIST_DIR}/StrandleU.dfm
  ${CMAKE_CURRENT_LIST_DIR}/OptionU.dfm
  ${PROJECT_BINARY_DIR}/app/AboutU.dfm
)
# Our own artwork, named in the form descriptions as Glyph, Icon and Picture.
set(strandlew_artwork_names
  program-icon.xpm
  program-icon-16.xpm
  open-folder.xpm
  play.xpm
  up-arrow.xpm
  down-arrow.xpm
)
list(TRANSFORM strandlew_artwork_names PREPEND ${CMAKE_CURRENT_LIST_DIR}/artwork/ OUTPUT_VARIABLE strandlew_artwork)
# The window icon: the picture, then its smaller sizes.
set(strandlew_icon ${CMAKE_CURRENT_LIST_DIR}/artwork/program-icon.xpm ${CMAKE_CURRENT_LIST_DIR}/artwork/program-icon-16.xpm)
