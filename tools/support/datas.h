// Calendar dates as the command line gives them (YYYY-MM-DD).
#pragma once

#include <optional>
#include <string>

namespace brevantor::ferramenta {

struct Data {
  int ano = 0;
  unsigned mes = 0;
  unsigned dia = 0;
  auto operator<=>(const Data&) const = default;
};

// The date of a text of exactly the form YYYY-MM-DD that names a day of the
// calendar (years 1 to 9999); nothing otherwise.
std::optional<Data> LerData(const std::string& texto);

// The day after.
Data DiaSeguinte(Data data);

// YYYY-MM-DD
std::string TextoDaData(Data data);

}  // namespace brevantor::ferramenta
