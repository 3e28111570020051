// What the server as a whole keeps: the number of live objects and of
// server locks (DllCanUnloadNow answers from them) and its module handle.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include "platform/variant.h"

namespace brevantor::com {

void ObjectCreated();
void ObjectDestroyed();
void LockServer(bool lock);
// No object lives and no lock is held.
bool CanUnload();

void SetModuleHandle(HMODULE module);
// The server's module: the one set at load, else the module holding this
// code.
HMODULE ModuleHandle();
// The full path of the server's file.
Text ModulePath();

}  // namespace brevantor::com
