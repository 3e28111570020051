// The automation layer's own coercion: the value goes into a VARIANT and
// VariantChangeTypeEx converts it in the user's locale.
#include "platform/coercion.h"

#include <windows.h>

#include <oleauto.h>

#include "platform/windows/com_ptr.h"
#include "platform/windows/failure_from_hresult.h"
#include "platform/windows/variant_conversion.h"

namespace brevantor {
namespace {

// The value converted to the given type; a Failure when the automation
// layer refuses it.
void Change(const Variant& value, VARTYPE target, USHORT flags, UniqueVariant& result) {
  if (value.type == VarType::Null) {
    throw Failure(error_number::kInvalidUseOfNull, Text(), u"Invalid use of Null");
  }
  UniqueVariant source;
  ToVariant(value, source.get());
  HRESULT hr = VariantChangeTypeEx(result.get(), source.get(), LOCALE_USER_DEFAULT, flags, target);
  if (FAILED(hr)) throw FailureFromHresult(hr);
}

}  // namespace

int16_t CoerceToInt16(const Variant& value) {
  UniqueVariant result;
  Change(value, VT_I2, 0, result);
  return V_I2(result.get());
}

int32_t CoerceToInt32(const Variant& value) {
  UniqueVariant result;
  Change(value, VT_I4, 0, result);
  return V_I4(result.get());
}

Text CoerceToText(const Variant& value) {
  UniqueVariant result;
  // Booleans read "True" and "False", as a script's text of them does.
  Change(value, VT_BSTR, VARIANT_ALPHABOOL, result);
  return TextFromBstr(V_BSTR(result.get()));
}

}  // namespace brevantor
