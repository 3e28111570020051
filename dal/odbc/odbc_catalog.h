// What the ODBC catalog functions tell of a table of an open ODBC
// component: its columns (SQLColumns) and its indexes with their key columns
// in order (SQLStatistics), and the name of the database product. For the
// support tool's check of an installation.
#pragma once

#include <optional>
#include <vector>

#include "dal/odbc/odbc_handle.h"
#include "platform/components.h"

namespace brevantor::odbc {

struct CatalogColumn {
  Text name;
  int32_t sql_type = 0;  // SQL_VARCHAR, SQL_TYPE_DATE, ...
  int64_t size = 0;      // characters of a text, digits of a number
  int32_t decimal_digits = 0;
};

struct CatalogIndex {
  Text name;
  bool unique = false;
  std::vector<Text> columns;  // key columns, in order
};

struct CatalogTable {
  std::vector<CatalogColumn> columns;  // empty: no such table
  std::vector<CatalogIndex> indexes;
};

// The connection of an open ODBC component; SQL_NULL_HDBC for another
// component or one that is not open.
SQLHDBC OpenConnectionOf(const DalLigacao& oDal);

// The product name of the database (SQL_DBMS_NAME).
Text DatabaseProduct(SQLHDBC connection);

// The table as the catalog tells it, found by its name as given or in lower
// case (PostgreSQL folds unquoted names). A catalog call that fails is a
// Failure.
CatalogTable DescribeTable(SQLHDBC connection, const Text& table);

}  // namespace brevantor::odbc
