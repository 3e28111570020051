// Looking up the ODBC data sources and drivers that the driver manager knows.
#pragma once

#include <vector>

#include "dal/odbc/odbc_connect.h"
#include "odbc_headers.h"

namespace brevantor::odbc {

// Whether two names are equal with ASCII letters compared without regard to
// case, as the driver manager compares data source and driver names.
bool SameAsciiName(const Text& a, const Text& b);

// Every data source (user and system), with the name of its driver.
std::vector<DataSource> DataSources(SQLHENV environment);

// The data source called `name`, its name as the driver manager spells it
// and the name of its driver; an empty name when there is none.
DataSource DataSourceNamed(SQLHENV environment, const Text& name);

// The names of the drivers installed for this process's bitness.
std::vector<Text> InstalledDrivers(SQLHENV environment);

}  // namespace brevantor::odbc
