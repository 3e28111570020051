// The databases of the DB tests: a per-process ODBC configuration (a
// temporary odbc.ini named by ODBCINI) with a SQLite and a PostgreSQL data
// source, and one fresh database with the host schema per test.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/components.h"

namespace brevantor::db_test {

enum class Motor { kSqlite, kPostgresql };
std::string NomeMotor(Motor motor);
// Names the parameter of a test by its database.
inline void PrintTo(Motor motor, std::ostream* os) { *os << NomeMotor(motor); }

inline constexpr char16_t kDsnSqlite[] = u"BrevantorSqlite";
inline constexpr char16_t kDsnPostgresql[] = u"BrevantorPg";
// The same server through a connection pooler in transaction mode, when the
// state file is one of db/pgbouncer-test.sh.
inline constexpr char16_t kDsnPostgresqlPooler[] = u"BrevantorPgPooler";

// The PostgreSQL server that the test run started (db/pg-test-server.sh),
// read from the state file that BREVANTOR_PG_STATE names.
struct ServidorPg {
  std::string dir;
  std::string port;
  Text user;
  Text password;
  Text database;
  Text semi_user;
  Text semi_password;
  std::string pooler_port;  // empty: no pooler
};

// Writes the odbc.ini and sets ODBCINI on first use; the folder goes at exit.
class AmbienteOdbc {
 public:
  static AmbienteOdbc& Instancia();
  const std::filesystem::path& Pasta() const { return pasta_; }
  // Nothing when the run started no server.
  const ServidorPg* Postgresql() const { return pg_.get(); }
  ~AmbienteOdbc();

 private:
  AmbienteOdbc();
  std::filesystem::path pasta_;
  std::unique_ptr<ServidorPg> pg_;
};

// A value as an OLE DB connection string quotes it: in double quotes, its own
// double quotes doubled.
Text EntreAspas(const Text& valor);

// The OLE DB connection string as the plug-in composes it (values placed
// as they are: quote them with EntreAspas).
Text StringLigacao(const Text& servidor, const Text& base, const Text& user, const Text& password);

// A port of 127.0.0.1 that was free a moment ago: nothing listens on it.
int PortaLivre();

// One fresh database with the host tables, and the means to open it.
class BaseDados {
 public:
  explicit BaseDados(Motor motor);
  Motor motor() const { return motor_; }
  const Text& Catalogo() const { return catalogo_; }
  Text Ligacao() const;
  // A new component opened on this database (a Failure when it does not open).
  std::shared_ptr<DalLigacao> Abrir() const;
  // Runs a statement on this database through a connection of its own,
  // opened when needed.
  void Executar(const Text& sql, const std::vector<Variant>& valores = {}) const;
  // Closes that connection, so that the database has no other connection in
  // this process than the test's own.
  void Fechar() const { admin_.reset(); }

 private:
  Motor motor_;
  Text catalogo_;
  mutable std::shared_ptr<DalLigacao> admin_;
};

// The text of a file of db/.
std::string LerFicheiroDb(const std::string& relativo);

}  // namespace brevantor::db_test
