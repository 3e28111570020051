#include "type_library.h"

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oleauto.h>

#include "module.h"
#include "platform/windows/failure_from_hresult.h"

namespace brevantor::com {

ComPtr<ITypeLib> LoadServerTypeLibrary() {
  Text path = ModulePath();
  ComPtr<ITypeLib> library;
  HRESULT hr =
      LoadTypeLibEx(reinterpret_cast<LPCOLESTR>(path.c_str()), REGKIND_NONE, library.Out());
  if (FAILED(hr)) throw FailureFromHresult(hr);
  return library;
}

ComPtr<ITypeInfo> LoadServerTypeInfo(REFGUID guid) {
  ComPtr<ITypeInfo> info;
  HRESULT hr = LoadServerTypeLibrary()->GetTypeInfoOfGuid(guid, info.Out());
  if (FAILED(hr)) throw FailureFromHresult(hr);
  return info;
}

}  // namespace brevantor::com
