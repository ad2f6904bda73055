# Runs one scenario and checks its exact exit status, and that every
# "# output: TEXT" line of the scenario shows in what the run printed.
#   cmake -DBINARY=... -DSCENARIO=... -DEXIT_CODE=0|1|2|signal [-DEXTRA_ARGS=...]
#         [-DSHOT=FILE -DSHOT_SIZE=WxH -DIDENTIFY=identify] -P RunScenario.cmake
# ("signal": the run must be killed by a signal, e.g. abort.) With SHOT, the
# run must write that picture, WxH pixels and not of one colour only.
# The scenarios are written with the default pages' URLs; given
# -D{STORE,DEVELOPER,PRIVACY}_URL=configured and -DDEFAULT_..._URL=default,
# a scenario that names a default page is played as a copy (in configured/
# under the working folder) with this build's URLs in their place.
separate_arguments(extra UNIX_COMMAND "${EXTRA_ARGS}")
file(READ ${SCENARIO} text)
set(played_text "${text}")
foreach(page STORE DEVELOPER PRIVACY)
  if(DEFINED ${page}_URL AND NOT "${${page}_URL}" STREQUAL "${DEFAULT_${page}_URL}")
    string(REPLACE "\"${DEFAULT_${page}_URL}\"" "\"${${page}_URL}\"" played_text "${played_text}")
  endif()
endforeach()
if(NOT played_text STREQUAL text)
  string(MD5 id "${SCENARIO}")
  get_filename_component(name ${SCENARIO} NAME)
  set(SCENARIO ${CMAKE_CURRENT_BINARY_DIR}/configured/${id}-${name})
  file(WRITE ${SCENARIO} "${played_text}")
  message("played with this build's URLs: ${SCENARIO}")
endif()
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
