// Placeholder until the coercion lands.
#include "platform/coercion.h"

namespace brevantor {
int16_t CoerceToInt16(const Variant&) { throw Failure(error_number::kTypeMismatch, u"", u"Type mismatch"); }
int32_t CoerceToInt32(const Variant&) { throw Failure(error_number::kTypeMismatch, u"", u"Type mismatch"); }
Text CoerceToText(const Variant&) { throw Failure(error_number::kTypeMismatch, u"", u"Type mismatch"); }
}  // namespace brevantor
