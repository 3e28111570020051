// What the ODBC catalog functions tell of a table of a connection: its
// columns (SQLColumns) and its indexes with their key columns in order
// (SQLStatistics), and the name of the database product; the component's
// answers to the support tool (dal/odbc/odbc_inspection.h).
#pragma once

#include "dal/odbc/odbc_handle.h"
#include "dal/odbc/odbc_inspection.h"

namespace brevantor::odbc {

// The connection of an open ODBC component, for the benchmarks that time a
// statement on the driver directly; SQL_NULL_HDBC for another component or
// one that is not open. The support tool asks through Inspection instead.
SQLHDBC OpenConnectionOf(const DalLigacao& oDal);

// The product name of the database (SQL_DBMS_NAME).
Text DatabaseProduct(SQLHDBC connection);

// The table as the catalog tells it, found by its name as given or in lower
// case (PostgreSQL folds unquoted names). A catalog call that fails is a
// Failure.
CatalogTable DescribeTable(SQLHDBC connection, const Text& table);

}  // namespace brevantor::odbc
