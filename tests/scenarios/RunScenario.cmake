# Runs one scenario and checks its exact exit status, and that every
# "# output: TEXT" line of the scenario shows in what the run printed.
#   cmake -DBINARY=... -DSCENARIO=... -DEXIT_CODE=0|1|2|signal [-DEXTRA_ARGS=...] -P RunScenario.cmake
# ("signal": the run must be killed by a signal, e.g. abort.)
separate_arguments(extra UNIX_COMMAND "${EXTRA_ARGS}")
execute_process(
  COMMAND ${BINARY} --headless --scenario ${SCENARIO} ${extra}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
# Shown in the test log (and seen by the test's regular expressions).
message("${out}${err}")
if(EXIT_CODE STREQUAL "signal")
  if("${status}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "exit status ${status}, expected death by a signal: ${SCENARIO}")
  endif()
elseif(NOT "${status}" STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXIT_CODE}: ${SCENARIO}")
endif()
file(STRINGS ${SCENARIO} wanted REGEX "^# output: ")
foreach(line ${wanted})
  string(REGEX REPLACE "^# output: " "" text "${line}")
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output lacks: ${text}")
  endif()
endforeach()
