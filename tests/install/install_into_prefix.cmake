# Installs the build folder BUILD into PREFIX, emptied first, and checks the
# installed files: the programs in BINDIR, LIBRARY and, when given, README
# (all relative to PREFIX), and that the installed programs load the
# installed library rather than the build folder's.
file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE status
  OUTPUT_QUIET
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${PREFIX} failed:\n${errors}")
endif()

set(programs ${PREFIX}/${BINDIR}/brevantor-runner ${PREFIX}/${BINDIR}/brevantor-tool)
set(files ${programs} ${PREFIX}/${LIBRARY})
if(README)
  list(APPEND files ${PREFIX}/${README})
endif()
foreach(file ${files})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

get_filename_component(library_name ${LIBRARY} NAME)
file(REAL_PATH ${PREFIX}/${LIBRARY} installed_library)
foreach(program ${programs})
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${program}
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR unresolved
    PRE_INCLUDE_REGEXES "^${library_name}$"
    PRE_EXCLUDE_REGEXES ".")
  if(resolved)
    file(REAL_PATH ${resolved} resolved)
  endif()
  if(NOT resolved STREQUAL installed_library)
    message(FATAL_ERROR "${program} loads '${resolved}' (not found: '${unresolved}'), "
                        "not ${installed_library}")
  endif()
endforeach()
