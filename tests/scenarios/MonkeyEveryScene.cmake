# The monkey started in every scene the game registers (so a level added to
# the registry is played with no list to keep here): EVENTS events each, from
# --start SCENE, with its own seed. Fails on the first run that does not exit 0
# (a crash, a sanitizer report, a hang the watchdog stops) or that logs a
# picture or sound the pack lacks ("missing asset").
#   cmake -DBINARY=... -DEVENTS=N -DSEED=S -P MonkeyEveryScene.cmake
execute_process(COMMAND ${BINARY} --headless --list-scenes
  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--list-scenes: exit status ${status}\n${err}")
endif()
string(REGEX MATCHALL "[^\n]+" scenes "${listing}")
list(LENGTH scenes count)
if(count EQUAL 0)
  message(FATAL_ERROR "--list-scenes named no scene")
endif()
set(seed ${SEED})
foreach(scene ${scenes})
  execute_process(COMMAND ${BINARY} --headless --monkey ${EVENTS} --seed ${seed} --start ${scene}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "monkey: [^\n]*" summary "${out}")
  message("${scene}: ${summary}")
  if(NOT "${status}" STREQUAL "0")
    message(FATAL_ERROR "the monkey from ${scene} (seed ${seed}): exit status ${status}\n${out}${err}")
  endif()
  string(REGEX MATCHALL "[^\n]*missing asset[^\n]*" missing "${out}\n${err}")
  if(missing)
    list(JOIN missing "\n" missing)
    message(FATAL_ERROR "the monkey from ${scene} (seed ${seed}) met a picture or sound the pack lacks:\n${missing}")
  endif()
  math(EXPR seed "${seed} + 1")
endforeach()
