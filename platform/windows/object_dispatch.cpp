#include "platform/windows/object_dispatch.h"

#include <atomic>
#include <new>
#include <vector>

#include "platform/windows/com_ptr.h"
#include "platform/windows/failure_from_hresult.h"
#include "platform/windows/variant_conversion.h"

namespace brevantor {
namespace {

// Asked for by ObjectBehind. Every module that links this code answers it,
// so the answer names the module: an object is only unwrapped by the module
// that made it, and a C++ object never crosses from one module to another.
// {5B1C2F0E-8E1D-4C55-9E61-3A0C6A7B2D41}
constexpr IID kIidObjectOwner = {
    0x5b1c2f0e, 0x8e1d, 0x4c55, {0x9e, 0x61, 0x3a, 0x0c, 0x6a, 0x7b, 0x2d, 0x41}};

struct IObjectOwner : public IUnknown {
  // The module's tag and the object that answers.
  virtual HRESULT STDMETHODCALLTYPE Owner(const void** module_tag, void** object) = 0;
};

// Its address is this module's tag.
const char kModuleTag = 0;

Text Fold(const Text& name) {
  Text folded = name;
  for (auto& c : folded) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return folded;
}

class ObjectDispatch final : public IDispatch, public IObjectOwner {
 public:
  explicit ObjectDispatch(ObjectRef object) : object_(std::move(object)) {}

  const ObjectRef& Object() const { return object_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    if (IsEqualIID(iid, kIidObjectOwner)) {
      *out = static_cast<IObjectOwner*>(this);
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

  HRESULT STDMETHODCALLTYPE Owner(const void** module_tag, void** object) override {
    *module_tag = &kModuleTag;
    *object = this;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return DISP_E_BADINDEX;
  }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
    try {
      ids[0] = IdOf(TextFromBstr(names[0]));
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    // Named arguments are not supported.
    for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT*) override {
    if (params == nullptr) return E_INVALIDARG;
    bool is_default = id == DISPID_VALUE;
    if (!is_default && (id < 1 || static_cast<size_t>(id) > names_.size())) {
      return DISP_E_MEMBERNOTFOUND;
    }
    try {
      // rgvarg holds the arguments last first.
      std::vector<Variant> args;
      for (UINT i = params->cArgs; i > 0; --i) args.push_back(FromVariant(params->rgvarg[i - 1]));
      Variant value;
      if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        if (is_default || args.size() != 1) return DISP_E_BADPARAMCOUNT;
        object_->Put(names_[static_cast<size_t>(id) - 1], args.front());
      } else if (is_default) {
        if (!args.empty()) return DISP_E_BADPARAMCOUNT;
        value = object_->DefaultValue();
      } else if (args.empty() && (flags & DISPATCH_PROPERTYGET)) {
        value = object_->Get(names_[static_cast<size_t>(id) - 1]);
      } else {
        value = object_->Call(names_[static_cast<size_t>(id) - 1], args);
      }
      if (result != nullptr) ToVariant(value, result);
      return S_OK;
    } catch (const Failure& failure) {
      return Report(failure, exception);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_UNEXPECTED;
    }
  }

 private:
  ~ObjectDispatch() = default;

  DISPID IdOf(const Text& name) {
    Text folded = Fold(name);
    for (size_t i = 0; i < folded_.size(); ++i) {
      if (folded_[i] == folded) return static_cast<DISPID>(i + 1);
    }
    folded_.push_back(folded);
    names_.push_back(name);
    return static_cast<DISPID>(names_.size());
  }

  static HRESULT Report(const Failure& failure, EXCEPINFO* exception) {
    if (exception == nullptr) return HresultFromFailure(failure);
    *exception = EXCEPINFO{};
    exception->scode = HresultFromFailure(failure);
    exception->bstrSource = UniqueBstr(failure.Source()).Detach();
    exception->bstrDescription = UniqueBstr(failure.Description()).Detach();
    return DISP_E_EXCEPTION;
  }

  std::atomic<ULONG> references_{1};
  ObjectRef object_;
  std::vector<Text> names_;
  std::vector<Text> folded_;
};

}  // namespace

IDispatch* NewObjectDispatch(ObjectRef object) { return new ObjectDispatch(std::move(object)); }

ObjectRef ObjectBehind(IDispatch* dispatch) {
  if (dispatch == nullptr) return nullptr;
  ComPtr<IObjectOwner> owner;
  if (FAILED(dispatch->QueryInterface(kIidObjectOwner, reinterpret_cast<void**>(owner.Out())))) {
    return nullptr;
  }
  const void* module_tag = nullptr;
  void* object = nullptr;
  if (FAILED(owner->Owner(&module_tag, &object)) || module_tag != &kModuleTag) return nullptr;
  return static_cast<ObjectDispatch*>(object)->Object();
}

}  // namespace brevantor
