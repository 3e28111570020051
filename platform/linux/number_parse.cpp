#include "number_parse.h"

#include <limits>

namespace brevantor {
namespace {

// The characters the automation layer skips as blanks.
bool IsBlank(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexLetterValue(char16_t c) {
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Reads one text from left to right.
class NumberReader {
 public:
  NumberReader(std::u16string_view text, const NumberSymbols& symbols)
      : text_(text), symbols_(symbols) {
    // With a no-break space as group separator a plain blank groups too.
    second_group_ = symbols.group_separator == 0xA0 ? u' ' : 0;
  }

  std::optional<ParsedNumber> Read() {
    if (!ReadLeadingSymbols()) return std::nullopt;
    ReadRadixPrefix();
    SkipLeadingZeros();
    ReadBody();
    if (number_.digits.empty() && leading_zero_) number_.digits.push_back(0);
    if (in_exponent_) return std::nullopt;  // "1E", "1E+"
    if (number_.bits_per_digit == 0) DropTrailingZeros();
    ReadTrailingSymbols();
    if (parentheses_ && !number_.negative) return std::nullopt;  // "(12"
    if (position_ != text_.size()) return std::nullopt;
    if (number_.digits.empty()) return std::nullopt;
    if (number_.bits_per_digit != 0) number_.negative = false;
    return number_;
  }

 private:
  char16_t At(size_t index) const { return index < text_.size() ? text_[index] : 0; }
  char16_t Current() const { return At(position_); }

  bool IsGroupSeparator(char16_t c) const {
    return (symbols_.group_separator != 0 && c == symbols_.group_separator) ||
           (second_group_ != 0 && c == second_group_);
  }
  bool IsCurrencyGroupSeparator(char16_t c) const {
    return symbols_.currency_group_separator != 0 && c == symbols_.currency_group_separator;
  }
  bool IsDecimalPoint(char16_t c) const {
    return c != 0 && (c == symbols_.decimal_point || c == symbols_.currency_decimal_point);
  }
  bool AtCurrencySymbol() const {
    return !symbols_.currency.empty() &&
           text_.substr(position_).starts_with(std::u16string_view(symbols_.currency));
  }
  bool IsRadixNumber() const { return number_.bits_per_digit != 0; }

  void TakeDecimalPoint() {
    decimal_ = true;
    if (Current() != symbols_.decimal_point) currency_ = true;
    ++position_;
    if (number_.digits.empty()) {
      while (Current() == u'0') {
        leading_zero_ = true;
        --number_.power_of_ten;
        ++position_;
      }
    }
  }

  // Blanks, signs, currency symbol and an opening parenthesis before the
  // number; a decimal point ends them. False when a group separator comes
  // before the first digit.
  bool ReadLeadingSymbols() {
    while (position_ < text_.size()) {
      char16_t c = Current();
      if (IsDecimalPoint(c)) {
        TakeDecimalPoint();
        return true;
      }
      if (IsBlank(c)) {
        while (IsBlank(Current())) ++position_;
      } else if (IsGroupSeparator(c) || IsCurrencyGroupSeparator(c)) {
        return false;
      } else if (c == u'+' && !leading_plus_) {
        leading_plus_ = true;
        ++position_;
      } else if (c == u'-' && !leading_minus_) {
        leading_minus_ = true;
        number_.negative = true;
        ++position_;
      } else if (!currency_ && AtCurrencySymbol()) {
        currency_ = true;
        position_ += symbols_.currency.size();
      } else if (c == u'(' && !parentheses_) {
        parentheses_ = true;
        ++position_;
      } else {
        break;
      }
    }
    return true;
  }

  void ReadRadixPrefix() {
    if (currency_ || decimal_ || Current() != u'&') return;
    char16_t kind = At(position_ + 1);
    if (kind == u'H' || kind == u'h') {
      number_.bits_per_digit = 4;
    } else if (kind == u'O' || kind == u'o') {
      number_.bits_per_digit = 3;
    } else {
      return;
    }
    position_ += 2;
  }

  void SkipLeadingZeros() {
    while (Current() == u'0') {
      leading_zero_ = true;
      ++position_;
    }
  }

  void ReadExponentDigits() {
    constexpr int64_t kLimit = int64_t{1} << 40;  // far beyond any double
    int64_t exponent = 0;
    while (IsDigit(Current())) {
      if (exponent < kLimit) exponent = exponent * 10 + (Current() - u'0');
      ++position_;
    }
    number_.power_of_ten += negative_exponent_ ? -exponent : exponent;
    in_exponent_ = false;
  }

  void ReadBody() {
    while (position_ < text_.size()) {
      char16_t c = Current();
      if (IsDigit(c)) {
        if (in_exponent_) {
          ReadExponentDigits();
          continue;
        }
        if (number_.bits_per_digit == 3 && c > u'7') break;
        if (decimal_) --number_.power_of_ten;
        number_.digits.push_back(static_cast<uint8_t>(c - u'0'));
      } else if (!IsRadixNumber() && IsGroupSeparator(c)) {
        // grouping is accepted anywhere after the first digit
      } else if (!IsRadixNumber() && IsCurrencyGroupSeparator(c)) {
        currency_ = true;
      } else if (IsDecimalPoint(c) && !IsRadixNumber() && !decimal_ && !exponent_) {
        TakeDecimalPoint();
        continue;
      } else if (number_.bits_per_digit == 4 && HexLetterValue(c) >= 0) {
        number_.digits.push_back(static_cast<uint8_t>(HexLetterValue(c)));
      } else if ((c == u'e' || c == u'E') && !IsRadixNumber() && !currency_ && !exponent_) {
        exponent_ = true;
        in_exponent_ = true;
      } else if (in_exponent_ && c == u'+') {
        // an explicit positive exponent
      } else if (in_exponent_ && c == u'-') {
        negative_exponent_ = true;
      } else {
        break;
      }
      ++position_;
    }
  }

  void DropTrailingZeros() {
    while (number_.digits.size() > 1 && number_.digits.back() == 0) {
      number_.digits.pop_back();
      ++number_.power_of_ten;
    }
  }

  // Group separators, blanks, a sign, the closing parenthesis and the
  // currency symbol after the number.
  void ReadTrailingSymbols() {
    while (position_ < text_.size()) {
      char16_t c = Current();
      if (IsGroupSeparator(c) || IsCurrencyGroupSeparator(c)) {
        if (IsRadixNumber()) break;
        ++position_;
      } else if (IsBlank(c)) {
        while (IsBlank(Current())) ++position_;
      } else if (c == u'+' && !leading_plus_) {
        ++position_;
      } else if (c == u'-' && !leading_minus_) {
        number_.negative = true;
        ++position_;
      } else if (c == u')' && parentheses_) {
        number_.negative = true;
        ++position_;
      } else if (!IsRadixNumber() && AtCurrencySymbol()) {
        position_ += symbols_.currency.size();
      } else {
        break;
      }
    }
  }

  std::u16string_view text_;
  const NumberSymbols& symbols_;
  char16_t second_group_ = 0;
  size_t position_ = 0;
  ParsedNumber number_;
  bool leading_plus_ = false;
  bool leading_minus_ = false;
  bool currency_ = false;
  bool parentheses_ = false;
  bool decimal_ = false;
  bool exponent_ = false;
  bool in_exponent_ = false;
  bool negative_exponent_ = false;
  bool leading_zero_ = false;
};

WholeNumberResult RadixToWholeNumber(const ParsedNumber& number, int bits, int64_t& value) {
  uint64_t pattern = 0;
  const uint64_t limit = std::numeric_limits<uint64_t>::max() >> number.bits_per_digit;
  for (uint8_t digit : number.digits) {
    if (pattern > limit - digit) return WholeNumberResult::kOverflow;
    pattern = (pattern << number.bits_per_digit) + digit;
  }
  if ((pattern >> bits) != 0) return WholeNumberResult::kOverflow;
  // The bit pattern, read as a signed number of `bits` bits.
  const uint64_t sign_bit = uint64_t{1} << (bits - 1);
  value = (pattern & sign_bit) != 0 ? static_cast<int64_t>(pattern) - (int64_t{1} << bits)
                                    : static_cast<int64_t>(pattern);
  return WholeNumberResult::kOk;
}

}  // namespace

std::optional<ParsedNumber> ParseNumberText(std::u16string_view text,
                                            const NumberSymbols& symbols) {
  return NumberReader(text, symbols).Read();
}

WholeNumberResult ParsedToWholeNumber(const ParsedNumber& number, int bits, int64_t& value) {
  if (number.bits_per_digit != 0) return RadixToWholeNumber(number, bits, value);

  const int64_t count = static_cast<int64_t>(number.digits.size());
  const int64_t whole_digits = count + number.power_of_ten;  // digits before the point
  const uint64_t limit = uint64_t{1} << (bits - 1);          // the largest magnitude
  if (count == 1 && number.digits.front() == 0) {
    value = 0;
    return WholeNumberResult::kOk;
  }
  if (whole_digits > 20) return WholeNumberResult::kOverflow;
  uint64_t magnitude = 0;
  for (int64_t i = 0; i < whole_digits; ++i) {
    uint8_t digit = i < count ? number.digits[static_cast<size_t>(i)] : 0;
    magnitude = magnitude * 10 + digit;
    if (magnitude > limit) return WholeNumberResult::kOverflow;
  }

  // The fraction, if any, starts at index whole_digits (negative: zeros
  // that were not written down come first).
  if (whole_digits < count) {
    bool round_up = false;
    if (whole_digits >= 0) {
      uint8_t first = number.digits[static_cast<size_t>(whole_digits)];
      if (first > 5) {
        round_up = true;
      } else if (first == 5) {
        // The digits carry no trailing zeros, so more digits mean more than
        // a half.
        bool exactly_half = whole_digits + 1 == count;
        round_up = !exactly_half || (magnitude & 1) != 0;
      }
    }
    if (round_up) ++magnitude;
  }

  const bool negative = number.negative && magnitude != 0;
  if (negative ? magnitude > limit : magnitude >= limit) return WholeNumberResult::kOverflow;
  value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return WholeNumberResult::kOk;
}

}  // namespace brevantor
