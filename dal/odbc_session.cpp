#include "dal/odbc_session.h"

namespace brevantor::odbc {

bool ReadyForPreparedQueries(const Handle& connection, const Text& dbms_name) {
  if (dbms_name != u"PostgreSQL") return true;
  Handle statement = Handle::Allocate(SQL_HANDLE_STMT, connection.Get());
  if (!statement) return false;
  Text set = u"SET plan_cache_mode = force_custom_plan";
  return SQL_SUCCEEDED(
      SQLExecDirectW(statement.Get(), Wide(set), static_cast<SQLINTEGER>(set.size())));
}

}  // namespace brevantor::odbc
