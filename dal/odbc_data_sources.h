// Looking up the ODBC data sources that the driver manager knows.
#pragma once

#include "odbc_headers.h"
#include "platform/variant.h"

namespace brevantor::odbc {

// Whether two names are equal with ASCII letters compared without regard to
// case, as the driver manager compares data source and driver names.
bool SameAsciiName(const Text& a, const Text& b);

// The name of the data source called `name`, as the driver manager spells
// it; the empty text when there is none.
Text DataSourceNamed(SQLHENV environment, const Text& name);

}  // namespace brevantor::odbc
