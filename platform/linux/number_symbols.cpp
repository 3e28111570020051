#include "number_symbols.h"

#include <clocale>
#include <string_view>

namespace brevantor {
namespace {

// The first character of a locale string, or 0 when it is empty. The C
// library hands out UTF-8 in UTF-8 locales; a byte that is not UTF-8 is
// taken as Latin-1.
char16_t FirstCharacter(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  Text decoded = FromUtf8(text);
  if (decoded.empty() || decoded.front() == u'\uFFFD') {
    return static_cast<char16_t>(static_cast<unsigned char>(*text));
  }
  return decoded.front();
}

}  // namespace

Text TextFromLocale(const char* text) {
  if (text == nullptr) return {};
  Text decoded = FromUtf8(text);
  if (decoded.find(u'\uFFFD') == Text::npos) return decoded;
  Text latin1;
  for (std::string_view bytes(text); char byte : bytes) {
    latin1 += static_cast<char16_t>(static_cast<unsigned char>(byte));
  }
  return latin1;
}

NumberSymbols UserNumberSymbols() {
  NumberSymbols symbols;
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr) return symbols;

  if (char16_t c = FirstCharacter(conventions->decimal_point); c != 0) symbols.decimal_point = c;
  if (char16_t c = FirstCharacter(conventions->thousands_sep); c != 0) symbols.group_separator = c;
  // A group separator that equals the decimal point is never a separator.
  if (symbols.group_separator == symbols.decimal_point) symbols.group_separator = 0;
  // Amounts of money are read with the same separators as other numbers.
  symbols.currency_decimal_point = symbols.decimal_point;
  symbols.currency_group_separator = symbols.group_separator;
  if (Text currency = TextFromLocale(conventions->currency_symbol); !currency.empty()) {
    symbols.currency = currency;
  }
  return symbols;
}

}  // namespace brevantor
