/*
 * Reads a table's columns and indexes through the ODBC catalog functions and sorts column types
 * into text, whole number and date. DescribeTable asks Columns first and goes on to Indexes only
 * when columns were found. Both open a statement of their own and let ReadResult turn the answer
 * into a Recordset. The calls run directly on the caller's thread, on a connection that must stay
 * open meanwhile.
 */
#include "dal/odbc/odbc_catalog.h"

#include <algorithm>
#include <map>

#include "dal/odbc/odbc_result.h"
#include "platform/ascii_case.h"
#include "platform/coercion.h"

namespace brevantor::odbc {
namespace {

Handle Statement(SQLHDBC connection) {
  Handle statement = Handle::Allocate(SQL_HANDLE_STMT, connection);
  if (!statement) throw Failure(kOdbcFailure, kSource, u"No ODBC statement handle.");
  return statement;
}

void Check(const Handle& statement, SQLRETURN rc) {
  if (!SQL_SUCCEEDED(rc)) throw FailureFrom(statement, {}, u"The catalog cannot be read.");
}

std::vector<CatalogColumn> Columns(SQLHDBC connection, Text table) {
  Handle statement = Statement(connection);
  Check(statement, SQLColumnsW(statement.Get(), nullptr, 0, nullptr, 0, Wide(table),
                               static_cast<SQLSMALLINT>(table.size()), nullptr, 0));
  auto rows = ReadResult(statement, {});
  std::vector<CatalogColumn> columns;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    CatalogColumn c;
    c.name = CoerceToText(rows->Fields(u"COLUMN_NAME"));
    c.sql_type = CoerceToInt32(rows->Fields(u"DATA_TYPE"));
    const Variant size = rows->Fields(u"COLUMN_SIZE");
    // COLUMN_SIZE and DECIMAL_DIGITS are NULL for types they do not apply to; both become 0.
    c.size = size.type == VarType::Null ? 0 : CoerceToInt32(size);
    const Variant digits = rows->Fields(u"DECIMAL_DIGITS");
    c.decimal_digits = digits.type == VarType::Null ? 0 : CoerceToInt32(digits);
    columns.push_back(std::move(c));
  }
  return columns;
}

// SQLStatistics answers one row per index column, so the rows are gathered by index name first.
// The result comes out in name order, as the map keeps it.
std::vector<CatalogIndex> Indexes(SQLHDBC connection, Text table) {
  Handle statement = Statement(connection);
  Check(statement,
        SQLStatisticsW(statement.Get(), nullptr, 0, nullptr, 0, Wide(table),
                       static_cast<SQLSMALLINT>(table.size()), SQL_INDEX_ALL, SQL_QUICK));
  auto rows = ReadResult(statement, {});
  // Index name -> (ordinal, column); the table's own statistics row has no
  // index name.
  std::map<Text, std::vector<std::pair<int32_t, Text>>> keys;
  std::map<Text, bool> unique;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    const Variant name = rows->Fields(u"INDEX_NAME");
    const Variant column = rows->Fields(u"COLUMN_NAME");
    if (name.type == VarType::Null || column.type == VarType::Null) continue;
    const Text index = CoerceToText(name);
    keys[index].emplace_back(CoerceToInt32(rows->Fields(u"ORDINAL_POSITION")),
                             CoerceToText(column));
    const Variant non_unique = rows->Fields(u"NON_UNIQUE");
    // Only an explicit 0 marks the index as unique; NULL counts as not unique.
    unique[index] = non_unique.type != VarType::Null && CoerceToInt32(non_unique) == 0;
  }
  std::vector<CatalogIndex> indexes;
  for (auto& [name, columns] : keys) {
    // Pairs sort by ordinal first, so (2, SERIE), (1, TPDOC) becomes TPDOC, SERIE, the key order
    // of the index.
    std::sort(columns.begin(), columns.end());
    CatalogIndex index{name, unique[name], {}};
    for (auto& [ordinal, column] : columns) index.columns.push_back(column);
    indexes.push_back(std::move(index));
  }
  return indexes;
}

}  // namespace

bool CatalogColumn::IsText() const {
  return sql_type == SQL_CHAR || sql_type == SQL_VARCHAR || sql_type == SQL_LONGVARCHAR ||
         sql_type == SQL_WCHAR || sql_type == SQL_WVARCHAR || sql_type == SQL_WLONGVARCHAR;
}

bool CatalogColumn::IsWholeNumber() const {
  // NUMERIC(10,0) is a whole number, NUMERIC(10,2) is not.
  const bool exact = (sql_type == SQL_NUMERIC || sql_type == SQL_DECIMAL) && decimal_digits == 0;
  return sql_type == SQL_SMALLINT || sql_type == SQL_INTEGER || sql_type == SQL_BIGINT || exact;
}

bool CatalogColumn::HoldsInt32() const {
  if (!IsWholeNumber() || sql_type == SQL_SMALLINT) return false;
  // The largest int32, 2147483647, has ten digits: DECIMAL(10,0) can hold it, DECIMAL(9,0) ends at
  // 999999999.
  return (sql_type != SQL_NUMERIC && sql_type != SQL_DECIMAL) || size >= 10;
}

bool CatalogColumn::IsDate() const {
  // Accepts the ODBC 3 type codes and the older ODBC 2 ones.
  return sql_type == SQL_TYPE_DATE || sql_type == SQL_TYPE_TIMESTAMP || sql_type == SQL_DATE ||
         sql_type == SQL_TIMESTAMP;
}

Text DatabaseProduct(SQLHDBC connection) {
  SQLWCHAR name[256] = {};
  SQLSMALLINT length = 0;
  if (!SQL_SUCCEEDED(SQLGetInfoW(connection, SQL_DBMS_NAME, name, sizeof name, &length))) {
    return Text();
  }
  // The length comes back in bytes, so "SQLite" reports 12 and gives 6 characters. It tells the
  // full length even when the name was cut, hence the cap at 255, the buffer without its
  // terminator.
  return Text(reinterpret_cast<const char16_t*>(name),
              std::min<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(length, 0)) / 2, 255));
}

CatalogTable DescribeTable(SQLHDBC connection, const Text& table) {
  // The second try serves databases such as PostgreSQL, which store unquoted names in lower case:
  // DOCGCCAB is found as docgccab. When neither name has columns the result is an empty table, not
  // a Failure.
  for (const Text& name : {table, AsciiLower(table)}) {
    CatalogTable described;
    described.columns = Columns(connection, name);
    if (described.columns.empty()) continue;
    described.indexes = Indexes(connection, name);
    return described;
  }
  return {};
}

}  // namespace brevantor::odbc
