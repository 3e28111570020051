// The bounds of the fault tests, shorter than the component's own, and what
// a wait may take at most with them (the bound, the moment past it before
// the cancel, the grace after it, and room for a loaded machine): the
// drivers' own defaults are 100 s (SQLite) and no bound at all.
#pragma once

#include <chrono>

#include "dal/odbc/odbc_dal_ligacao.h"

namespace brevantor::reliability {

using Relogio = std::chrono::steady_clock;

inline const DefinicoesOdbc kEsperasCurtas{{}, 2, 2};
inline constexpr auto kEsperaMaxima = std::chrono::seconds(12);

}  // namespace brevantor::reliability
