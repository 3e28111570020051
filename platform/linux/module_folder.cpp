#include "platform/module_folder.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <memory>
#include <string>

namespace brevantor {

Text ModuleFolder() {
  Dl_info info{};
  // The address of this function lies inside the plug-in's own library.
  if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || info.dli_fname == nullptr) {
    return Text();
  }
  std::unique_ptr<char, decltype(&free)> resolved(realpath(info.dli_fname, nullptr), &free);
  std::string path = resolved ? resolved.get() : info.dli_fname;
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return Text(u".");
  if (slash == 0) return Text(u"/");
  return FromUtf8(path.substr(0, slash));
}

Text PathSeparator() { return u"/"; }

}  // namespace brevantor
