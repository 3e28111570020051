// What a connection string reaches, told without its password: an ODBC data
// source, or a SQL Server host through the ODBC driver of the platform, as
// the installation's data-access component maps it for its open.
#pragma once

#include <optional>

#include "platform/components.h"

namespace brevantor::ferramenta {

enum class Login {
  kSql,        // a SQL login: user name and password
  kIntegrada,  // integrated security
  kNenhum,     // neither: the data source's own
};

struct AlvoLigacao {
  bool fonte_odbc = false;  // an ODBC data source (DSN), not a SQL Server host
  Text fonte;               // the data source as the driver manager spells it
  Text driver;              // the ODBC driver of a SQL Server host
  Text servidor;            // the "Data Source" of the connection string
  Text base_dados;          // the "Initial Catalog"
  Login login = Login::kNenhum;
  Text utilizador;  // the user of a SQL login
};

// The target that the component's open of the string is mapped to; nothing
// for a component that is not an ODBC one. A connection string that cannot
// be read is a Failure.
std::optional<AlvoLigacao> DescreverAlvo(const Text& sLigacao, DalLigacao& oDal);

}  // namespace brevantor::ferramenta
