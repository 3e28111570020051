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
