#include "dal/odbc_session.h"

namespace brevantor::odbc {

bool ReadyForPreparedQueries(const Text& dbms_name, const std::function<Handle()>& new_statement) {
  if (dbms_name != u"PostgreSQL") return true;
  try {
    Handle statement = new_statement();
    Text set = u"SET plan_cache_mode = force_custom_plan";
    return SQL_SUCCEEDED(
        SQLExecDirectW(statement.Get(), Wide(set), static_cast<SQLINTEGER>(set.size())));
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace brevantor::odbc
