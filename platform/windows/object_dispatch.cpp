#include "platform/windows/object_dispatch.h"

#include <atomic>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#include "platform/windows/com_ptr.h"
#include "platform/windows/failure_from_hresult.h"
#include "platform/windows/variant_conversion.h"

namespace brevantor {
namespace {

// The automation objects of this module that are alive. ObjectBehind unwraps
// only these, by address: a C++ object never crosses from one module to
// another, since the two modules (the DLL and its host, say) each have their
// own copy of this code, runtime and exception unwinder. Asking the object
// itself which module made it would not do: the compiler may bind such a call
// to this module's own implementation, which always answers "this one".
class LiveObjects {
 public:
  void Add(const IDispatch* dispatch) {
    std::lock_guard lock(mutex_);
    live_.insert(dispatch);
  }
  void Remove(const IDispatch* dispatch) {
    std::lock_guard lock(mutex_);
    live_.erase(dispatch);
  }
  bool Contains(const IDispatch* dispatch) {
    std::lock_guard lock(mutex_);
    return live_.contains(dispatch);
  }

 private:
  std::mutex mutex_;
  std::unordered_set<const IDispatch*> live_;
};

LiveObjects& Live() {
  static LiveObjects* live = new LiveObjects();  // outlives every object
  return *live;
}

Text Fold(const Text& name) {
  Text folded = name;
  for (auto& c : folded) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return folded;
}

class ObjectDispatch final : public IDispatch {
 public:
  explicit ObjectDispatch(ObjectRef object) : object_(std::move(object)) {
    Live().Add(static_cast<IDispatch*>(this));
  }

  const ObjectRef& Object() const { return object_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *out = static_cast<IDispatch*>(this);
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
  ~ObjectDispatch() { Live().Remove(static_cast<IDispatch*>(this)); }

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
  // The caller holds a reference, so a live address is one of ours.
  if (dispatch == nullptr || !Live().Contains(dispatch)) return nullptr;
  return static_cast<ObjectDispatch*>(dispatch)->Object();
}

}  // namespace brevantor
