// Turning the OLE DB connection string into an ODBC one.
#pragma once

#include <functional>

#include "dal/connection_string.h"

namespace brevantor::odbc {

// A value as an ODBC connection string holds it safely: in braces, a "}"
// inside written twice, so that ";" or "=" in it cannot start a keyword.
Text BracedValue(const Text& value);

struct OdbcConnectionString {
  Text text;
  Text password;  // to be masked in diagnostics
};

// The ODBC connection string for the OLE DB one. `is_dsn` tells whether a
// name is an ODBC data source; `driver_sql_server` is the ODBC driver of a
// SQL Server host.
OdbcConnectionString ToOdbc(const ConnectionString& oledb,
                            const std::function<bool(const Text&)>& is_dsn,
                            const Text& driver_sql_server);

}  // namespace brevantor::odbc
