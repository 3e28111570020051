#pragma once

#include "platform/variant.h"

namespace brevantor {

// The OLE DB connection string of the company database. A value holding a
// ";", a quote or blanks at its ends is quoted as OLE DB quotes it, so that
// no value can add or change a keyword; every other value is placed as it
// is.
Text ComporStringLigacao(const Text& sProvider, const Text& sDataProvider, const Text& sServidor,
                         const Text& sBaseDados, const Text& sUtilizador, const Text& sPassword);

}  // namespace brevantor
