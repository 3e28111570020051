// CSV as spreadsheets and scripts read it: fields separated by ",", records
// ended by CRLF, a field that holds a comma, a quote, a line break or blanks
// at an end enclosed in quotes, with its quotes doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brevantor::ferramenta {

std::string CampoCsv(std::string_view campo);
std::string RegistoCsv(const std::vector<std::string>& campos);

}  // namespace brevantor::ferramenta
