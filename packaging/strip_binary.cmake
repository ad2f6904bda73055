# CPack's pre-build script: strips the game's binary in the package's staging
# folder as Debian's own packages are stripped (dh_strip): no symbols, no
# .comment or .note section. The build folder keeps the unstripped binary,
# whose build id matches the packaged one, for reading crash reports.
set(binary "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/games/tidyhome")
if(NOT EXISTS "${binary}")
  message(FATAL_ERROR "the package's binary is missing: ${binary}")
endif()
execute_process(COMMAND ${CPACK_TIDY_STRIP} --remove-section=.comment --remove-section=.note
                        --strip-unneeded ${binary}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "strip ${binary} failed (${status})")
endif()
