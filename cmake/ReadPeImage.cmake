# For the Windows image checks (cmake -P scripts given OBJDUMP and IMAGE):
# chainaroo_read_image(<objdump option> <var>) sets <var> to objdump's report;
# chainaroo_read_resources(<var>) to its report of the resource directory.
function(chainaroo_read_image option var)
  execute_process(COMMAND ${OBJDUMP} ${option} ${IMAGE} OUTPUT_VARIABLE report RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${IMAGE}")
  endif()
  set(${var} "${report}" PARENT_SCOPE)
endfunction()

function(chainaroo_read_resources var)
  chainaroo_read_image(-p dump)
  string(FIND "${dump}" "The .rsrc Resource Directory section:" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${IMAGE} has no resources")
  endif()
  string(SUBSTRING "${dump}" ${start} -1 resources)
  set(${var} "${resources}" PARENT_SCOPE)
endfunction()

# chainaroo_read_resource_section(<var>) sets <var> to the bytes of the image's
# resource section (.rsrc), in hexadecimal (two small digits a byte), as they
# stand in the file: where objdump's section table puts them.
function(chainaroo_read_resource_section var)
  chainaroo_read_image(-h sections)
  if(NOT sections MATCHES "\n +[0-9]+ \\.rsrc +([0-9a-f]+) +[0-9a-f]+ +[0-9a-f]+ +([0-9a-f]+)")
    message(FATAL_ERROR "${IMAGE} has no resource section")
  endif()
  math(EXPR size "0x${CMAKE_MATCH_1}")
  math(EXPR offset "0x${CMAKE_MATCH_2}")
  file(READ ${IMAGE} bytes OFFSET ${offset} LIMIT ${size} HEX)
  set(${var} "${bytes}" PARENT_SCOPE)
endfunction()

# chainaroo_utf16_hex(<text> <var>): <text> (ASCII) as the resource compiler stores
# strings, UTF-16 little-endian, in the hexadecimal of chainaroo_read_resource_section.
function(chainaroo_utf16_hex text var)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
  set(${var} "${hex}" PARENT_SCOPE)
endfunction()
