// A late-bound object of our own: named properties and methods, looked up by
// name without regard to letter case as automation names are. The
// host-script runner builds host document objects and forms from it, and
// tests use it wherever an automation object is needed.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/variant.h"

namespace brevantor {

class DynamicObject : public AutomationObject {
 public:
  using Method = std::function<Variant(const std::vector<Variant>&)>;

  // Adds or replaces a property.
  DynamicObject& Set(const Text& name, Variant value);
  DynamicObject& SetMethod(const Text& name, Method method);
  DynamicObject& SetDefault(Variant value);
  bool Has(const Text& name) const;

  Variant Get(const Text& name) override;
  void Put(const Text& name, const Variant& value) override;
  Variant Call(const Text& name, const std::vector<Variant>& args) override;
  Variant DefaultValue() override;

  // Every member access in order, as "get Name", "put Name", "call Name".
  const std::vector<Text>& Accesses() const { return accesses_; }

 private:
  static Text Fold(const Text& name);
  std::map<Text, Variant> properties_;
  std::map<Text, Method> methods_;
  std::optional<Variant> default_;
  std::vector<Text> accesses_;
};

// The Failure of a member that an object lacks.
Failure MemberNotFound(const Text& name);

}  // namespace brevantor
