// What the support tool asks of the ODBC data-access component, and the one
// way it asks: the component's own answers, never its handles.
//
// - TargetFor: what an open of an OLE DB string is mapped to (the data
//   source or the SQL Server driver, the login, the connection text with
//   the password masked), by the very mapping that AbrirLigacao follows;
// - LastRefusal: why the database refused the last AbrirLigacao that
//   answered false (the driver's SQLSTATE and text, the password masked or
//   the text withheld as in every failure); nothing when it succeeded;
// - DatabaseProduct, DescribeTable: the open connection's product name and
//   a table as the ODBC catalog tells it;
// - InstalledDrivers, DataSources: what the driver manager of this process
//   offers, as the component meets it.
//
// The plug-in asks none of it.
#pragma once

#include <optional>
#include <vector>

#include "dal/odbc/odbc_connect.h"
#include "platform/components.h"

namespace brevantor::odbc {

struct CatalogColumn {
  Text name;
  int32_t sql_type = 0;  // the ODBC type: SQL_VARCHAR, SQL_TYPE_DATE, ...
  int64_t size = 0;      // characters of a text, digits of a number
  int32_t decimal_digits = 0;

  bool IsText() const;
  bool IsWholeNumber() const;  // an integer, or an exact number without decimals
  bool HoldsInt32() const;     // a whole number of at least 32 bits
  bool IsDate() const;         // a date or a timestamp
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

class Inspection {
 public:
  virtual ~Inspection() = default;

  // The mapping of the string for this component's driver and data
  // sources; a string that cannot be read is a Failure.
  virtual Target TargetFor(const Text& sLigacao) = 0;
  virtual std::optional<Text> LastRefusal() const = 0;
  // The product name of the database (SQL_DBMS_NAME); empty when not open.
  virtual Text DatabaseProduct() const = 0;
  // The table found by its name as given or in lower case (PostgreSQL
  // folds unquoted names). Not open, or a catalog call that fails: a
  // Failure.
  virtual CatalogTable DescribeTable(const Text& table) const = 0;
  virtual std::vector<Text> InstalledDrivers() = 0;
  virtual std::vector<DataSource> DataSources() = 0;
};

// The inspection of an ODBC component; nullptr for any other component.
Inspection* InspectionOf(DalLigacao& oDal);

}  // namespace brevantor::odbc
