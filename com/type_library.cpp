#include "type_library.h"

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oleauto.h>

#include <mutex>
#include <utility>

#include "module.h"
#include "platform/windows/failure_from_hresult.h"

namespace brevantor::com {
namespace {

// The library while objects use it, behind its lock.
struct SharedLibrary {
  std::mutex mutex;
  ComPtr<ITypeLib> library;
  // The module's statics end in DllMain, where no COM object may be
  // released: a library still held then (the process ends with live
  // objects) is left to the end of the process.
  ~SharedLibrary() { library.Detach(); }
};

SharedLibrary g_shared;

ComPtr<ITypeLib> LoadServerTypeLibrary() {
  Text path = ModulePath();
  ComPtr<ITypeLib> library;
  HRESULT hr =
      LoadTypeLibEx(reinterpret_cast<LPCOLESTR>(path.c_str()), REGKIND_NONE, library.Out());
  if (FAILED(hr)) throw FailureFromHresult(hr);
  return library;
}

}  // namespace

ComPtr<ITypeInfo> ServerTypeInfo(REFGUID guid) {
  std::lock_guard lock(g_shared.mutex);
  if (!g_shared.library) g_shared.library = LoadServerTypeLibrary();
  ComPtr<ITypeInfo> info;
  HRESULT hr = g_shared.library->GetTypeInfoOfGuid(guid, info.Out());
  if (FAILED(hr)) throw FailureFromHresult(hr);
  return info;
}

void ReleaseServerTypeLibrary() {
  ComPtr<ITypeLib> released;
  {
    std::lock_guard lock(g_shared.mutex);
    released = std::move(g_shared.library);
  }
  // Released here, outside the lock.
}

}  // namespace brevantor::com
