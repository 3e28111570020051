#include "dal/odbc_data_sources.h"

#include "platform/ascii_case.h"

namespace brevantor::odbc {

bool SameAsciiName(const Text& a, const Text& b) { return SameAsciiLetters(a, b); }

DataSource DataSourceNamed(SQLHENV environment, const Text& name) {
  if (name.empty() || environment == SQL_NULL_HENV) return {};
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
    SQLWCHAR dsn[SQL_MAX_DSN_LENGTH + 1] = {};
    // The description that the driver manager gives is the driver's name.
    SQLWCHAR description[512] = {};
    SQLSMALLINT dsn_length = 0;
    SQLSMALLINT description_length = 0;
    SQLRETURN rc = SQLDataSourcesW(environment, direction, dsn, SQL_MAX_DSN_LENGTH + 1, &dsn_length,
                                   description, 512, &description_length);
    if (!SQL_SUCCEEDED(rc)) return {};
    Text listed(reinterpret_cast<const char16_t*>(dsn));
    if (SameAsciiName(listed, name)) {
      return {listed, Text(reinterpret_cast<const char16_t*>(description))};
    }
  }
}

}  // namespace brevantor::odbc
