// What the ODBC driver manager of this process offers, as a host of the
// same bitness meets it: the data sources, the drivers, and the SQL Server
// driver the installation's setting chooses.
#pragma once

#include <vector>

#include "dal/odbc/odbc_inspection.h"

namespace brevantor::ferramenta {

struct OdbcDaInstalacao {
  int bits = 0;                          // of this process, and so of the host it stands for
  Text controlador_sql_server;           // the one the plug-in uses
  bool controlador_definido = false;     // by the installation's setting, not the default
  Text lugar_definicao;                  // where that setting is read
  std::vector<Text> controladores;       // every driver installed for this bitness
  std::vector<odbc::DataSource> fontes;  // every data source

  // The drivers that reach SQL Server (their name says so, or FreeTDS).
  std::vector<Text> ControladoresSqlServer() const;
  // Whether the driver (a name, or on Linux a library file) is installed.
  bool ControladorInstalado(const Text& driver) const;
  // The data source of that name; an empty name for none.
  odbc::DataSource Fonte(const Text& nome) const;
};

OdbcDaInstalacao LerOdbcDaInstalacao();

}  // namespace brevantor::ferramenta
