// Calls a member of Solucao by its interface name with the host's argument
// kinds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/variant.h"
#include "plugin/solucao.h"

namespace brevantor::runner {

// One argument as the host holds it; the member's parameter kind says which
// field is passed.
struct ArgumentSlot {
  Variant variant;   // a variant by reference
  ObjectRef object;  // an object by reference
  Text text;         // a text by value
};

// Calls the member named as the interface spells it; returns its Boolean
// result, or nothing for a member without one. Failures pass through.
std::optional<VariantBool> CallSolucao(Solucao& solucao, const std::string& member,
                                       std::vector<ArgumentSlot>& arguments);

}  // namespace brevantor::runner
