// Why the ODBC data sources that this process sees may not be those that
// the host process sees.
#pragma once

#include <optional>

#include "platform/variant.h"

namespace brevantor {

// On Linux, when ODBCINI is not set: then only the user's ~/.odbc.ini and
// the system's odbc.ini are read, and a host started with ODBCINI sees
// others. Nothing on Windows, where the programs of one bitness see the
// same data sources.
std::optional<Text> DataSourceVisibilityNotice();

}  // namespace brevantor
