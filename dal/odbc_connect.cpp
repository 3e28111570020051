#include "dal/odbc_connect.h"

namespace brevantor::odbc {
namespace {

void Append(Text& out, const char16_t* keyword, const Text& value) {
  out += keyword;
  out += u'=';
  out += OdbcValue(value);
  out += u';';
}

}  // namespace

bool IntegratedSecurity(const ConnectionString& oledb) {
  if (!oledb.ValueOr({u"user id", u"uid", u"user"}).empty()) return false;
  Text lower;
  for (char16_t c : oledb.ValueOr({u"integrated security", u"trusted_connection"})) {
    lower += (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
  }
  return lower == u"sspi" || lower == u"true" || lower == u"yes";
}

Text OdbcValue(const Text& value) {
  const bool plain = value.find_first_of(u";={}") == Text::npos &&
                     (value.empty() || (value.front() != u' ' && value.back() != u' ' &&
                                        value.front() != u'\t' && value.back() != u'\t'));
  if (plain) return value;
  Text out = u"{";
  for (char16_t c : value) {
    out += c;
    if (c == u'}') out += u'}';
  }
  out += u'}';
  return out;
}

OdbcConnectionString ToOdbc(const ConnectionString& oledb,
                            const std::function<Text(const Text&)>& data_source,
                            const Text& driver_sql_server) {
  const Text source = oledb.ValueOr({u"data source", u"server", u"address", u"addr"});
  const Text catalog = oledb.ValueOr({u"initial catalog", u"database"});
  const Text user = oledb.ValueOr({u"user id", u"uid", u"user"});
  const Text password = oledb.ValueOr({u"password", u"pwd"});
  const bool integrated = IntegratedSecurity(oledb);

  OdbcConnectionString result;
  const Text dsn = data_source(source);
  if (!dsn.empty()) {
    // A name the driver manager listed holds none of the characters that
    // would need braces, which the driver manager would not take off.
    result.text += u"DSN=" + dsn + u";";
    if (!catalog.empty()) Append(result.text, u"DATABASE", catalog);
  } else {
    result.driver_needed = true;
    Append(result.text, u"DRIVER", driver_sql_server);
    Append(result.text, u"SERVER", source);
    Append(result.text, u"DATABASE", catalog);
    if (integrated) result.text += u"Trusted_Connection=yes;";
  }
  if (!integrated && (!user.empty() || !password.empty())) {
    Append(result.text, u"UID", user);
    Append(result.text, u"PWD", password);
    result.password = password;
  }
  return result;
}

}  // namespace brevantor::odbc
