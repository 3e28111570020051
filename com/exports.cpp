// The four exports of the in-process server.

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <new>

#include "class_factory.h"
#include "module.h"
#include "registration.h"
#include "type_library.h"

namespace {

// Registration builds paths and key names as strings: a failed allocation
// there must not leave the DLL as an exception.
template <typename Body>
HRESULT Caught(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    brevantor::com::SetModuleHandle(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

// The type library that the objects share goes when the server is no longer
// needed: when it answers that it may be unloaded.
STDAPI DllCanUnloadNow() {
  if (!brevantor::com::CanUnload()) return S_FALSE;
  brevantor::com::ReleaseServerTypeLibrary();
  return S_OK;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
  return brevantor::com::GetClassObject(clsid, iid, out);
}

STDAPI DllRegisterServer() { return Caught(brevantor::com::RegisterServer); }

STDAPI DllUnregisterServer() { return Caught(brevantor::com::UnregisterServer); }

}  // extern "C"
