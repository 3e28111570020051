// Numbers, currency amounts and dates written as the automation layer
// writes them when it turns a value into text.
#pragma once

#include <cstdint>
#include <optional>

#include "number_symbols.h"

namespace brevantor {

// A floating-point number with at most `significant_digits` significant
// digits (15 for a double, 7 for a single), in exponent form ("1E+20",
// "1E-05") when it is too large or too small for plain digits.
Text FormatReal(double value, int significant_digits, const NumberSymbols& symbols);

// A currency amount given in ten-thousandths, without trailing zeros.
Text FormatCurrency(int64_t ten_thousandths, const NumberSymbols& symbols);

// A date (days since 30 December 1899, the fraction being the time of day)
// as US English writes it: "12/18/2026", "12/18/2026 1:30:00 PM", or the
// time alone for day 0. Nothing when the date lies outside the years 100
// to 9999.
std::optional<Text> FormatDate(double date);

}  // namespace brevantor
