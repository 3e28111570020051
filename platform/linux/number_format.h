// Numbers and currency amounts written as the automation layer writes them
// when it turns a value into text.
#pragma once

#include <cstdint>

#include "number_symbols.h"

namespace brevantor {

// A floating-point number rounded to `significant_digits` significant
// digits (15 for a double, 7 for a single), a half away from zero, in plain
// digits ("0.00001", "654322.3") unless its whole part or its decimals would
// need more digits than that: then in exponent form ("1E+15", "5.6789E-12").
Text FormatReal(double value, int significant_digits, const NumberSymbols& symbols);

// A currency amount given in ten-thousandths, without trailing zeros.
Text FormatCurrency(int64_t ten_thousandths, const NumberSymbols& symbols);

}  // namespace brevantor
