# cmake -DBINARY=tidyhome -DOUT=folder -DHERE=tests/launch -P HostileData.cmake
# A data folder whose settings file is something else, or holds what the game
# never writes: each case is launched with a watchdog of 5 s (a normal launch
# takes a fraction of that), must start with the defaults or the entries that
# still read, and must leave a regular settings file behind. Whatever stood in
# the file's place is kept aside as "settings.broken-<time>".
#   case name        what is made in the folder            scenario       kept aside
set(cases
  "fifo;fifo;defaults;yes"
  "directory;directory;defaults;yes"
  "dangling link;dangling;defaults;yes"
  "link to /dev/zero;zero;defaults;yes"
  "an entry of 1 MB;oversized;recovered;yes"
  "values of the wrong type;wrong_types;wrong_types;no")

set(failures "")
list(LENGTH cases count)
math(EXPR last "${count} / 4 - 1")
foreach(i RANGE ${last})
  math(EXPR at "${i} * 4")
  list(SUBLIST cases ${at} 4 row)
  list(GET row 0 name)
  list(GET row 1 kind)
  list(GET row 2 scenario)
  list(GET row 3 aside)
  set(data ${OUT}/hostile-${i})
  file(REMOVE_RECURSE ${data})
  file(MAKE_DIRECTORY ${data})
  set(settings ${data}/settings)
  if(kind STREQUAL "fifo")
    execute_process(COMMAND mkfifo ${settings} RESULT_VARIABLE made)
  elseif(kind STREQUAL "directory")
    file(MAKE_DIRECTORY ${settings})
  elseif(kind STREQUAL "dangling")
    file(CREATE_LINK ${data}/nowhere ${settings} SYMBOLIC)
  elseif(kind STREQUAL "zero")
    file(CREATE_LINK /dev/zero ${settings} SYMBOLIC)
  elseif(kind STREQUAL "oversized")
    string(REPEAT "0123456789abcdef" 65536 big)
    file(WRITE ${settings} "tidyhome-settings 1\nb\tisGameLaunchFirstTime\ttrue\nb\tisMusicOn\tfalse\n"
                           "b\tisSoundOn\tfalse\ns\tNote\t${big}\ni\tSECOND_AFTER_AD\t90\nb\tRateDone\ttrue\n")
  elseif(kind STREQUAL "wrong_types")
    file(WRITE ${settings} "tidyhome-settings 1\ns\tisGameLaunchFirstTime\tyes\nf\tisMusicOn\t1.5\n"
                           "b\tSECOND_AFTER_AD\ttrue\ns\tLevelComplate\tseven\nb\tRateDone\ttrue\n")
  endif()
  execute_process(COMMAND ${BINARY} --headless --watchdog 5 --data-dir ${data}
                          --scenario ${HERE}/hostile/${scenario}.scn
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(GLOB kept ${data}/settings.broken-*)
  set(problem "")
  if(NOT status EQUAL 0)
    set(problem "exit status ${status}")
  elseif(IS_SYMLINK ${settings} OR IS_DIRECTORY ${settings} OR NOT EXISTS ${settings})
    set(problem "no regular settings file was written")
  elseif(aside STREQUAL "yes" AND NOT kept)
    set(problem "nothing was kept aside")
  elseif(aside STREQUAL "no" AND kept)
    set(problem "a readable file was moved aside")
  else()
    file(SIZE ${settings} size)
    if(size GREATER 65536)
      set(problem "the settings file written back holds ${size} bytes")
    endif()
  endif()
  if(problem)
    message("${out}${err}")
    list(APPEND failures "${name}: ${problem}")
  else()
    message("${name}: started as expected")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "hostile data folders:\n  ${text}")
endif()
