// Calendar dates as the command line gives them (YYYY-MM-DD).
#pragma once

#include <optional>
#include <string>

#include "platform/variant.h"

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

// The last day of the calendar the tool reads; it has no day after.
inline constexpr Data kUltimoDia{9999, 12, 31};

// The day after (of any day but kUltimoDia).
Data DiaSeguinte(Data data);

// The day as an automation date, which the data-access component binds as
// a date.
Variant DataComoVariant(Data data);

// YYYY-MM-DD
std::string TextoDaData(Data data);

}  // namespace brevantor::ferramenta
