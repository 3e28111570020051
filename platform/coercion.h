// The automation layer's standard coercion of host values, in the user's
// locale. Each function either returns the coerced value or throws a Failure
// with the automation layer's number and description (type mismatch,
// overflow, invalid use of Null).
#pragma once

#include <cstdint>

#include "platform/variant.h"

namespace brevantor {

int16_t CoerceToInt16(const Variant& value);
int32_t CoerceToInt32(const Variant& value);
Text CoerceToText(const Variant& value);

}  // namespace brevantor
