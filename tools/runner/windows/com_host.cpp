#include "com_host.h"

#include <objbase.h>

#include <algorithm>

#include "platform/windows/failure_from_hresult.h"

namespace brevantor::runner {
namespace {

// The Failure for a failed HRESULT, with the description of the thread's
// error information when the server left one.
Failure FailureWithErrorInfo(HRESULT hr) {
  Failure plain = FailureFromHresult(hr);
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Out()) == S_OK && info) {
    UniqueBstr description;
    if (SUCCEEDED(info->GetDescription(description.Out())) && description.get() != nullptr) {
      return Failure(plain.Number(), plain.Source(), TextFromBstr(description.get()));
    }
  }
  return plain;
}

}  // namespace

Apartment::Apartment() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

Apartment::~Apartment() {
  if (SUCCEEDED(hr_)) CoUninitialize();
}

ComPtr<IDispatch> CreateByProgId(const Text& prog_id) {
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(reinterpret_cast<LPCOLESTR>(prog_id.c_str()), &clsid);
  if (FAILED(hr)) throw FailureFromHresult(hr);
  ComPtr<IDispatch> object;
  SetErrorInfo(0, nullptr);
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                        reinterpret_cast<void**>(object.Out()));
  if (FAILED(hr)) throw FailureWithErrorInfo(hr);
  return object;
}

void InvokeByName(IDispatch* object, const Text& name, WORD flags, std::vector<VARIANT>& arguments,
                  VARIANT* result) {
  UniqueBstr member(name);
  LPOLESTR names[] = {member.get()};
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) throw FailureFromHresult(hr);

  // Invoke takes the arguments last first.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPID put_id = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr,
                    static_cast<UINT>(reversed.size()), 0};
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put_id;
    params.cNamedArgs = 1;
  }
  EXCEPINFO exception{};
  UINT argument_error = 0;
  hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &exception,
                      &argument_error);
  if (hr == DISP_E_EXCEPTION) throw FailureFromHresult(hr, &exception);
  if (FAILED(hr)) throw FailureWithErrorInfo(hr);
}

}  // namespace brevantor::runner
