// The arguments of a COM call as the core takes them. Each holds the core's
// copy of one argument while the call runs; WriteBack then gives a value
// that the core changed back to the caller, and leaves an unchanged one
// exactly as it came.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>

#include "platform/variant.h"
#include "platform/windows/com_ptr.h"
#include "platform/windows/variant_conversion.h"

namespace brevantor::com {

// A variant by reference: VARIANT*.
class VariantArgument {
 public:
  explicit VariantArgument(VARIANT* argument)
      : argument_(argument),
        value_(argument ? FromVariant(*argument) : Variant()),
        original_(value_) {}
  Variant& Value() { return value_; }
  void WriteBack() {
    if (argument_ == nullptr || SameVariant(value_, original_)) return;
    // Through the reference when the caller passed one by reference.
    VARIANT* target = argument_;
    if (V_VT(target) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(target) != nullptr) {
      target = V_VARIANTREF(target);
    }
    VARIANT fresh;
    ToVariant(value_, &fresh);
    VariantClear(target);
    *target = fresh;
  }

 private:
  VARIANT* argument_;
  Variant value_;
  Variant original_;
};

// An object by reference: IDispatch**.
class ObjectArgument {
 public:
  explicit ObjectArgument(IDispatch** argument)
      : argument_(argument),
        value_(argument ? FromDispatch(*argument) : nullptr),
        original_(value_) {}
  ObjectRef& Value() { return value_; }
  void WriteBack() {
    if (argument_ == nullptr || value_ == original_) return;
    IDispatch* fresh = ToDispatch(value_);
    if (*argument_ != nullptr) (*argument_)->Release();
    *argument_ = fresh;
  }

 private:
  IDispatch** argument_;
  ObjectRef value_;
  ObjectRef original_;
};

// A text by value: BSTR.
class TextArgument {
 public:
  explicit TextArgument(BSTR argument) : value_(TextFromBstr(argument)) {}
  const Text& Value() { return value_; }
  void WriteBack() {}

 private:
  Text value_;
};

template <typename Raw>
struct ArgumentFor;
template <>
struct ArgumentFor<VARIANT*> {
  using type = VariantArgument;
};
template <>
struct ArgumentFor<IDispatch**> {
  using type = ObjectArgument;
};
template <>
struct ArgumentFor<BSTR> {
  using type = TextArgument;
};

}  // namespace brevantor::com
