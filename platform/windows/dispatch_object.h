// An object of ours over an automation object: members are found by name
// with GetIDsOfNames and called with Invoke.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>

#include <vector>

#include "platform/variant.h"
#include "platform/windows/com_ptr.h"

namespace brevantor {

class DispatchObject : public AutomationObject {
 public:
  explicit DispatchObject(ComPtr<IDispatch> dispatch) : dispatch_(std::move(dispatch)) {}

  IDispatch* Dispatch() const { return dispatch_.get(); }

  Variant Get(const Text& name) override;
  void Put(const Text& name, const Variant& value) override;
  Variant Call(const Text& name, const std::vector<Variant>& args) override;
  Variant DefaultValue() override;

 private:
  DISPID Find(const Text& name);
  Variant Invoke(DISPID id, WORD flags, const std::vector<Variant>& args);

  ComPtr<IDispatch> dispatch_;
};

}  // namespace brevantor
