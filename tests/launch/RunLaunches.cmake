# cmake -DBINARY=tidyhome -DDATA=folder -DSEED="lines" -DSCENARIOS="a;b" -P RunLaunches.cmake
# Empties DATA, writes SEED (settings lines separated by ';', fields by \t) as
# its settings file when given, then plays each scenario with --data-dir DATA.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
if(NOT SEED STREQUAL "")
  string(REPLACE "\\t" "\t" lines "${SEED}")
  string(REPLACE ";" "\n" lines "${lines}")
  file(WRITE ${DATA}/settings "tidyhome-settings 1\n${lines}\n")
endif()
foreach(scn ${SCENARIOS})
  execute_process(COMMAND ${BINARY} --headless --scenario ${scn} --data-dir ${DATA}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}: ${scn}")
  endif()
endforeach()
