// The server's entries in the registry: for each class its ProgID and its
// CLSID key (in-process server path, apartment threading, ProgID, type
// library), and the registered type library.
#pragma once

#include <windows.h>

namespace brevantor::com {

HRESULT RegisterServer();
// Removes everything that RegisterServer writes; entries already gone are
// no failure.
HRESULT UnregisterServer();

}  // namespace brevantor::com
