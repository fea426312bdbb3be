# Both directions against .NET's BinaryFormatter, and the layout check: our writer must produce the
# very bytes BinaryFormatter produces for the same fields.
set(ours "${WORK}/ours.db")
set(theirs "${WORK}/theirs.db")
file(MAKE_DIRECTORY "${WORK}")
file(REMOVE "${ours}" "${theirs}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}")
  endif()
endfunction()

run("${TOOL}" write "${ours}")
run("${MONO}" "${EXE}" read "${ours}")
run("${MONO}" "${EXE}" write "${theirs}")
run("${TOOL}" read "${theirs}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${ours}" "${theirs}" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "our save file differs from BinaryFormatter's for the same fields")
endif()
message(STATUS "nrbf interop: both directions read, files byte-identical")
