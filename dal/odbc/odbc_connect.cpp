/*
 * Maps a parsed OLE DB string to the arguments of SQLConnect or to a text for SQLDriverConnect,
 * without opening anything. TargetOf finds the data source and hands it to ToOdbc, which derives
 * the driver from its name and writes the values through Append; OdbcValue passes each one bare,
 * in braces or not at all. A refusal leaves ToOdbc as a Failure, which TargetOf turns into part of
 * its result.
 */
#include "dal/odbc/odbc_connect.h"

#include <algorithm>

#include "dal/odbc/odbc_handle.h"
#include "platform/ascii_case.h"

namespace brevantor::odbc {
namespace {

// The settings of the company file from which the installation's
// connection-settings component fills each value of the OLE DB string.
inline constexpr char16_t kServidor[] = u"[Ligação] Servidor (Data Source)";
inline constexpr char16_t kEmpresa[] = u"[Ligação] Empresa (Initial Catalog)";
inline constexpr char16_t kUser[] = u"[Ligação] User (User Id)";
inline constexpr char16_t kPassword[] = u"[Ligação] Password (Password)";

// The SQLite driver creates a database file that does not exist, unless
// told not to; a missing file is then a refused open (SQLSTATE HY000, "connect failed"), as a
// missing database on a server is. The connection string's value wins over
// a data source's own NoCreat.
inline constexpr char16_t kSqliteNoCreate[] = u"NoCreat=1;";

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool Bare(const Text& value) {
  // Returned first because front() and back() below need at least one character.
  if (value.empty()) return true;
  // The explicit length 2 makes the NUL one of the characters searched for; without it the literal
  // would end there and only ";" would be found.
  return value.find_first_of(Text(u";\0", 2)) == Text::npos && value.front() != u'{' &&
         !IsBlank(value.front()) && !IsBlank(value.back());
}

bool TakesBraces(const Text& value, Driver driver, const Text& keyword) {
  if (keyword != u"PWD" || value.find(u'\0') != Text::npos) return false;
  return driver == Driver::kPostgresql ||
         (driver == Driver::kFreeTds && value.find(u'}') == Text::npos);
}

// Doubles each inner "}" so that it does not end the value: a;b}c becomes {a;b}}c}. For FreeTDS,
// TakesBraces has already ruled out a password with "}".
Text Braced(const Text& value) {
  Text out = u"{";
  for (char16_t c : value) {
    out += c;
    if (c == u'}') out += u'}';
  }
  return out + u"}";
}

[[noreturn]] void Refuse(const Text& setting) {
  throw Failure(kValueRefused, kSource,
                u"The setting " + setting +
                    u" cannot reach the database's ODBC driver as one value: it holds a \";\" or "
                    u"a NUL, begins with \"{\" or has blanks at an end. No connection was "
                    u"attempted.");
}

// A refused value throws after the keyword and "=" are already in `out`, so the text must be
// dropped then, as ToOdbc does with its local result.
void Append(Text& out, const char16_t* keyword, const Text& value, Driver driver,
            const char16_t* setting) {
  out += keyword;
  out += u'=';
  out += OdbcValue(value, driver, keyword, setting);
  out += u';';
}

}  // namespace

// Looks for parts of the name, first match wins: "PostgreSQL Unicode" and "psqlodbcw.so" both give
// kPostgresql. An empty name gives kOther, which gets bare values only.
Driver DriverNamed(const Text& name) {
  const Text lower = AsciiLower(name);
  if (lower.find(u"sqlite") != Text::npos) return Driver::kSqlite;
  if (lower.find(u"postgres") != Text::npos || lower.find(u"psqlodbc") != Text::npos) {
    return Driver::kPostgresql;
  }
  if (lower.find(u"freetds") != Text::npos || lower.find(u"tdsodbc") != Text::npos) {
    return Driver::kFreeTds;
  }
  return Driver::kOther;
}

Text OdbcValue(const Text& value, Driver driver, const Text& keyword, const Text& setting) {
  if (Bare(value)) return value;
  if (TakesBraces(value, driver, keyword)) return Braced(value);
  Refuse(setting);
}

OledbSettings SettingsOf(const ConnectionString& oledb) {
  return {oledb.ValueOr({u"data source", u"server", u"address", u"addr"}),
          oledb.ValueOr({u"initial catalog", u"database"}),
          oledb.ValueOr({u"user id", u"uid", u"user"}), oledb.ValueOr({u"password", u"pwd"})};
}

bool IntegratedSecurity(const ConnectionString& oledb) {
  // A user name outweighs the integrated setting, but a password alone does not.
  if (!SettingsOf(oledb).user.empty()) return false;
  const Text value = AsciiLower(oledb.ValueOr({u"integrated security", u"trusted_connection"}));
  return value == u"sspi" || value == u"true" || value == u"yes";
}

// With 15 s for login and 30 s for a statement, both sides give 15000 ms, as a statement may wait
// twice. A bound of zero or less drops out; with neither set the result is 0 and ToOdbc writes no
// Timeout.
int32_t Waits::SqliteBusyMilliseconds() const {
  if (login_seconds <= 0) return std::max(statement_seconds, 0) * 500;
  if (statement_seconds <= 0) return login_seconds * 1000;
  return std::min(login_seconds * 1000, statement_seconds * 500);
}

OdbcConnection ToOdbc(const ConnectionString& oledb,
                      const std::function<DataSource(const Text&)>& data_source,
                      const Text& driver_sql_server, const Waits& waits) {
  const auto [source, catalog, user, password] = SettingsOf(oledb);
  const bool integrated = IntegratedSecurity(oledb);
  // Under integrated security a password given without a user is not sent.
  const bool login = !integrated && (!user.empty() || !password.empty());

  OdbcConnection result;
  if (login) result.password = password;
  const DataSource dsn = data_source(source);
  Driver driver = DriverNamed(dsn.name.empty() ? driver_sql_server : dsn.driver);
  // SQLite is kept off this path because its Timeout and NoCreat settings can travel only in a
  // connection string, which SQLConnect does not take.
  if (!dsn.name.empty() && catalog.empty() && driver != Driver::kSqlite) {
    if (user.find(u'\0') != Text::npos) Refuse(kUser);
    if (password.find(u'\0') != Text::npos) Refuse(kPassword);
    result.use_connect = true;
    result.dsn = dsn.name;
    if (login) {
      result.user = user;
      result.password = password;
    }
    return result;
  }
  if (!dsn.name.empty()) {
    // A name the driver manager listed holds none of the characters that
    // would need braces, which the driver manager would not take off.
    result.text += u"DSN=" + dsn.name + u";";
    if (!catalog.empty()) Append(result.text, u"DATABASE", catalog, driver, kEmpresa);
    if (driver == Driver::kSqlite && waits.SqliteBusyMilliseconds() > 0) {
      result.text += u"Timeout=" + FromUtf8(std::to_string(waits.SqliteBusyMilliseconds())) + u";";
    }
    if (driver == Driver::kSqlite) result.text += kSqliteNoCreate;
  } else {
    result.driver_needed = true;
    // The driver's name is the installation's, never a setting.
    result.text += u"DRIVER=" +
                   (Bare(driver_sql_server) ? driver_sql_server : Braced(driver_sql_server)) + u";";
    Append(result.text, u"SERVER", source, driver, kServidor);
    // An empty catalog is still written here, as "DATABASE=;", while the data source branch leaves
    // the keyword out.
    Append(result.text, u"DATABASE", catalog, driver, kEmpresa);
    if (integrated) result.text += u"Trusted_Connection=yes;";
    if (driver == Driver::kSqlite) result.text += kSqliteNoCreate;
  }
  if (login) {
    Append(result.text, u"UID", user, driver, kUser);
    // Copied before PWD is appended, so that no form of the password, braced or bare, gets into
    // the masked text. The fixed run of stars does not tell its length.
    result.masked_text = result.text;
    Append(result.text, u"PWD", password, driver, kPassword);
    result.masked_text += password.empty() ? u"PWD=;" : u"PWD=********;";
  } else {
    result.masked_text = result.text;
  }
  return result;
}

Target TargetOf(const ConnectionString& oledb,
                const std::function<DataSource(const Text&)>& data_source,
                const Text& driver_sql_server, const Waits& waits) {
  Target target;
  target.settings = SettingsOf(oledb);
  if (IntegratedSecurity(oledb)) {
    target.login = Login::kIntegrated;
  } else if (!target.settings.user.empty() || !target.settings.password.empty()) {
    target.login = Login::kSql;
  }
  // The data source is looked up once, for the choice and for the connection.
  target.data_source = data_source(target.settings.source);
  target.driver = target.data_source.name.empty() ? driver_sql_server : target.data_source.driver;
  try {
    target.connection = ToOdbc(
        oledb, [&](const Text&) { return target.data_source; }, driver_sql_server, waits);
  } catch (const Failure& refusal) {
    // Only a refused value is kept; other failures go on to the caller. The connection then stays
    // empty, as ToOdbc threw before the assignment, while settings, login and driver are already
    // filled.
    if (refusal.Number() != kValueRefused) throw;
    target.refusal = refusal;
  }
  return target;
}

}  // namespace brevantor::odbc
