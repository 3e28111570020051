#include "dal/odbc/odbc_parameters.h"

#include <cmath>

#include "platform/civil_date.h"
#include "platform/error_numbers.h"

namespace brevantor::odbc {
BoundParameters::BoundParameters(const Handle& statement, const std::vector<Variant>& values,
                                 const Text& secret) {
  slots_.resize(values.size());  // never grows again: the bound addresses stay valid
  for (size_t i = 0; i < values.size(); ++i) {
    const Variant& v = values[i];
    Slot& slot = slots_[i];
    SQLSMALLINT c_type = SQL_C_WCHAR;
    SQLSMALLINT sql_type = SQL_WVARCHAR;
    SQLULEN column_size = kTextColumnSize;
    SQLPOINTER data = nullptr;
    SQLLEN buffer_length = 0;
    SQLSMALLINT decimal_digits = 0;
    switch (v.type) {
      case VarType::Bstr:
        // The drivers end a text at its first NUL, so that "C1\0X" would
        // match "C1": such a text is refused rather than cut.
        if (v.text.find(u'\0') != Text::npos) {
          throw Failure(error_number::kTypeMismatch, kSource,
                        u"A text parameter holds a NUL character, which the database cannot take.");
        }
        slot.text = v.text;
        data = Wide(slot.text);
        slot.indicator = static_cast<SQLLEN>(slot.text.size() * sizeof(SQLWCHAR));
        buffer_length = slot.indicator;
        if (slot.text.size() > kTextColumnSize) {
          sql_type = SQL_WLONGVARCHAR;
          column_size = slot.text.size();
        }
        break;
      case VarType::Null:
        data = Wide(slot.text);
        slot.indicator = SQL_NULL_DATA;
        break;
      case VarType::I2:
        slot.small = static_cast<SQLSMALLINT>(v.integer);
        c_type = SQL_C_SSHORT;
        sql_type = SQL_SMALLINT;
        column_size = 5;
        data = &slot.small;
        break;
      case VarType::I4:
        slot.integer = static_cast<SQLINTEGER>(v.integer);
        c_type = SQL_C_SLONG;
        sql_type = SQL_INTEGER;
        column_size = 10;
        data = &slot.integer;
        break;
      case VarType::I8:
        slot.big = static_cast<SQLBIGINT>(v.integer);
        c_type = SQL_C_SBIGINT;
        sql_type = SQL_BIGINT;
        column_size = 19;
        data = &slot.big;
        break;
      case VarType::R8:
        slot.real = v.real;
        c_type = SQL_C_DOUBLE;
        sql_type = SQL_DOUBLE;
        column_size = 15;
        data = &slot.real;
        break;
      case VarType::Bool:
        slot.bit = v.integer != 0 ? 1 : 0;
        c_type = SQL_C_BIT;
        sql_type = SQL_BIT;
        column_size = 1;
        data = &slot.bit;
        break;
      case VarType::Date: {
        // Automation dates before the epoch count the time of day forwards
        // from the whole day before: -1.25 is 29 December 1899, 06:00.
        int64_t whole_days = static_cast<int64_t>(std::trunc(v.real));
        int64_t milliseconds = std::llround(std::fabs(v.real - std::trunc(v.real)) * 86400000.0);
        if (milliseconds == 86400000) {
          whole_days += v.real < 0 ? -1 : 1;
          milliseconds = 0;
        }
        const CivilDate civil = CivilFromDays(whole_days - kAutomationEpochTo1970);
        if (civil.year < 1 || civil.year > 9999) {
          throw Failure(error_number::kOverflow, kSource,
                        u"A date parameter lies outside the years 1 to 9999.");
        }
        if (milliseconds == 0) {
          slot.date = {static_cast<SQLSMALLINT>(civil.year), static_cast<SQLUSMALLINT>(civil.month),
                       static_cast<SQLUSMALLINT>(civil.day)};
          c_type = SQL_C_TYPE_DATE;
          sql_type = SQL_TYPE_DATE;
          column_size = 10;
          data = &slot.date;
        } else {
          slot.timestamp = {static_cast<SQLSMALLINT>(civil.year),
                            static_cast<SQLUSMALLINT>(civil.month),
                            static_cast<SQLUSMALLINT>(civil.day),
                            static_cast<SQLUSMALLINT>(milliseconds / 3600000),
                            static_cast<SQLUSMALLINT>(milliseconds / 60000 % 60),
                            static_cast<SQLUSMALLINT>(milliseconds / 1000 % 60),
                            static_cast<SQLUINTEGER>(milliseconds % 1000 * 1000000)};
          c_type = SQL_C_TYPE_TIMESTAMP;
          sql_type = SQL_TYPE_TIMESTAMP;
          column_size = 23;
          decimal_digits = 3;
          data = &slot.timestamp;
        }
        break;
      }
      default:
        throw Failure(error_number::kTypeMismatch, kSource,
                      u"A parameter value of this kind cannot be bound.");
    }
    SQLRETURN rc = SQLBindParameter(statement.Get(), static_cast<SQLUSMALLINT>(i + 1),
                                    SQL_PARAM_INPUT, c_type, sql_type, column_size, decimal_digits,
                                    data, buffer_length, &slot.indicator);
    if (!SQL_SUCCEEDED(rc)) throw FailureFrom(statement, secret, u"A parameter cannot be bound.");
  }
}

}  // namespace brevantor::odbc
