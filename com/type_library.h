// The server's own type library, read from its resources.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>

#include "platform/windows/com_ptr.h"

namespace brevantor::com {

// The type library in the server's file; a Failure when it cannot be read.
ComPtr<ITypeLib> LoadServerTypeLibrary();

// The description of one interface of that library.
ComPtr<ITypeInfo> LoadServerTypeInfo(REFGUID guid);

}  // namespace brevantor::com
