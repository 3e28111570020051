// The ODBC headers of Windows (which need <windows.h> first), and the
// defaults of the data-access component on this platform.
#pragma once

// clang-format off
// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
// clang-format on

namespace brevantor::odbc {

// The ODBC driver through which a SQL Server host is reached.
inline constexpr char16_t kDefaultSqlServerDriver[] = u"SQL Server";

}  // namespace brevantor::odbc
