#include "dal/odbc/odbc_installer.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace brevantor::odbc {

void KeepInstallerLoaded() {
#ifndef _WIN32
  // Never closed; a driver manager without that library (iODBC) loses
  // nothing when it is missing.
  [[maybe_unused]] static void* const installer =
      dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
#endif
}

}  // namespace brevantor::odbc
