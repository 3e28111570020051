/*
 * Walks the driver manager's lists of data sources and drivers on an environment handle, copying
 * each name out before the next fetch. Nothing is cached, so DataSourceNamed goes through the
 * whole list again on each call.
 */
#include "dal/odbc/odbc_data_sources.h"

#include "platform/ascii_case.h"

namespace brevantor::odbc {

bool SameAsciiName(const Text& a, const Text& b) { return SameAsciiLetters(a, b); }

std::vector<DataSource> DataSources(SQLHENV environment) {
  std::vector<DataSource> sources;
  if (environment == SQL_NULL_HENV) return sources;
  // SQL_FETCH_FIRST starts the list over, whatever an earlier walk left. The end of the list and
  // an error both stop the loop, and what was gathered so far is returned.
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
    SQLWCHAR dsn[SQL_MAX_DSN_LENGTH + 1] = {};
    // The description that the driver manager gives is the driver's name.
    SQLWCHAR description[512] = {};
    SQLSMALLINT dsn_length = 0;
    SQLSMALLINT description_length = 0;
    SQLRETURN rc = SQLDataSourcesW(environment, direction, dsn, SQL_MAX_DSN_LENGTH + 1, &dsn_length,
                                   description, 512, &description_length);
    if (!SQL_SUCCEEDED(rc)) return sources;
    sources.push_back({Text(reinterpret_cast<const char16_t*>(dsn)),
                       Text(reinterpret_cast<const char16_t*>(description))});
  }
}

DataSource DataSourceNamed(SQLHENV environment, const Text& name) {
  if (name.empty()) return {};
  for (DataSource& source : DataSources(environment)) {
    // The first match wins, and its own spelling is returned, not the caller's.
    if (SameAsciiName(source.name, name)) return source;
  }
  return {};
}

std::vector<Text> InstalledDrivers(SQLHENV environment) {
  std::vector<Text> drivers;
  if (environment == SQL_NULL_HENV) return drivers;
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
    SQLWCHAR driver[512] = {};
    SQLWCHAR attributes[2048] = {};
    SQLSMALLINT driver_length = 0;
    SQLSMALLINT attributes_length = 0;
    SQLRETURN rc = SQLDriversW(environment, direction, driver, 512, &driver_length, attributes,
                               2048, &attributes_length);
    // An attribute list too long for its buffer still counts as success, so its driver is listed.
    if (!SQL_SUCCEEDED(rc)) return drivers;
    drivers.emplace_back(reinterpret_cast<const char16_t*>(driver));
  }
}

}  // namespace brevantor::odbc
