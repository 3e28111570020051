// The data-access component on ODBC: one connection, opened from the OLE DB
// connection string that the plug-in composes.
//
// The "Data Source" of that string is first looked up among the ODBC data
// sources that the driver manager knows (user and system DSNs, matched
// without regard to ASCII case). When it names one, the component connects
// to that DSN; a non-empty "Initial Catalog" is passed as its DATABASE (for
// PostgreSQL a database name, for SQLite the path of the database file),
// an empty one leaves the DSN's own database. Otherwise the "Data Source"
// is a SQL Server host, reached through the ODBC driver that the settings
// name (by default "SQL Server" on Windows, "FreeTDS" on Linux), with the
// catalog as DATABASE. "User Id" and "Password" become UID and PWD; with
// "Integrated Security" (SSPI, true or yes) and no user the SQL Server
// driver is asked for a trusted connection and a DSN gets no UID or PWD.
// No value adds a keyword for the driver: one that the driver could not
// take as one value is refused (dal/odbc/odbc_connect.h).
//
// Waits are bounded on this side of the connection, whatever the database
// does (dal/odbc/odbc_bounded_connection.h): the connection's calls run on a
// thread of its own, an open waits at most the login timeout and 3 s more,
// a statement the query timeout, after which it is cancelled and, when it
// has not stopped 3 s later, the connection is given up. The drivers' own
// bounds stay as well: the login and query timeouts, and for the SQLite
// driver, which heeds neither, a busy timeout that keeps a lock wait within
// both. A statement that runs out of time is a Failure like any other.
//
// AbrirLigacao answers false when the database refuses the connection (a
// wrong password, a server that does not answer, an unknown database); it
// raises a Failure for a connection string that cannot be read or holds a
// value that cannot reach the driver, an ODBC environment that cannot be
// had, a SQL Server driver that the driver manager does not list
// (SQLDrivers), or a driver it cannot find or load (IM002, IM003, IM004).
// Queries read all rows into memory; the cursor and lock arguments of
// ExecutarConsulta are accepted and not used. Every statement runs on a
// statement of its own, freed when it is done, except a query that its
// caller asks to have prepared (dal/comandos/consulta_preparada.h). No failure
// description holds the connection string, and a diagnostic text that
// would repeat the password has it masked, or is withheld with its SQLSTATE
// kept where the password cannot be masked safely
// (platform/withheld_message.h).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/components.h"

namespace brevantor {

struct DefinicoesOdbc {
  // Empty: the platform's default driver.
  Text controlador_sql_server;
  // Seconds that an open may wait (0: the driver's default).
  int32_t segundos_ligacao = 15;
  // Seconds that each statement may wait (0: the driver's default).
  int32_t segundos_comando = 30;
};

std::shared_ptr<DalLigacao> CriarDalLigacaoOdbc();
std::shared_ptr<DalLigacao> CriarDalLigacaoOdbc(DefinicoesOdbc definicoes);

// What the support tool asks of this component, and how it asks:
// dal/odbc/odbc_inspection.h.

}  // namespace brevantor
