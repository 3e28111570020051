// Turning the OLE DB connection string into an ODBC connection.
//
// No value of the OLE DB string may add a keyword to the ODBC one. A value
// that the connection string cannot carry as exactly one value for the
// driver at hand is refused, before any connection is attempted, with a
// Failure that names the setting and never repeats the value. What each
// driver takes was tried on the drivers themselves:
// - the SQLite driver splits at every ";", braces or not, and takes braces
//   literally; "=" and braces without a ";" reach it as they are;
// - the PostgreSQL driver takes a braced value (inner "}" written twice)
//   in PWD only; elsewhere it keeps the braces as part of the value;
// - FreeTDS takes a braced PWD but keeps a doubled "}" doubled, so only a
//   password without "}" can be braced for it;
// - any other driver (the SQL Server driver of Windows among them) gets
//   bare values only.
// A bare value is one without ";" or NUL, not starting with "{" and without
// blanks at its ends (which drivers drop). A NUL can reach no driver.
//
// The SQLite driver is always told not to create a database file that does
// not exist (NoCreat=1), for a data source and a driver alike: no open
// creates a file.
//
// A data source without a catalog, on any driver but SQLite's, is opened
// with SQLConnect, which takes the user and the password apart from any
// connection string, so that they may hold anything but a NUL.
#pragma once

#include <functional>
#include <optional>

#include "dal/odbc/connection_string.h"

namespace brevantor::odbc {

// The drivers whose reading of a connection string is known.
enum class Driver { kSqlite, kPostgresql, kFreeTds, kOther };

// The driver that a driver name (as odbcinst.ini or the registry names it,
// or its library's file name) stands for.
Driver DriverNamed(const Text& name);

// The value as the connection string carries it to this driver under this
// keyword (PWD, UID, DATABASE, SERVER); a Failure naming `setting` when it
// cannot.
Text OdbcValue(const Text& value, Driver driver, const Text& keyword, const Text& setting);

// Error number of a value that cannot reach the driver as one value.
inline constexpr int32_t kValueRefused = kConnectionStringInvalid;

// Whether the string asks for integrated security: no user and an
// "Integrated Security" of SSPI, true or yes.
bool IntegratedSecurity(const ConnectionString& oledb);

// The four settings of an OLE DB string, each under any of its keywords.
struct OledbSettings {
  Text source;    // "Data Source", "Server", "Address", "Addr"
  Text catalog;   // "Initial Catalog", "Database"
  Text user;      // "User Id", "UID", "User"
  Text password;  // "Password", "PWD"
};
OledbSettings SettingsOf(const ConnectionString& oledb);

// An ODBC data source as the driver manager lists it.
struct DataSource {
  Text name;    // empty: none
  Text driver;  // the driver's name
};

// How long an open or a statement may wait, in seconds (0: no bound of
// the component's).
struct Waits {
  int32_t login_seconds = 0;
  int32_t statement_seconds = 0;
  // The SQLite driver waits on a locked file for its own busy timeout, at
  // an open once and at a statement up to twice (it ignores the login and
  // query timeouts): the largest that keeps both within their bounds.
  int32_t SqliteBusyMilliseconds() const;
};

struct OdbcConnection {
  // SQLDriverConnect with `text`, or SQLConnect with dsn, user, password.
  bool use_connect = false;
  Text text;
  Text dsn;
  Text user;
  Text password;               // to be masked in diagnostics
  bool driver_needed = false;  // the SQL Server driver, not a DSN
  // `text` with the password's value written as "********".
  Text masked_text;
};

// The ODBC connection for the OLE DB string. `data_source` gives the
// data source that a "Data Source" names, or one with an empty name when
// it names none; `driver_sql_server` is the ODBC driver of a SQL Server host.
OdbcConnection ToOdbc(const ConnectionString& oledb,
                      const std::function<DataSource(const Text&)>& data_source,
                      const Text& driver_sql_server, const Waits& waits);

// The kind of login an OLE DB string asks for.
enum class Login {
  kSql,         // a user name or a password
  kIntegrated,  // integrated security
  kNone,        // neither: the data source's own
};

// What an open of an OLE DB string is mapped to: the one choice of data
// source or SQL Server driver, and the ODBC connection made from it, or the
// Failure that refuses a value before any connection is attempted.
struct Target {
  OledbSettings settings;  // the string's four settings (password included)
  DataSource data_source;  // the data source "Data Source" names; empty name: a SQL Server host
  Text driver;             // the driver used: the data source's, or the SQL Server driver
  Login login = Login::kNone;
  OdbcConnection connection;       // empty when refused
  std::optional<Failure> refusal;  // a value that cannot reach the driver as one value
};

// The mapping of the OLE DB string that an open follows, as ToOdbc; a
// Failure only for the refusal of a value is kept in `refusal`.
Target TargetOf(const ConnectionString& oledb,
                const std::function<DataSource(const Text&)>& data_source,
                const Text& driver_sql_server, const Waits& waits);

}  // namespace brevantor::odbc
