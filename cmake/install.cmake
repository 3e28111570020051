# Where `cmake --install` puts things: GNUInstallDirs folders, all relative
# to the prefix. The install() lines of each program stand beside its target.
#
# Linux: libbrevantor.so in LIBDIR; brevantor-runner and brevantor-tool in
# BINDIR, finding the library by a run path relative to themselves; README.md
# and docs/ in DOCDIR.
#
# Windows: a folder per bitness, x64 or x86 (the default BINDIR there), with
# Brevantor.dll, its type library and brevantor-tool.exe; README.md, docs/
# and INSTALL.txt at the top (the default DOCDIR there). The two builds
# installed into one prefix make the folder that the Windows zip holds.
if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(BREVANTOR_BITNESS x64)
  else()
    set(BREVANTOR_BITNESS x86)
  endif()
  if(BREVANTOR_TOP_LEVEL)
    set(CMAKE_INSTALL_BINDIR ${BREVANTOR_BITNESS} CACHE PATH "The DLL and the programs")
    set(CMAKE_INSTALL_DOCDIR . CACHE PATH "README, docs/ and the install note")
  endif()
endif()
include(GNUInstallDirs)

if(NOT WIN32)
  file(RELATIVE_PATH BREVANTOR_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set(CMAKE_INSTALL_RPATH "$ORIGIN/${BREVANTOR_BIN_TO_LIB}")

  # When the base folder has no dorvane folder, the plug-in looks for the
  # configuration file beside its own library file, which it finds by dladdr
  # (platform/linux/module_folder.cpp): once installed, in LIBDIR under the
  # prefix, no longer in the build folder.
  install(TARGETS brevantor_core LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

# A project that takes this one as a folder keeps its own documents.
if(BREVANTOR_TOP_LEVEL)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  file(GLOB BREVANTOR_DOCS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
  install(FILES ${BREVANTOR_DOCS} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
  if(WIN32)
    install(FILES ${PROJECT_SOURCE_DIR}/docs/install-windows.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}
            RENAME INSTALL.txt)
  endif()
endif()
