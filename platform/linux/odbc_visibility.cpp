#include "platform/odbc_visibility.h"

#include <cstdlib>

namespace brevantor {

std::optional<Text> DataSourceVisibilityNotice() {
  const char* odbcini = std::getenv("ODBCINI");
  if (odbcini != nullptr && *odbcini != '\0') return std::nullopt;
  return u"ODBCINI is not set, so only the data sources of ~/.odbc.ini and the system's "
         u"odbc.ini are seen";
}

}  // namespace brevantor
