// Reading an OLE DB connection string: keyword=value pairs separated by ";".
// Keywords match without regard to case and lose the blanks around them; a
// "=" inside a keyword is written "==". A value loses the blanks around it
// unless it is enclosed in double or single quotes, inside which the quote
// that encloses it is written twice. When a keyword occurs more than once,
// the last value counts.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/variant.h"

namespace brevantor {

class ConnectionString {
 public:
  // A text that does not follow these rules is a Failure (whose description
  // never repeats the text, which may hold a password).
  static ConnectionString Parse(const Text& sLigacao);

  // The value of the first of the keywords that is present.
  std::optional<Text> Value(std::initializer_list<const char16_t*> keywords) const;
  // The same, the empty text when none is present.
  Text ValueOr(std::initializer_list<const char16_t*> keywords) const;

 private:
  // Keyword in lower case, value.
  std::vector<std::pair<Text, Text>> pairs_;
};

// Error number of a connection string that cannot be read.
inline constexpr int32_t kConnectionStringInvalid = -2147217805;  // 0x80040E73

}  // namespace brevantor
