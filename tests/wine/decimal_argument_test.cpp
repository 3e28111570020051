// Decimal arguments of a COM call coerced exactly: the decimal's own digits
// are rounded, a half to the even neighbour, never a double near it.
// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <gtest/gtest.h>
#include <oaidl.h>

#include <optional>
#include <string_view>

#include "com/arguments.h"
#include "platform/coercion.h"
#include "platform/error_numbers.h"

namespace brevantor {
namespace {

using error_number::kOverflow;

// A VT_DECIMAL variant of the decimal written as digits with an optional
// sign and decimal point. The DECIMAL covers the variant's type field, which
// is set after it.
VARIANT DecimalOf(std::string_view text) {
  DECIMAL value{};
  if (text.front() == '-') {
    value.sign = DECIMAL_NEG;
    text.remove_prefix(1);
  }
  uint32_t parts[3] = {0, 0, 0};  // least significant first
  bool after_point = false;
  for (char c : text) {
    if (c == '.') {
      after_point = true;
      continue;
    }
    if (after_point) ++value.scale;
    uint64_t carry = static_cast<uint64_t>(c - '0');
    for (uint32_t& part : parts) {
      const uint64_t product = static_cast<uint64_t>(part) * 10 + carry;
      part = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
  }
  value.Lo32 = parts[0];
  value.Mid32 = parts[1];
  value.Hi32 = parts[2];
  VARIANT variant;
  VariantInit(&variant);
  V_DECIMAL(&variant) = value;
  V_VT(&variant) = VT_DECIMAL;
  return variant;
}

// The coercion of a VT_DECIMAL argument as the COM layer hands it to the
// core: the value, or the failure's number.
struct Outcome {
  std::optional<int64_t> value;
  int32_t failure = 0;
  bool operator==(const Outcome&) const = default;
};
Outcome Is(int64_t value) { return {value, 0}; }
Outcome Fails(int32_t number) { return {std::nullopt, number}; }
std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  if (outcome.value) return out << *outcome.value;
  return out << "failure " << outcome.failure;
}

template <typename Coercion>
Outcome CoerceArgument(std::string_view decimal, Coercion coercion) {
  VARIANT argument = DecimalOf(decimal);
  com::VariantArgument held(&argument);
  try {
    return Is(coercion(held.Value()));
  } catch (const Failure& failure) {
    return Fails(failure.Number());
  }
}

TEST(DecimalArgumentTest, RoundsTheExactValueHalfToEven) {
  struct {
    const char* decimal;
    Outcome int32;
    Outcome int16;
  } cases[] = {
      {"2147483647.4999999999", Is(2147483647), Fails(kOverflow)},
      {"2147483647.5", Fails(kOverflow), Fails(kOverflow)},
      {"2147483646.5", Is(2147483646), Fails(kOverflow)},
      {"2147483646.5000000001", Is(2147483647), Fails(kOverflow)},
      {"-2147483648.4999999999", Is(-2147483648), Fails(kOverflow)},
      {"-2147483648.5", Is(-2147483648), Fails(kOverflow)},
      {"-2147483648.5000000001", Fails(kOverflow), Fails(kOverflow)},
      {"-2147483649", Fails(kOverflow), Fails(kOverflow)},
      {"32767.4999999999999999999", Is(32767), Is(32767)},
      {"32767.5", Is(32768), Fails(kOverflow)},
      {"-32768.5", Is(-32768), Is(-32768)},
      {"-32768.500000000000000000001", Is(-32769), Fails(kOverflow)},
      {"2.5", Is(2), Is(2)},
      {"3.5", Is(4), Is(4)},
      {"-0.5", Is(0), Is(0)},
      {"0.0000000000000000000000000001", Is(0), Is(0)},
      {"79228162514264337593543950335", Fails(kOverflow), Fails(kOverflow)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decimal);
    EXPECT_EQ(CoerceArgument(c.decimal, CoerceToInt32), c.int32);
    EXPECT_EQ(CoerceArgument(c.decimal, CoerceToInt16), c.int16);
  }
}

TEST(DecimalArgumentTest, ReadsAsItsDigits) {
  for (const char* decimal :
       {"-2147483648.5000000001", "79228162514264337593543950335", "-79228162514264337593543950335",
        "7.9228162514264337593543950335", "0.0000000000000000000000000001"}) {
    SCOPED_TRACE(decimal);
    VARIANT argument = DecimalOf(decimal);
    com::VariantArgument held(&argument);
    const std::string_view digits(decimal);
    EXPECT_EQ(CoerceToText(held.Value()), Text(digits.begin(), digits.end()));
    held.WriteBack();  // unchanged: the caller keeps its decimal
    EXPECT_EQ(V_VT(&argument), VT_DECIMAL);
  }
}

}  // namespace
}  // namespace brevantor
