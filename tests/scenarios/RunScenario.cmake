# Runs one scenario and checks its exact exit status, and that every
# "# output: TEXT" line of the scenario shows in what the run printed.
#   cmake -DBINARY=... -DSCENARIO=... -DEXIT_CODE=0|1|2|signal [-DEXTRA_ARGS=...]
#         [-DSHOT=FILE -DSHOT_SIZE=WxH -DIDENTIFY=identify] -P RunScenario.cmake
# ("signal": the run must be killed by a signal, e.g. abort.) With SHOT, the
# run must write that picture, WxH pixels and not of one colour only.
separate_arguments(extra UNIX_COMMAND "${EXTRA_ARGS}")
if(SHOT)
  file(REMOVE ${SHOT})
endif()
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
if(SHOT)
  if(NOT EXISTS ${SHOT})
    message(FATAL_ERROR "no picture written at ${SHOT}")
  endif()
  execute_process(COMMAND ${IDENTIFY} -format "%wx%h %k" ${SHOT}
    RESULT_VARIABLE status OUTPUT_VARIABLE picture ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SHOT} is no picture: ${err}")
  endif()
  message("${SHOT}: ${picture} (size, colours)")
  string(REGEX MATCH "^([0-9]+x[0-9]+) ([0-9]+)$" matched "${picture}")
  if(NOT CMAKE_MATCH_1 STREQUAL SHOT_SIZE)
    message(FATAL_ERROR "${SHOT} is ${CMAKE_MATCH_1}, expected ${SHOT_SIZE}")
  endif()
  if(CMAKE_MATCH_2 LESS 2)
    message(FATAL_ERROR "${SHOT} is blank: one colour only")
  endif()
endif()
