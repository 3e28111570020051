// Reading the rows of an executed ODBC statement into memory.
#pragma once

#include <memory>

#include "dal/odbc/odbc_handle.h"
#include "platform/components.h"

namespace brevantor::odbc {

// Reads every row of the statement's first result that has columns (an
// empty recordset when there is none), then passes over the remaining
// results so that an error the database reports late is not lost. Column
// values become: texts Bstr; SMALLINT and TINYINT I2; INTEGER I4; BIGINT
// I8; DECIMAL, NUMERIC and floating point R8; BIT Bool; DATE and TIMESTAMP
// Date (days since 30 December 1899, the time as the fraction); BINARY,
// VARBINARY and LONGVARBINARY an Array of UI1; anything else its text;
// NULL Null.
std::shared_ptr<Recordset> ReadResult(const Handle& statement, const Text& secret);

// Passes over every result of the statement; a result in error is a Failure.
void SkipResults(const Handle& statement, const Text& secret);

// The number of rows that the statement's first result changed (-1 when the
// driver does not tell), then SkipResults.
int64_t RowsChanged(const Handle& statement, const Text& secret);

// The automation date of a calendar date and time of day.
double AutomationDate(int year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                      unsigned second, unsigned nanoseconds);

}  // namespace brevantor::odbc
