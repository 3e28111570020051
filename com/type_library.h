// The server's own type library, read from its resources once and shared by
// the objects.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>

#include "platform/windows/com_ptr.h"

namespace brevantor::com {

// The description of one interface of the server's type library. The first
// call reads the library and the later ones share it until
// ReleaseServerTypeLibrary; a Failure when it cannot be read (and the next
// call tries again).
ComPtr<ITypeInfo> ServerTypeInfo(REFGUID guid);

// Lets the shared library go; an object made later reads it again. Called
// when the server answers that it can unload, never from DllMain (where no
// COM object may be released): a process that unloads the server without
// asking, or ends with objects alive, leaves the library to its own end.
void ReleaseServerTypeLibrary();

}  // namespace brevantor::com
