# cmake -DBINARY=tidyhome -DCYCLES=n -DEVENTS=n -P MemoryFlat.cmake
# Memory flat over long play, with GL drawing: the level soak's resident
# memory after its last cycle against its first, and a monkey run's at its end
# against after its first 1000 events. The GL driver's memory is in these
# figures: with every queued frame kept alive the soak grew by 25 to 50 MB a
# cycle at first (570 MB after the first, 710 MB after the 100th), while with
# frames bounded it moves up and down by up to 20 MB around 200 MB (the
# software rasterizer keeps freed storage for reuse), and the monkey meets
# levels its first 1000 events did not.
set(soak_margin_kb 32768)
set(monkey_margin_kb 32768)

execute_process(COMMAND ${BINARY} --headless --soak ${CYCLES} --seed 1
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "soak: exit status ${status}\n${out}${err}")
endif()
if(NOT out MATCHES "resident ([0-9]+) kB after the first cycle, ([0-9]+) kB after the last")
  message(FATAL_ERROR "soak: no memory figures in its summary\n${out}")
endif()
set(first ${CMAKE_MATCH_1})
set(last ${CMAKE_MATCH_2})
math(EXPR growth "${last} - ${first}")
message("soak, ${CYCLES} cycles with GL: ${first} kB after the first cycle, ${last} kB after the last (${growth} kB)")
if(growth GREATER soak_margin_kb)
  message(FATAL_ERROR "soak: resident memory grew ${growth} kB (more than ${soak_margin_kb} kB)")
endif()

execute_process(COMMAND ${BINARY} --headless --monkey ${EVENTS} --seed 1
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "monkey: exit status ${status}\n${out}${err}")
endif()
if(NOT err MATCHES "memory: resident ([0-9]+) kB after 1000 events, ([0-9]+) kB at the end, peak ([0-9]+) kB")
  message(FATAL_ERROR "monkey: no memory figures in its log\n${err}")
endif()
set(settled ${CMAKE_MATCH_1})
set(end ${CMAKE_MATCH_2})
math(EXPR growth "${end} - ${settled}")
message("monkey, ${EVENTS} events with GL: ${settled} kB after 1000 events, ${end} kB at the end (${growth} kB), "
        "peak ${CMAKE_MATCH_3} kB")
if(growth GREATER monkey_margin_kb)
  message(FATAL_ERROR "monkey: resident memory grew ${growth} kB (more than ${monkey_margin_kb} kB)")
endif()
