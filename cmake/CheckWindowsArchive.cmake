# Makes the Windows release archive in a scratch folder and checks it, as a ctest test:
#   cmake -DCPACK=… -DCONFIG=<build>/CPackConfig.cmake -DSCRATCH=<folder> -DTOP=<name>
#         -DFILES=a,b,… -DOBJDUMP=… -DNUMBERS=1.1.0.5 -DVERSION=1.1.0e -P CheckWindowsArchive.cmake
# The archive SCRATCH/TOP.zip must hold one top folder TOP and in it exactly
# FILES; its texts (.txt) CR LF line ends only, the read-me naming the programs
# and the silence file; its programs and DLLs stripped of their symbols, ours
# with their version resource (cmake/CheckVersionResource.cmake).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/unpacked)
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${SCRATCH}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE failed)
set(zip ${SCRATCH}/${TOP}.zip)
if(failed OR NOT EXISTS ${zip})
  message(FATAL_ERROR "cpack made no ${zip}:\n${output}")
endif()

# What the archive holds, folders left out, in the order of the expected list.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "/$")
list(SORT entries CASE INSENSITIVE)
string(REPLACE "," ";" files "${FILES}")
list(SORT files CASE INSENSITIVE)
list(TRANSFORM files PREPEND "${TOP}/" OUTPUT_VARIABLE expected)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "${zip} holds\n  ${entries}\nexpected\n  ${expected}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${SCRATCH}/unpacked
  COMMAND_ERROR_IS_FATAL ANY)
set(top ${SCRATCH}/unpacked/${TOP})
foreach(file ${files})
  set(path ${top}/${file})
  if(file MATCHES "\\.txt$")
    # Its bytes in hexadecimal, one space after each: every LF (0a) must follow a CR (0d).
    file(READ ${path} bytes HEX)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
    string(REGEX MATCHALL "0a " line_ends "${bytes}")
    string(REGEX MATCHALL "0d 0a " cr_lf_line_ends "${bytes}")
    list(LENGTH line_ends lines)
    list(LENGTH cr_lf_line_ends cr_lf_lines)
    if(lines EQUAL 0 OR NOT lines EQUAL cr_lf_lines OR NOT bytes MATCHES "0d 0a $")
      message(FATAL_ERROR "${file}: not a text of CR LF line ends (${cr_lf_lines} of its ${lines} lines end so)")
    endif()
  elseif(file MATCHES "\\.(exe|dll)$")
    execute_process(COMMAND ${OBJDUMP} -h -t ${path} OUTPUT_VARIABLE report COMMAND_ERROR_IS_FATAL ANY)
    if(NOT report MATCHES "SYMBOL TABLE:\nno symbols" OR report MATCHES "\\.debug")
      message(FATAL_ERROR "${file} is not stripped")
    endif()
    if(NOT file STREQUAL "libsoxr.dll")
      set(file_type 0x1)
      if(file MATCHES "\\.dll$")
        set(file_type 0x2)
      endif()
      execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DIMAGE=${path} -DNUMBERS=${NUMBERS}
          -DVERSION=${VERSION} -DFILE_TYPE=${file_type} -P ${CMAKE_CURRENT_LIST_DIR}/CheckVersionResource.cmake
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "${file}: ${output}")
      endif()
    endif()
  endif()
endforeach()

# The read-me says what a Windows user needs first: the programs and where the silence file is.
file(READ ${top}/README.txt readme)
foreach(needed "Chainaroo ${VERSION}" STRANDLEW.exe strandle.exe mute.wav)
  string(FIND "${readme}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.txt does not name ${needed}")
  endif()
endforeach()
message(STATUS "${zip}: ${TOP}/ with ${files}")
