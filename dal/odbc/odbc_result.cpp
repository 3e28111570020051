#include "dal/odbc/odbc_result.h"

#include <vector>

#include "dal/odbc/odbc_recordset.h"
#include "platform/civil_date.h"

namespace brevantor::odbc {
namespace {

enum class Kind { kText, kI2, kI4, kI8, kReal, kBit, kDate, kBinary };

Kind KindOf(SQLSMALLINT sql_type) {
  switch (sql_type) {
    case SQL_SMALLINT:
    case SQL_TINYINT:
      return Kind::kI2;
    case SQL_INTEGER:
      return Kind::kI4;
    case SQL_BIGINT:
      return Kind::kI8;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return Kind::kReal;
    case SQL_BIT:
      return Kind::kBit;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
      return Kind::kDate;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return Kind::kBinary;
    default:
      return Kind::kText;
  }
}

struct Reader {
  const Handle& statement;
  const Text& secret;

  void Check(SQLRETURN rc) const {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
      throw FailureFrom(statement, secret, u"A column value cannot be read.");
    }
  }

  template <typename T>
  Variant Fixed(SQLUSMALLINT column, SQLSMALLINT c_type, Variant (*make)(T)) const {
    T value{};
    SQLLEN indicator = 0;
    Check(SQLGetData(statement.Get(), column, c_type, &value, sizeof value, &indicator));
    if (indicator == SQL_NULL_DATA) return Variant::Null();
    return make(value);
  }

  Variant WideText(SQLUSMALLINT column) const {
    Text out;
    std::vector<SQLWCHAR> buffer(2048);
    const SQLLEN bytes = static_cast<SQLLEN>(buffer.size() * sizeof(SQLWCHAR));
    while (true) {
      SQLLEN indicator = 0;
      SQLRETURN rc =
          SQLGetData(statement.Get(), column, SQL_C_WCHAR, buffer.data(), bytes, &indicator);
      if (rc == SQL_NO_DATA) break;
      Check(rc);
      if (indicator == SQL_NULL_DATA) return Variant::Null();
      const bool more = indicator == SQL_NO_TOTAL || indicator >= bytes;
      size_t units = more ? buffer.size() - 1 : static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
      out.append(reinterpret_cast<const char16_t*>(buffer.data()), units);
      if (rc == SQL_SUCCESS || !more) break;
    }
    return Variant::String(std::move(out));
  }

  // The bytes as an array of UI1, as the automation layer gives a byte
  // array: never a text, which would be another value.
  Variant Bytes(SQLUSMALLINT column) const {
    std::vector<Variant> out;
    std::vector<unsigned char> buffer(4096);
    const SQLLEN size = static_cast<SQLLEN>(buffer.size());
    while (true) {
      SQLLEN indicator = 0;
      SQLRETURN rc =
          SQLGetData(statement.Get(), column, SQL_C_BINARY, buffer.data(), size, &indicator);
      if (rc == SQL_NO_DATA) break;
      Check(rc);
      if (indicator == SQL_NULL_DATA) return Variant::Null();
      const bool more = indicator == SQL_NO_TOTAL || indicator > size;
      const size_t count = more ? buffer.size() : static_cast<size_t>(indicator);
      for (size_t i = 0; i < count; ++i) out.push_back(Variant::UI1(buffer[i]));
      if (rc == SQL_SUCCESS || !more) break;
    }
    return Variant::Array(std::move(out));
  }

  Variant Date(SQLUSMALLINT column) const {
    SQL_TIMESTAMP_STRUCT t{};
    SQLLEN indicator = 0;
    Check(SQLGetData(statement.Get(), column, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &indicator));
    if (indicator == SQL_NULL_DATA) return Variant::Null();
    return Variant::Date(
        AutomationDate(t.year, t.month, t.day, t.hour, t.minute, t.second, t.fraction));
  }

  Variant Value(SQLUSMALLINT column, Kind kind) const {
    switch (kind) {
      case Kind::kI2:
        return Fixed<int16_t>(column, SQL_C_SSHORT, &Variant::I2);
      case Kind::kI4:
        return Fixed<int32_t>(column, SQL_C_SLONG, &Variant::I4);
      case Kind::kI8:
        return Fixed<int64_t>(column, SQL_C_SBIGINT, &Variant::I8);
      case Kind::kReal:
        return Fixed<double>(column, SQL_C_DOUBLE, &Variant::R8);
      case Kind::kBit: {
        unsigned char bit = 0;
        SQLLEN indicator = 0;
        Check(SQLGetData(statement.Get(), column, SQL_C_BIT, &bit, sizeof bit, &indicator));
        if (indicator == SQL_NULL_DATA) return Variant::Null();
        return Variant::Bool(bit != 0);
      }
      case Kind::kDate:
        return Date(column);
      case Kind::kBinary:
        return Bytes(column);
      case Kind::kText:
        break;
    }
    return WideText(column);
  }
};

}  // namespace

double AutomationDate(int year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                      unsigned second, unsigned nanoseconds) {
  const double days = static_cast<double>(DaysFromCivil(year, month, day) + kAutomationEpochTo1970);
  const double seconds = hour * 3600.0 + minute * 60.0 + second + nanoseconds / 1e9;
  return days + seconds / 86400.0;
}

std::shared_ptr<Recordset> ReadResult(const Handle& statement, const Text& secret) {
  Reader reader{statement, secret};
  SQLSMALLINT count = 0;
  reader.Check(SQLNumResultCols(statement.Get(), &count));
  while (count == 0) {
    SQLRETURN rc = SQLMoreResults(statement.Get());
    if (rc == SQL_NO_DATA)
      return std::make_shared<MemoryRecordset>(std::vector<Text>{},
                                               std::vector<std::vector<Variant>>{});
    reader.Check(rc);
    reader.Check(SQLNumResultCols(statement.Get(), &count));
  }

  std::vector<Text> names;
  std::vector<Kind> kinds;
  for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(count); ++c) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT name_length = 0;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    reader.Check(SQLDescribeColW(statement.Get(), c, name, 256, &name_length, &type, &size, &digits,
                                 &nullable));
    names.emplace_back(reinterpret_cast<const char16_t*>(name),
                       static_cast<size_t>(std::min<SQLSMALLINT>(name_length, 255)));
    kinds.push_back(KindOf(type));
  }

  std::vector<std::vector<Variant>> rows;
  while (true) {
    SQLRETURN rc = SQLFetch(statement.Get());
    if (rc == SQL_NO_DATA) break;
    reader.Check(rc);
    std::vector<Variant> row;
    row.reserve(kinds.size());
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(count); ++c) {
      row.push_back(reader.Value(c, kinds[c - 1]));
    }
    rows.push_back(std::move(row));
  }
  SkipResults(statement, secret);
  return std::make_shared<MemoryRecordset>(std::move(names), std::move(rows));
}

void SkipResults(const Handle& statement, const Text& secret) {
  while (true) {
    SQLRETURN rc = SQLMoreResults(statement.Get());
    if (rc == SQL_NO_DATA) return;
    if (!SQL_SUCCEEDED(rc)) throw FailureFrom(statement, secret, u"The statement failed.");
  }
}

int64_t RowsChanged(const Handle& statement, const Text& secret) {
  SQLLEN rows = -1;
  if (!SQL_SUCCEEDED(SQLRowCount(statement.Get(), &rows))) rows = -1;
  SkipResults(statement, secret);
  return rows < 0 ? -1 : static_cast<int64_t>(rows);
}

}  // namespace brevantor::odbc
