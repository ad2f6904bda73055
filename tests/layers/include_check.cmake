# One include compiled with a library's include path (see CMakeLists.txt):
#   -DCXX -DINCLUDES (;-list) -DHEADER -DEXPECTED=builds|missing -DWORK
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/check.cpp "#include \"${HEADER}\"\n")
set(flags)
foreach(dir ${INCLUDES})
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${WORK}/check.cpp
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECTED STREQUAL "builds")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should compile with this layer's include path:\n${out}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "${HEADER} was found from a lower layer: the layering is broken")
elseif(NOT out MATCHES "${HEADER}: No such file")
  message(FATAL_ERROR "${HEADER} failed for another reason than not being found:\n${out}")
endif()
