# Read by cpack when it packs. BREVANTOR_WIN32_BUILD, given to cpack in the
# 64-bit Windows build, names the 32-bit build folder: its install goes into
# the same zip, beside the 64-bit one (x64/ and x86/, one README).
if(BREVANTOR_WIN32_BUILD)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${BREVANTOR_WIN32_BUILD};${CPACK_PACKAGE_NAME};ALL;/")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-windows")
endif()
