#include "class_factory.h"

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <unknwn.h>

#include <atomic>

#include "brevantor_idl.h"
#include "com_result.h"
#include "com_solucao.h"
#include "error_info.h"
#include "module.h"

namespace brevantor::com {
namespace {

// Makes a new object of one class. Its constructor may throw: the failure
// goes back to the creator as error information and an HRESULT.
template <typename Object>
class ClassFactory final : public IClassFactory {
 public:
  ClassFactory() { ObjectCreated(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    Object* object = nullptr;
    HRESULT hr = Guarded(IID_IClassFactory, [&] { object = new Object(); });
    if (FAILED(hr)) return hr;
    hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    com::LockServer(lock != FALSE);
    return S_OK;
  }

 private:
  ~ClassFactory() { ObjectDestroyed(); }

  std::atomic<ULONG> references_{1};
};

template <typename Object>
HRESULT Hand(REFIID iid, void** out) {
  auto* factory = new (std::nothrow) ClassFactory<Object>();
  if (factory == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = factory->QueryInterface(iid, out);
  factory->Release();
  return hr;
}

}  // namespace

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (IsEqualCLSID(clsid, CLSID_Solucao)) return Hand<ComSolucao>(iid, out);
  if (IsEqualCLSID(clsid, CLSID_Result)) return Hand<ComResult>(iid, out);
  return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace brevantor::com
