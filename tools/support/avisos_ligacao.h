// What in the [Ligação] values, as the plug-in read them, keeps it from the
// database they are meant for: an empty Servidor or Empresa, a Servidor that
// names no ODBC data source while there are some (or while the data sources
// seen may not be the host's), a data source whose driver is not installed
// for this bitness. Each a warning of no line, naming its section and key.
#pragma once

#include <vector>

#include "avisos_configuracao.h"
#include "odbc_instalacao.h"

namespace brevantor::ferramenta {

std::vector<AvisoConfiguracao> AvisosDaLigacao(const Text& sServidor, const Text& sBaseDados,
                                               const OdbcDaInstalacao& odbc);

}  // namespace brevantor::ferramenta
