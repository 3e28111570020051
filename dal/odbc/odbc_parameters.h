// Binding parameter values to an ODBC statement. The values are copied into
// buffers that this object owns, so it must outlive the execution.
#pragma once

#include <vector>

#include "dal/odbc/odbc_handle.h"

namespace brevantor::odbc {

// A text longer than this many characters is bound as a long text.
inline constexpr SQLULEN kTextColumnSize = 4000;

class BoundParameters {
 public:
  // Binds the values in order: Bstr as wide text (SQL_WVARCHAR, declared
  // with kTextColumnSize characters so that the database sees one
  // parameter type for every length, or SQL_WLONGVARCHAR beyond it), I2 as
  // SQL_SMALLINT, I4 as SQL_INTEGER, I8 as SQL_BIGINT, R8 as SQL_DOUBLE,
  // Bool as SQL_BIT, Date as SQL_TYPE_DATE (a whole day) or
  // SQL_TYPE_TIMESTAMP (with a time of day, to the millisecond), Null as a
  // NULL text. Any other kind is a Failure.
  BoundParameters(const Handle& statement, const std::vector<Variant>& values, const Text& secret);

 private:
  struct Slot {
    Text text;
    SQLSMALLINT small = 0;
    SQLINTEGER integer = 0;
    SQLBIGINT big = 0;
    double real = 0;
    unsigned char bit = 0;
    SQL_DATE_STRUCT date{};
    SQL_TIMESTAMP_STRUCT timestamp{};
    SQLLEN indicator = 0;
  };
  std::vector<Slot> slots_;
};

}  // namespace brevantor::odbc
