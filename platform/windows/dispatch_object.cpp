#include "platform/windows/dispatch_object.h"

#include "platform/windows/failure_from_hresult.h"
#include "platform/windows/variant_conversion.h"

namespace brevantor {
namespace {

// The arguments of one Invoke, in the reverse order that Invoke wants.
class InvokeArguments {
 public:
  explicit InvokeArguments(const std::vector<Variant>& args) : values_(args.size()) {
    for (size_t i = 0; i < args.size(); ++i) ToVariant(args[i], values_[args.size() - 1 - i].get());
  }
  VARIANT* data() { return values_.empty() ? nullptr : values_.front().get(); }
  UINT size() const { return static_cast<UINT>(values_.size()); }

 private:
  // UniqueVariant holds exactly one VARIANT, so the vector is an array of
  // them.
  std::vector<UniqueVariant> values_;
};

static_assert(sizeof(UniqueVariant) == sizeof(VARIANT));

}  // namespace

DISPID DispatchObject::Find(const Text& name) {
  UniqueBstr bstr(name);
  LPOLESTR names[] = {bstr.get()};
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) throw FailureFromHresult(DISP_E_UNKNOWNNAME);
  return id;
}

Variant DispatchObject::Invoke(DISPID id, WORD flags, const std::vector<Variant>& args) {
  InvokeArguments arguments(args);
  DISPID put_id = DISPID_PROPERTYPUT;
  DISPPARAMS params{arguments.data(), nullptr, arguments.size(), 0};
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    params.rgdispidNamedArgs = &put_id;
    params.cNamedArgs = 1;
  }
  UniqueVariant result;
  EXCEPINFO exception{};
  UINT argument_error = 0;
  HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                 (flags & DISPATCH_PROPERTYPUT) ? nullptr : result.get(),
                                 &exception, &argument_error);
  if (FAILED(hr)) throw FailureFromHresult(hr, &exception);
  return FromVariant(*result.get());
}

Variant DispatchObject::Get(const Text& name) {
  return Invoke(Find(name), DISPATCH_PROPERTYGET | DISPATCH_METHOD, {});
}

void DispatchObject::Put(const Text& name, const Variant& value) {
  Invoke(Find(name), DISPATCH_PROPERTYPUT, {value});
}

Variant DispatchObject::Call(const Text& name, const std::vector<Variant>& args) {
  return Invoke(Find(name), DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
}

Variant DispatchObject::DefaultValue() {
  return Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {});
}

}  // namespace brevantor
