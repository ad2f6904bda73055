# Runs a command twice and fails unless both runs print the same output and
# exit 0 (the monkey: the same seed gives the same run).
#   cmake "-DCOMMAND=prog;arg;..." -P SameTwice.cmake
foreach(run 1 2)
  execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out${run} ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${status}: ${out${run}}")
  endif()
endforeach()
message("${out1}")
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "two runs with one seed differ:\n${out1}\n${out2}")
endif()
