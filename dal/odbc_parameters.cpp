#include "dal/odbc_parameters.h"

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
      default:
        throw Failure(error_number::kTypeMismatch, kSource,
                      u"A parameter value of this kind cannot be bound.");
    }
    SQLRETURN rc =
        SQLBindParameter(statement.Get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, c_type,
                         sql_type, column_size, 0, data, buffer_length, &slot.indicator);
    if (!SQL_SUCCEEDED(rc)) throw FailureFrom(statement, secret, u"A parameter cannot be bound.");
  }
}

}  // namespace brevantor::odbc
