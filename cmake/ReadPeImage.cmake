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
