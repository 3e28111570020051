# Plays SCRIPT with RUNNER and compares what it prints with EXPECTED, byte
# for byte: the transcript (standard output, exit status 0), or with
# EXPECT_ERROR the error line (standard error, exit status 1) without the
# script's folder. What was printed is kept in ACTUAL.
set(arguments)
if(DEFINED PASTA_BASE)
  list(APPEND arguments --pasta-base ${PASTA_BASE})
endif()
get_filename_component(script_name ${SCRIPT} NAME)
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
execute_process(
  COMMAND ${RUNNER} ${arguments} ${script_name}
  WORKING_DIRECTORY ${script_dir}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)

if(EXPECT_ERROR)
  set(actual "${errors}")
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "the runner should refuse ${SCRIPT}, exit status ${status}\n${output}")
  endif()
else()
  set(actual "${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the runner ended with status ${status}\n${errors}")
  endif()
endif()

file(WRITE ${ACTUAL} "${actual}")
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  # The difference goes straight to the output, unwrapped.
  execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL})
  message(FATAL_ERROR "${script_name}: the transcript differs from ${EXPECTED}")
endif()
