#include "number_format.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace brevantor {
namespace {

Text Ascii(std::string_view text) { return Text(text.begin(), text.end()); }

// The digits of a decimal number written with "." as decimal point, with the
// locale's decimal point instead.
Text WithDecimalPoint(std::string_view text, const NumberSymbols& symbols) {
  Text out = Ascii(text);
  for (char16_t& c : out) {
    if (c == u'.') c = symbols.decimal_point;
  }
  return out;
}

}  // namespace

Text FormatReal(double value, int significant_digits, const NumberSymbols& symbols) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
  if (value == 0) return u"0";  // negative zero included

  // Every digit of the value: 767 significant digits hold any double.
  char buffer[800];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                     std::chars_format::scientific, 766);
  const std::string_view exact(buffer, static_cast<size_t>(written.ptr - buffer));
  const size_t exponent_mark = exact.find('e');
  // The exponent after "e", with its sign ("e+20", "e-05").
  int exponent = 0;
  const size_t exponent_digits = exponent_mark + 2;
  std::from_chars(exact.data() + exponent_digits, exact.data() + exact.size(), exponent);
  if (exact[exponent_mark + 1] == '-') exponent = -exponent;
  std::string digits(1, exact[0]);
  digits += exact.substr(2, exponent_mark - 2);

  // Rounded to the significant digits, a half away from zero.
  const bool round_up = digits[static_cast<size_t>(significant_digits)] >= '5';
  digits.resize(static_cast<size_t>(significant_digits));
  if (round_up) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[i - 1];
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);

  // Plain digits while the whole part and the decimals each need no more
  // digits than the precision; the exponent form otherwise.
  const int count = static_cast<int>(digits.size());
  const int decimals = count - 1 - exponent;
  std::string text = value < 0 ? "-" : "";
  if (exponent >= significant_digits || decimals > significant_digits) {
    text += digits[0];
    if (count > 1) text += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (exponent < 0) {
    text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else if (decimals <= 0) {
    text += digits + std::string(static_cast<size_t>(-decimals), '0');
  } else {
    text += digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<size_t>(exponent) + 1);
  }
  return WithDecimalPoint(text, symbols);
}

Text FormatCurrency(int64_t ten_thousandths, const NumberSymbols& symbols) {
  const bool negative = ten_thousandths < 0;
  const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(ten_thousandths)
                                      : static_cast<uint64_t>(ten_thousandths);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  uint64_t fraction = magnitude % 10000;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, 4 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return WithDecimalPoint(text, symbols);
}

}  // namespace brevantor
