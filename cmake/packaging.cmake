# `cpack` in a build folder packs what `cmake --install` installs: a zip for
# Windows, a tar.gz elsewhere. The Windows zip that holds both DLLs comes
# from scripts/package-windows.sh: cpack in the 64-bit build with
# -D BREVANTOR_WIN32_BUILD=<the 32-bit build folder> (cmake/cpack_project.cmake).
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Host ERP plug-in: references of corrective sales documents")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-${BREVANTOR_BITNESS})
else()
  set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_project.cmake)
include(CPack)

if(WIN32)
  # The zip's scripts that register and unregister the DLL of their folder
  # with the regsvr32 of its bitness: on 64-bit Windows the 64-bit one is
  # System32's (Sysnative's for a 32-bit prompt), the 32-bit one SysWOW64's.
  if(BREVANTOR_BITNESS STREQUAL x64)
    set(BREVANTOR_BITNESS_TEXT 64-bit)
    set(BREVANTOR_CMD_OTHER_SYSTEM Sysnative)
  else()
    set(BREVANTOR_BITNESS_TEXT 32-bit)
    set(BREVANTOR_CMD_OTHER_SYSTEM SysWOW64)
  endif()
  foreach(script register unregister)
    if(script STREQUAL register)
      set(BREVANTOR_CMD_WHAT Registers)
      set(BREVANTOR_CMD_OPTION "")
      set(BREVANTOR_CMD_NAME "register.cmd [/s]")
    else()
      set(BREVANTOR_CMD_WHAT Unregisters)
      set(BREVANTOR_CMD_OPTION "/u ")
      set(BREVANTOR_CMD_NAME "unregister.cmd [/s]")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/regsvr32.cmd.in
                   ${PROJECT_BINARY_DIR}/packaging/${script}.cmd @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/${script}.cmd DESTINATION ${CMAKE_INSTALL_BINDIR})
  endforeach()
  # The Windows Installer package of this bitness.
  if(TARGET brevantor-runner-win AND TARGET brevantor-tool)
    include(${PROJECT_SOURCE_DIR}/cmake/msi.cmake)
  endif()
endif()
