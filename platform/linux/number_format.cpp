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

// A positive number as decimal digits d1 d2 d3 ... standing for
// d1.d2d3... x 10^exponent.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// Every digit of a positive double: 767 significant digits hold any.
DecimalDigits ExactDigits(double magnitude) {
  char buffer[800];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 766);
  const std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
  const size_t mark = text.find('e');  // then the exponent's sign and digits
  DecimalDigits number;
  number.digits = std::string(1, text[0]) + std::string(text.substr(2, mark - 2));
  std::from_chars(text.data() + mark + 2, text.data() + text.size(), number.exponent);
  if (text[mark + 1] == '-') number.exponent = -number.exponent;
  return number;
}

// Keeps `count` significant digits, a half going away from zero, and drops
// the trailing zeros.
void RoundHalfAwayFromZero(DecimalDigits& number, size_t count) {
  const bool up = number.digits.size() > count && number.digits[count] >= '5';
  number.digits.resize(count);
  if (up) {
    size_t i = count;
    while (i > 0 && number.digits[i - 1] == '9') number.digits[--i] = '0';
    if (i == 0) {
      number.digits.insert(number.digits.begin(), '1');
      number.digits.pop_back();
      ++number.exponent;
    } else {
      ++number.digits[i - 1];
    }
  }
  number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

// Plain digits while the whole part and the decimals each need at most
// `precision` digits; the exponent form ("5.6789E-12") otherwise.
std::string Written(const DecimalDigits& number, int precision) {
  const std::string& digits = number.digits;
  const int exponent = number.exponent;
  const int decimals = static_cast<int>(digits.size()) - 1 - exponent;
  if (exponent >= precision || decimals > precision) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
  }
  if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  if (decimals <= 0) return digits + std::string(static_cast<size_t>(-decimals), '0');
  const size_t whole = static_cast<size_t>(exponent) + 1;
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

Text FormatReal(double value, int significant_digits, const NumberSymbols& symbols) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
  if (value == 0) return u"0";  // negative zero included
  DecimalDigits number = ExactDigits(std::fabs(value));
  RoundHalfAwayFromZero(number, static_cast<size_t>(significant_digits));
  return WithDecimalPoint((value < 0 ? "-" : "") + Written(number, significant_digits), symbols);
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
