#include "error_info.h"

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oleauto.h>

#include "platform/windows/com_ptr.h"
#include "platform/windows/failure_from_hresult.h"

namespace brevantor::com {

HRESULT ReportFailure(const Failure& failure, REFIID iid) {
  ComPtr<ICreateErrorInfo> create;
  if (SUCCEEDED(CreateErrorInfo(create.Out()))) {
    create->SetGUID(iid);
    Text source = failure.Source().empty() ? Text(u"Brevantor") : failure.Source();
    create->SetSource(const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(source.c_str())));
    create->SetDescription(
        const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(failure.Description().c_str())));
    ComPtr<IErrorInfo> info;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(info.Out())))) {
      SetErrorInfo(0, info.get());
    }
  }
  return HresultFromFailure(failure);
}

}  // namespace brevantor::com
