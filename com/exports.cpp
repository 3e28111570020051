// The four exports of the in-process server.
#include <windows.h>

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
