/*
 * Reads the product name from an open connection; no connection or a failed call gives an empty
 * text.
 */
#include "dal/odbc/odbc_dbms.h"

#include <algorithm>

namespace brevantor::odbc {

Text DbmsName(const Handle& connection) {
  if (!connection) return {};
  SQLWCHAR name[128] = {};
  SQLSMALLINT bytes = 0;
  SQLRETURN rc = SQLGetInfoW(connection.Get(), SQL_DBMS_NAME, name,
                             static_cast<SQLSMALLINT>(sizeof name), &bytes);
  if (!SQL_SUCCEEDED(rc)) return {};
  // The driver reports the full length even of a truncated name: 300 bytes would be 150
  // characters, capped at 127.
  const size_t length = std::min<size_t>(static_cast<size_t>(bytes) / sizeof(SQLWCHAR),
                                         sizeof name / sizeof name[0] - 1);
  return Text(reinterpret_cast<const char16_t*>(name), length);
}

}  // namespace brevantor::odbc
