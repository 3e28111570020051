#include "module.h"

#include <atomic>

namespace brevantor::com {
namespace {

std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};
HMODULE g_module = nullptr;

}  // namespace

void ObjectCreated() { ++g_objects; }
void ObjectDestroyed() { --g_objects; }
void LockServer(bool lock) {
  if (lock) {
    ++g_locks;
  } else {
    --g_locks;
  }
}
bool CanUnload() { return g_objects == 0 && g_locks == 0; }

void SetModuleHandle(HMODULE module) { g_module = module; }

HMODULE ModuleHandle() {
  if (g_module != nullptr) return g_module;
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ModuleHandle), &module);
  return module;
}

Text ModulePath() {
  Text path(MAX_PATH, u'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(ModuleHandle(), reinterpret_cast<wchar_t*>(path.data()),
                                      static_cast<DWORD>(path.size()));
    if (length == 0) return Text();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace brevantor::com
