// Turning the OLE DB connection string into an ODBC one.
#pragma once

#include <functional>

#include "dal/connection_string.h"

namespace brevantor::odbc {

// A value as an ODBC connection string holds it safely. A value with ";",
// "=", a brace or blanks at an end goes in braces, a "}" inside written
// twice, so that it cannot end early or start a keyword; any other value
// stands bare, since some drivers take braces literally (the SQLite driver
// in DATABASE, the PostgreSQL driver everywhere but PWD): such a driver
// then fails to connect with an odd value, and never reads more keywords.
Text OdbcValue(const Text& value);

// Whether the string asks for integrated security: no user and an
// "Integrated Security" of SSPI, true or yes.
bool IntegratedSecurity(const ConnectionString& oledb);

struct OdbcConnectionString {
  Text text;
  Text password;               // to be masked in diagnostics
  bool driver_needed = false;  // the SQL Server driver, not a DSN
};

// The ODBC connection string for the OLE DB one. `data_source` gives the
// name of the ODBC data source that a "Data Source" names, as the driver
// manager spells it, or the empty text when it names none;
// `driver_sql_server` is the ODBC driver of a SQL Server host.
OdbcConnectionString ToOdbc(const ConnectionString& oledb,
                            const std::function<Text(const Text&)>& data_source,
                            const Text& driver_sql_server);

}  // namespace brevantor::odbc
