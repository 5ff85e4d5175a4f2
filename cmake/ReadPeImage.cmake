# For the Windows image checks (cmake -P scripts given OBJDUMP and IMAGE):
# chainaroo_read_image(<objdump option> <var>) sets <var> to objdump's report.
function(chainaroo_read_image option var)
  execute_process(COMMAND ${OBJDUMP} ${option} ${IMAGE} OUTPUT_VARIABLE report RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${IMAGE}")
  endif()
  set(${var} "${report}" PARENT_SCOPE)
endfunction()
