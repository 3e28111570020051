// The ODBC headers of unixODBC, whose SQLWCHAR is a 16-bit unit, and the
// defaults of the data-access component on this platform.
#pragma once

// clang-format off
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
// clang-format on

namespace brevantor::odbc {

// The ODBC driver through which a SQL Server host is reached.
inline constexpr char16_t kDefaultSqlServerDriver[] = u"FreeTDS";

}  // namespace brevantor::odbc
