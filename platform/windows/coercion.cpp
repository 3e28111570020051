// The automation layer's own coercion: the value goes into a VARIANT and
// VariantChangeTypeEx converts it in the user's locale. An object counts as
// its default value, which is fetched first, so that Nothing and Null fail
// with the numbers a script sees. A decimal text becomes an integer by way
// of a decimal, which keeps every digit it has, rounded exactly here (Wine's
// VarI4FromDec goes through a double); a hex or octal one (&H, &O) is read
// directly in the target's width.
#include "platform/coercion.h"

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oleauto.h>

#include <cmath>

#include "platform/automation_errors.h"
#include "platform/windows/com_ptr.h"
#include "platform/windows/decimal_rounding.h"
#include "platform/windows/failure_from_hresult.h"
#include "platform/windows/variant_conversion.h"

namespace brevantor {
namespace {

// An object whose default value is an object again is followed this deep.
constexpr int kMaxDefaultDepth = 16;

// The value itself, or for an object its default value, followed through
// objects; a Failure for Nothing, for Null and for an object without a
// usable default value.
Variant Resolve(const Variant& value) {
  Variant current = value;
  for (int depth = 0; current.type == VarType::Dispatch; ++depth) {
    if (!current.object) {
      throw AutomationFailure(error_number::kObjectVariableNotSet);
    }
    if (depth == kMaxDefaultDepth) throw FailureFromHresult(DISP_E_TYPEMISMATCH);
    try {
      current = current.object->DefaultValue();
    } catch (const Failure& failure) {
      // An object without a default value cannot stand for a value.
      if (failure.Number() != error_number::kMemberNotFound) throw;
      throw FailureFromHresult(DISP_E_TYPEMISMATCH);
    }
  }
  if (current.type == VarType::Null) {
    // Null itself is an invalid use; an object's Null default is no value.
    if (value.type == VarType::Dispatch) throw FailureFromHresult(DISP_E_TYPEMISMATCH);
    throw AutomationFailure(error_number::kInvalidUseOfNull);
  }
  return current;
}

void Change(const Variant& value, VARTYPE target, USHORT flags, UniqueVariant& result) {
  UniqueVariant source;
  ToVariant(value, source.get());
  HRESULT hr = VariantChangeTypeEx(result.get(), source.get(), LOCALE_USER_DEFAULT, flags, target);
  if (FAILED(hr)) throw FailureFromHresult(hr);
}

bool IsReal(const Variant& value) {
  return value.type == VarType::R4 || value.type == VarType::R8 || value.type == VarType::Date;
}

bool IsRadixText(const Text& text) {
  size_t first = text.find_first_not_of(u" \t");
  return first != Text::npos && text[first] == u'&';
}

// The value converted to a signed integer of `bits` bits (16 or 32).
int64_t ChangeToWhole(const Variant& value, int bits) {
  Variant resolved = Resolve(value);
  if (IsReal(resolved) && !std::isfinite(resolved.real)) throw FailureFromHresult(DISP_E_OVERFLOW);
  if (resolved.type == VarType::Bstr && !IsRadixText(resolved.text)) {
    UniqueVariant decimal;
    Change(resolved, VT_DECIMAL, 0, decimal);
    int64_t whole = 0;
    HRESULT hr = WholeFromDecimal(V_DECIMAL(decimal.get()), bits, &whole);
    if (FAILED(hr)) throw FailureFromHresult(hr);
    return whole;
  }
  UniqueVariant result;
  Change(resolved, bits == 16 ? VT_I2 : VT_I4, 0, result);
  return bits == 16 ? V_I2(result.get()) : V_I4(result.get());
}

}  // namespace

int16_t CoerceToInt16(const Variant& value) {
  return static_cast<int16_t>(ChangeToWhole(value, 16));
}

int32_t CoerceToInt32(const Variant& value) {
  return static_cast<int32_t>(ChangeToWhole(value, 32));
}

Text CoerceToText(const Variant& value) {
  UniqueVariant result;
  // A Boolean reads "True" or "False", as a script's text of it does; an
  // object's Boolean default value reads as its number, as the automation
  // layer gives it.
  USHORT flags = value.type == VarType::Dispatch ? 0 : VARIANT_ALPHABOOL;
  Change(Resolve(value), VT_BSTR, flags, result);
  return TextFromBstr(V_BSTR(result.get()));
}

}  // namespace brevantor
