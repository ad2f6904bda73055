# Refuses to make a package while a build setting still holds its placeholder
# (the store, developer and privacy pages, the AppLovin key: see the top
# CMakeLists.txt), naming each one, unless the package is declared a test
# package (environment TIDY_TEST_PACKAGE=1; scripts/package.sh --test-package).
#
# Runs as CPack's pre-build script (CPACK_TIDY_PLACEHOLDER_SETTINGS comes from
# CPackConfig.cmake), and from scripts/package.sh before its build:
#   cmake -DTIDY_CPACK_CONFIG=BUILD/CPackConfig.cmake -P packaging/release_settings.cmake
if(DEFINED TIDY_CPACK_CONFIG)
  include(${TIDY_CPACK_CONFIG})
endif()

if(NOT CPACK_TIDY_PLACEHOLDER_SETTINGS)
  return()
endif()
list(JOIN CPACK_TIDY_PLACEHOLDER_SETTINGS ", " names)
if("$ENV{TIDY_TEST_PACKAGE}" STREQUAL "1")
  message(STATUS "test package: placeholder settings ${names}")
  return()
endif()
set(lines "")
foreach(name ${CPACK_TIDY_PLACEHOLDER_SETTINGS})
  string(APPEND lines "  ${name} is a placeholder: set it at configure time (-D${name}=...)\n")
endforeach()
message(FATAL_ERROR
  "no release package with placeholder settings:\n${lines}"
  "A test package says so: scripts/package.sh --test-package, or TIDY_TEST_PACKAGE=1 for cpack.")
