// The name of the database engine behind an ODBC connection.
#pragma once

#include "dal/odbc_handle.h"

namespace brevantor::odbc {

// SQL_DBMS_NAME of the connection; the empty text when it is not connected
// or the driver does not answer.
Text DbmsName(const Handle& connection);

}  // namespace brevantor::odbc
