#include "dal/odbc_session.h"

namespace brevantor::odbc {

bool ReadyForPreparedQueries(const Text& dbms_name, const std::function<void(const Text&)>& run) {
  if (dbms_name != u"PostgreSQL") return true;
  try {
    run(u"SET plan_cache_mode = force_custom_plan");
    return true;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace brevantor::odbc
