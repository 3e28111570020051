// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include "platform/module_folder.h"

namespace brevantor {

Text ModuleFolder() {
  HMODULE module = nullptr;
  // The address of this function lies inside the library that holds the
  // plug-in (or inside the program, when it is linked into one).
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&ModuleFolder), &module)) {
    return Text();
  }
  Text path(MAX_PATH, u'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(module, reinterpret_cast<wchar_t*>(path.data()),
                                      static_cast<DWORD>(path.size()));
    if (length == 0) return Text();
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  auto separator = path.find_last_of(u"\\/");
  if (separator == Text::npos) return Text(u".");
  return path.substr(0, separator);
}

Text PathSeparator() { return u"\\"; }

}  // namespace brevantor
