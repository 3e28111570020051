// CSV as spreadsheets and scripts read it: fields separated by "," (or the
// separator given: ";" is what spreadsheets in Portuguese expect), records
// ended by CRLF, a field that holds the separator, a quote, a line break or
// blanks at an end enclosed in quotes, with its quotes doubled. A field
// that a spreadsheet would take for a formula (its first character after
// blanks is "=", "+", "-" or "@") and that is not a whole number gets a
// leading "'", which spreadsheets read as "this is text".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brevantor::ferramenta {

std::string CampoCsv(std::string_view campo, char separador = ',');
std::string RegistoCsv(const std::vector<std::string>& campos, char separador = ',');

// The UTF-8 byte-order mark, by which spreadsheets on Windows know the
// encoding.
inline constexpr char kMarcaUtf8[] = "\xEF\xBB\xBF";

}  // namespace brevantor::ferramenta
