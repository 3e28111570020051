// Letter case of ASCII letters only, as the driver manager, connection
// strings and column names compare names: other letters stay as they are.
#pragma once

#include <string_view>

#include "platform/variant.h"

namespace brevantor {

inline char16_t AsciiLower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

inline Text AsciiLower(Text text) {
  for (char16_t& c : text) c = AsciiLower(c);
  return text;
}

// Names in bytes (a host script's member and property names).
inline bool SameAsciiLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(static_cast<char16_t>(static_cast<unsigned char>(a[i]))) !=
        AsciiLower(static_cast<char16_t>(static_cast<unsigned char>(b[i])))) {
      return false;
    }
  }
  return true;
}

inline bool SameAsciiLetters(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace brevantor
