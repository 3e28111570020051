// Reading a text as a number the way the automation layer reads one for a
// numeric coercion: blanks around the number, a sign before or after it,
// parentheses for a negative number, the locale's currency symbol, group
// separators and decimal point, an exponent ("1.5E3"), and the hexadecimal
// and octal forms "&H1F" and "&O17".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "number_symbols.h"

namespace brevantor {

struct ParsedNumber {
  // A decimal number is digits x 10^power_of_ten; a hexadecimal or octal
  // one is its digits in base 16 or 8 (bits_per_digit 4 or 3) and is never
  // negative.
  std::vector<uint8_t> digits;
  int64_t power_of_ten = 0;
  bool negative = false;
  int bits_per_digit = 0;
};

// The number in the text, or nothing when the text is not a number.
std::optional<ParsedNumber> ParseNumberText(std::u16string_view text, const NumberSymbols& symbols);

enum class WholeNumberResult { kOk, kOverflow };

// The parsed number as a signed integer of `bits` bits (16 or 32), rounded
// to the nearest whole number with a half going to the even neighbour. A
// hexadecimal or octal number takes the bit pattern of its value when that
// fits in `bits` bits.
WholeNumberResult ParsedToWholeNumber(const ParsedNumber& number, int bits, int64_t& value);

}  // namespace brevantor
