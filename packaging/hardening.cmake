# Debian's hardening flags, as dpkg-buildflags gives them with every hardening
# feature on: fortified libc calls, the stack protector, read-only relocations
# bound at start (relro, bindnow) and a position-independent executable.
#
# They go into the optimised builds, Release (scripts/package.sh) and
# RelWithDebInfo (the plain build the tests and the install/deb test run),
# so the binary the tests play is built as the packaged one. The optimisation
# and debug flags stay the build type's (stripped from Debian's set), and so
# do the source paths in the binary (no file-prefix map). Left out: Debug
# (fortify needs optimisation), the sanitizer build (ASan has its own checks
# of the same calls) and the web and Android builds (not Debian's toolchain).
option(TIDY_HARDENING "Debian's hardening flags (dpkg-buildflags) in Release and RelWithDebInfo builds" ON)

if(NOT TIDY_HARDENING OR TIDY_SANITIZE OR EMSCRIPTEN OR ANDROID
   OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags missing: built without Debian's hardening flags (scripts/setup.sh installs dpkg-dev)")
  return()
endif()

function(tidy_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
            "DEB_${kind}_MAINT_STRIP=-g -O2"
            ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${status})")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

tidy_buildflags(CPPFLAGS cppflags)
tidy_buildflags(CFLAGS cflags)
tidy_buildflags(CXXFLAGS cxxflags)
tidy_buildflags(LDFLAGS ldflags)
add_compile_options(${cppflags} "$<$<COMPILE_LANGUAGE:C>:${cflags}>" "$<$<COMPILE_LANGUAGE:CXX>:${cxxflags}>")
add_link_options(${ldflags})

# PIE asked for, not left to the compiler's default.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
string(JOIN " " summary ${cppflags} ${cxxflags} ${ldflags})
message(STATUS "Hardening: ${summary}, PIE")
