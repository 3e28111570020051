#include "platform/dynamic_object.h"

#include <utility>

#include "platform/automation_errors.h"

namespace brevantor {

Failure MemberNotFound(const Text& name) {
  return AutomationFailure(error_number::kMemberNotFound, Text(), name);
}

Text DynamicObject::Fold(const Text& name) {
  Text folded = name;
  for (auto& c : folded) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return folded;
}

DynamicObject& DynamicObject::Set(const Text& name, Variant value) {
  properties_[Fold(name)] = std::move(value);
  return *this;
}

DynamicObject& DynamicObject::SetMethod(const Text& name, Method method) {
  methods_[Fold(name)] = std::move(method);
  return *this;
}

DynamicObject& DynamicObject::SetDefault(Variant value) {
  default_ = std::move(value);
  return *this;
}

bool DynamicObject::Has(const Text& name) const {
  return properties_.count(Fold(name)) != 0 || methods_.count(Fold(name)) != 0;
}

Variant DynamicObject::Get(const Text& name) {
  accesses_.push_back(u"get " + name);
  auto found = properties_.find(Fold(name));
  if (found != properties_.end()) return found->second;
  auto method = methods_.find(Fold(name));
  if (method != methods_.end()) return method->second({});
  throw MemberNotFound(name);
}

void DynamicObject::Put(const Text& name, const Variant& value) {
  accesses_.push_back(u"put " + name);
  auto found = properties_.find(Fold(name));
  if (found == properties_.end()) throw MemberNotFound(name);
  found->second = value;
}

Variant DynamicObject::Call(const Text& name, const std::vector<Variant>& args) {
  accesses_.push_back(u"call " + name);
  auto method = methods_.find(Fold(name));
  if (method == methods_.end()) throw MemberNotFound(name);
  return method->second(args);
}

Variant DynamicObject::DefaultValue() {
  if (!default_) {
    throw AutomationFailure(error_number::kMemberNotFound);
  }
  return *default_;
}

}  // namespace brevantor
