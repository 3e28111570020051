// The class objects that DllGetClassObject hands out: one factory for each
// creatable class.
#pragma once

#include <windows.h>

namespace brevantor::com {

// The class object for a class identifier, with one reference for the
// caller; CLASS_E_CLASSNOTAVAILABLE for a class that the server lacks.
HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out);

}  // namespace brevantor::com
