// The four exports of the in-process server.

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include "class_factory.h"
#include "module.h"
#include "registration.h"

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    brevantor::com::SetModuleHandle(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllCanUnloadNow() { return brevantor::com::CanUnload() ? S_OK : S_FALSE; }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
  return brevantor::com::GetClassObject(clsid, iid, out);
}

STDAPI DllRegisterServer() { return brevantor::com::RegisterServer(); }

STDAPI DllUnregisterServer() { return brevantor::com::UnregisterServer(); }

}  // extern "C"
