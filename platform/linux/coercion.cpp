// The automation layer's standard coercion of a variant to a 16-bit or
// 32-bit integer or to text, in the user's locale.
#include "platform/coercion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "date_format.h"
#include "number_format.h"
#include "number_parse.h"
#include "number_symbols.h"
#include "platform/automation_errors.h"

namespace brevantor {
namespace {

// An object whose default value is an object again is followed this deep.
constexpr int kMaxDefaultDepth = 16;

[[noreturn]] void Fail(int32_t number) { throw AutomationFailure(number); }
[[noreturn]] void TypeMismatch() { Fail(error_number::kTypeMismatch); }
[[noreturn]] void Overflow() { Fail(error_number::kOverflow); }
[[noreturn]] void InvalidUseOfNull() { Fail(error_number::kInvalidUseOfNull); }
// A type code that automation does not define: refused before any
// conversion, as the automation layer refuses it (DISP_E_BADVARTYPE).
[[noreturn]] void BadVariableType() { Fail(error_number::kBadVariableType); }

// The value an object stands for: its default value. A missing object is
// a failure of its own; an object without a default value, or whose
// default value fails, does not match the type asked for.
Variant DefaultOf(const Variant& value) {
  if (!value.object) {
    Fail(error_number::kObjectVariableNotSet);
  }
  try {
    return value.object->DefaultValue();
  } catch (const Failure&) {
    TypeMismatch();
  }
}

// Round half to even; NaN has no whole value.
double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double difference = value - floor;
  if (difference > 0.5) return floor + 1;
  if (difference < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int64_t RealToWhole(double value, int bits) {
  if (std::isnan(value)) Overflow();
  const double rounded = RoundHalfEven(value);
  const double limit = std::ldexp(1.0, bits - 1);
  if (rounded < -limit || rounded >= limit) Overflow();
  return static_cast<int64_t>(rounded);
}

int64_t CurrencyToWhole(int64_t ten_thousandths) {
  int64_t whole = ten_thousandths / 10000;
  int64_t rest = ten_thousandths % 10000;  // same sign as the amount
  int64_t half = rest < 0 ? -rest : rest;
  if (half > 5000 || (half == 5000 && whole % 2 != 0)) whole += rest < 0 ? -1 : 1;
  return whole;
}

int64_t CheckRange(int64_t value, int bits) {
  const int64_t limit = int64_t{1} << (bits - 1);
  if (value < -limit || value >= limit) Overflow();
  return value;
}

uint64_t CheckRange(uint64_t value, int bits) {
  if (value >= (uint64_t{1} << (bits - 1))) Overflow();
  return value;
}

// The bit pattern of an unsigned value of the same size, read as signed.
int64_t SameSizeBits(uint64_t value, int bits) {
  const uint64_t sign_bit = uint64_t{1} << (bits - 1);
  return (value & sign_bit) != 0 ? static_cast<int64_t>(value) - (int64_t{1} << bits)
                                 : static_cast<int64_t>(value);
}

// A text is read up to its first NUL, as the automation layer reads the
// character string it is handed: "12\0x" is 12.
int64_t TextToWhole(const Text& text, int bits) {
  const std::u16string_view before_nul(text.data(), std::min(text.find(u'\0'), text.size()));
  auto number = ParseNumberText(before_nul, UserNumberSymbols());
  if (!number) TypeMismatch();
  int64_t value = 0;
  if (ParsedToWholeNumber(*number, bits, value) != WholeNumberResult::kOk) Overflow();
  return value;
}

int64_t CoerceToWhole(const Variant& value, int bits, int depth) {
  switch (value.type) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      if (depth > 0) TypeMismatch();  // a default value of Null
      InvalidUseOfNull();
    case VarType::I1:
    case VarType::I2:
    case VarType::I4:
    case VarType::I8:
    case VarType::Bool:
      return CheckRange(value.integer, bits);
    case VarType::UI1:
    case VarType::UI4:
    case VarType::UI8:
    case VarType::UI2: {
      // An unsigned value of the target's own size keeps its bits.
      const bool same_size =
          (bits == 16 && value.type == VarType::UI2) || (bits == 32 && value.type == VarType::UI4);
      if (same_size) return SameSizeBits(value.unsigned_integer, bits);
      return static_cast<int64_t>(CheckRange(value.unsigned_integer, bits));
    }
    case VarType::R4:
      return RealToWhole(static_cast<float>(value.real), bits);
    case VarType::R8:
    case VarType::Date:
      return RealToWhole(value.real, bits);
    case VarType::Cy:
      return CheckRange(CurrencyToWhole(value.integer), bits);
    case VarType::Bstr:
      return TextToWhole(value.text, bits);
    case VarType::Dispatch:
      if (depth >= kMaxDefaultDepth) TypeMismatch();
      return CoerceToWhole(DefaultOf(value), bits, depth + 1);
    case VarType::Error:
    case VarType::Unknown:  // never taken for its default value
    case VarType::Array:
      TypeMismatch();
  }
  BadVariableType();
}

Text Digits(std::string text) { return Text(text.begin(), text.end()); }

Text CoerceToTextAt(const Variant& value, int depth) {
  switch (value.type) {
    case VarType::Empty:
      return {};
    case VarType::Null:
      if (depth > 0) TypeMismatch();
      InvalidUseOfNull();
    case VarType::Bool:
      // A Boolean of the host reads "True" or "False"; one that is an
      // object's default value reads as its number, -1 or 0.
      if (depth == 0) return value.integer != 0 ? u"True" : u"False";
      return Digits(std::to_string(value.integer));
    case VarType::I1:
    case VarType::I2:
    case VarType::I4:
    case VarType::I8:
      return Digits(std::to_string(value.integer));
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI4:
    case VarType::UI8:
      return Digits(std::to_string(value.unsigned_integer));
    case VarType::R4:
      return FormatReal(static_cast<float>(value.real), 7, UserNumberSymbols());
    case VarType::R8:
      return FormatReal(value.real, 15, UserNumberSymbols());
    case VarType::Cy:
      return FormatCurrency(value.integer, UserNumberSymbols());
    case VarType::Date: {
      auto text = FormatDate(value.real);
      if (!text) Fail(error_number::kInvalidProcedureCall);
      return *text;
    }
    case VarType::Bstr:
      return value.text;
    case VarType::Dispatch:
      if (depth >= kMaxDefaultDepth) TypeMismatch();
      return CoerceToTextAt(DefaultOf(value), depth + 1);
    case VarType::Error:
    case VarType::Unknown:
    case VarType::Array:
      TypeMismatch();
  }
  BadVariableType();
}

}  // namespace

int16_t CoerceToInt16(const Variant& value) {
  return static_cast<int16_t>(CoerceToWhole(value, 16, 0));
}

int32_t CoerceToInt32(const Variant& value) {
  return static_cast<int32_t>(CoerceToWhole(value, 32, 0));
}

Text CoerceToText(const Variant& value) { return CoerceToTextAt(value, 0); }

}  // namespace brevantor
