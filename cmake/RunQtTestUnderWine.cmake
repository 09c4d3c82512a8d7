# Runs one Qt Test program under Wine for ctest (cmake -DWINE=... -DPROGRAM=... -DLOG=...
# [-DPLATFORM=offscreen] -P this). Wine hands a Windows program none of the QT_* variables of the
# environment, so the platform plugin is chosen on the command line (a program that chooses its own
# is given none); and what Qt Test writes to standard output does not reach ctest there, so its log
# goes to a file that is printed once the program has ended.
file(REMOVE ${LOG})
set(platform)
if(PLATFORM)
  set(platform -platform ${PLATFORM})
endif()
execute_process(COMMAND ${WINE} ${PROGRAM} ${platform} -o Z:${LOG},txt RESULT_VARIABLE status)
if(EXISTS ${LOG})
  file(READ ${LOG} text)
  message("${text}")
else()
  message("The test program wrote no log")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
