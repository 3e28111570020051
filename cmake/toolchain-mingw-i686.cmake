# Cross-build for i686 Windows with mingw-w64. The -posix compilers have
# std::thread and std::mutex, which GoogleTest needs. Everything is linked
# statically, so that the DLL and the test programs need no mingw runtime DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(BREVANTOR_WIDL i686-w64-mingw32-widl)
set(BREVANTOR_WIDL_TARGET --win32)
# stdole2.tlb describes only automation types; the 64-bit copy serves both.
set(BREVANTOR_STDOLE_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)

# Libraries and packages come from the mingw-w64 tree and from any prefix
# given in CMAKE_PREFIX_PATH (GoogleTest built for this target).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--enable-stdcall-fixup")

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/wine)
