# Tools the build runs on the build machine (the silence file's writer, the
# artwork converter). A cross-build builds them there, from the same sources, in
# host-tools/ (configured with CHAINAROO_HOST_TOOLS_ONLY); a native build uses
# its own targets.
#
# chainaroo_host_tool(<command-var> <depends-var> <target> <folder>): sets
# <command-var> to the tool to run and <depends-var> to what a custom command
# depends on to have it built. <folder> is the tool's source folder, relative to
# the top; the tool is built in that folder of the build tree.
set(chainaroo_host_tool_targets make_silence convert_artwork)

if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(chainaroo_host_tools_dir ${PROJECT_BINARY_DIR}/host-tools)
  ExternalProject_Add(host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${chainaroo_host_tools_dir}
    CMAKE_ARGS -DCHAINAROO_HOST_TOOLS_ONLY=ON -DCHAINAROO_GUI=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${chainaroo_host_tools_dir} --target ${chainaroo_host_tool_targets}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS
      ${chainaroo_host_tools_dir}/app/silence/make_silence
      ${chainaroo_host_tools_dir}/platform/windows-resources/convert_artwork
    INSTALL_COMMAND "")
endif()

function(chainaroo_host_tool command_var depends_var target folder)
  if(CMAKE_CROSSCOMPILING)
    set(${command_var} ${chainaroo_host_tools_dir}/${folder}/${target} PARENT_SCOPE)
    set(${depends_var} host_tools PARENT_SCOPE)
  else()
    set(${command_var} ${target} PARENT_SCOPE)
    set(${depends_var} ${target} PARENT_SCOPE)
  endif()
endfunction()
