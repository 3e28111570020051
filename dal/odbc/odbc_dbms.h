// The name of the database engine behind an ODBC connection.
#pragma once

#include "dal/odbc/odbc_handle.h"

namespace brevantor::odbc {

// SQL_DBMS_NAME of the connection; the empty text when it is not connected
// or the driver does not answer.
Text DbmsName(const Handle& connection);

// SQL_DBMS_NAME of the engines whose drivers the component treats apart.
inline constexpr char16_t kDbmsSqlite[] = u"SQLite";
inline constexpr char16_t kDbmsPostgresql[] = u"PostgreSQL";

}  // namespace brevantor::odbc
