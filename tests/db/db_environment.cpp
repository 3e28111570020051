/*
 * Prepares the databases the tests run on: one temporary folder with an odbc.ini for the process,
 * and a new database for each BaseDados. The first call of AmbienteOdbc::Instancia reads the
 * PostgreSQL state file, writes the data sources and points ODBCINI at them, so it has to come
 * before a connection is opened. BaseDados does this itself, then creates its file or server
 * database and runs the engine's schema.sql over an admin connection. That connection goes through
 * the same data-access component that the tests examine.
 */
#include "db_environment.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dal/odbc/odbc_dal_ligacao.h"

namespace brevantor::db_test {
namespace {

// Reads NAME='value' lines of the state file, undoing the shell quoting of
// the form 'a'"'"'b'.
std::string Unquote(const std::string& raw) {
  std::string out;
  size_t i = 0;
  while (i < raw.size()) {
    // Quoted pieces are joined without a gap: 'a'"'"'b' is read as a, then the single quote, then
    // b, and gives a'b.
    char q = raw[i];
    if (q == '\'' || q == '"') {
      size_t end = raw.find(q, i + 1);
      // A quote that is not closed runs to the end of the text.
      if (end == std::string::npos) end = raw.size();
      out += raw.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      out += raw[i++];
    }
  }
  return out;
}

// Null means that no server was configured, which leaves the SQLite tests usable. A state file
// that is named but cannot be opened is an error and throws.
std::unique_ptr<ServidorPg> LerServidorPg() {
  const char* state = std::getenv("BREVANTOR_PG_STATE");
  if (state == nullptr) return nullptr;
  std::ifstream in(state);
  if (!in) throw std::runtime_error(std::string("no PostgreSQL state file ") + state);
  auto pg = std::make_unique<ServidorPg>();
  std::string line;
  while (std::getline(in, line)) {
    // Only the first "=" splits the line, so a value may contain more of them, as the password
    // with separators does.
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    std::string value = Unquote(line.substr(eq + 1));
    if (key == "PG_DIR") pg->dir = value;
    if (key == "PG_PORT") pg->port = value;
    if (key == "PG_USER") pg->user = FromUtf8(value);
    if (key == "PG_PASSWORD") pg->password = FromUtf8(value);
    if (key == "PG_DATABASE") pg->database = FromUtf8(value);
    if (key == "PG_SEMI_USER") pg->semi_user = FromUtf8(value);
    if (key == "PG_SEMI_PASSWORD") pg->semi_password = FromUtf8(value);
    if (key == "POOLER_PORT") pg->pooler_port = value;
  }
  return pg;
}

// Splits a script where a line ends in ";". A ";" inside a line does not split, and lines that
// begin with "--" are dropped. The scripts must keep to this: a statement whose last line lacks
// the ";" at its very end is joined to the next one, or lost at the end of the file.
std::vector<std::string> Instrucoes(const std::string& script) {
  std::vector<std::string> out;
  std::string current;
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("--", 0) == 0) continue;
    current += line + "\n";
    if (!line.empty() && line.back() == ';') {
      current.erase(current.find_last_of(';'));
      out.push_back(current);
      current.clear();
    }
  }
  return out;
}

}  // namespace

std::string NomeMotor(Motor motor) { return motor == Motor::kSqlite ? "Sqlite" : "Postgresql"; }

// Built on the first call and destroyed when the process ends, which removes the folder.
AmbienteOdbc& AmbienteOdbc::Instancia() {
  static AmbienteOdbc ambiente;
  return ambiente;
}

AmbienteOdbc::AmbienteOdbc() {
  std::string modelo = (std::filesystem::temp_directory_path() / "brevantor-db.XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so modelo holds the real folder name only after this
  // call.
  if (mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  pasta_ = modelo;
  pg_ = LerServidorPg();
  std::ofstream ini(pasta_ / "odbc.ini");
  ini << "[" << ToUtf8(kDsnSqlite) << "]\n"
      << "Driver=SQLite3\n"
      << "Database=" << (pasta_ / "dsn.db").string() << "\n\n";
  if (pg_) {
    ini << "[" << ToUtf8(kDsnPostgresql) << "]\n"
        << "Driver=PostgreSQL Unicode\n"
        << "Servername=" << pg_->dir << "\n"
        << "Port=" << pg_->port << "\n"
        << "Database=" << ToUtf8(pg_->database) << "\n\n";
    if (!pg_->pooler_port.empty()) {
      ini << "[" << ToUtf8(kDsnPostgresqlPooler) << "]\n"
          << "Driver=PostgreSQL Unicode\n"
          << "Servername=127.0.0.1\n"
          << "Port=" << pg_->pooler_port << "\n"
          << "Database=" << ToUtf8(pg_->database) << "\n\n";
    }
  }
  // Closed here so that the whole file is on disk before a driver reads it.
  ini.close();
  // The driver never creates a database file: an empty file is an empty
  // database.
  std::ofstream(pasta_ / "dsn.db").close();
  setenv("ODBCINI", (pasta_ / "odbc.ini").c_str(), 1);
}

AmbienteOdbc::~AmbienteOdbc() {
  std::error_code ignored;
  // The overload with an error code does not report a failed removal by throwing, which in a
  // destructor would end the process.
  std::filesystem::remove_all(pasta_, ignored);
}

// Doubles each quote inside the value and puts quotes around it: a"b becomes "a""b".
Text EntreAspas(const Text& valor) {
  Text citado = u"\"";
  for (char16_t c : valor) {
    citado += c;
    if (c == u'"') citado += c;
  }
  return citado + u"\"";
}

// The values go in as they are, so a caller must first pass one that contains ";" or quotes
// through EntreAspas. Integrated security is chosen only when both user and password are empty.
Text StringLigacao(const Text& servidor, const Text& base, const Text& user, const Text& password) {
  Text s = u"Provider=MSDataShape;Data Provider=SQLOLEDB;Data Source=" + servidor +
           u";Initial Catalog=" + base;
  if (!user.empty() || !password.empty()) {
    s += u";User Id=" + user + u";Password=" + password + u"; ";
  } else {
    s += u";Integrated Security=SSPI;";
  }
  return s;
}

std::string LerFicheiroDb(const std::string& relativo) {
  std::ifstream in(std::string(BREVANTOR_DB_DIR) + "/" + relativo);
  if (!in) throw std::runtime_error("cannot read db/" + relativo);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

BaseDados::BaseDados(Motor motor) : motor_(motor) {
  static std::atomic<int> contador{0};
  AmbienteOdbc& ambiente = AmbienteOdbc::Instancia();
  // The process id keeps parallel test processes apart on one server, and the counter keeps the
  // databases within a process apart: t4711_0, t4711_1.
  const std::string nome =
      "t" + std::to_string(getpid()) + "_" + std::to_string(contador.fetch_add(1));
  if (motor == Motor::kSqlite) {
    catalogo_ = FromUtf8((ambiente.Pasta() / (nome + ".db")).string());
    std::ofstream(ambiente.Pasta() / (nome + ".db")).close();
  } else {
    const ServidorPg* pg = ambiente.Postgresql();
    if (pg == nullptr) throw std::runtime_error("BREVANTOR_PG_STATE is not set");
    catalogo_ = FromUtf8(nome);
    // The new database does not exist yet, so it is created from a session in the server's
    // configured one.
    auto servidor = CriarDalLigacaoOdbc();
    if (!servidor->AbrirLigacao(
            StringLigacao(kDsnPostgresql, pg->database, pg->user, pg->password))) {
      throw std::runtime_error("the test server does not answer");
    }
    servidor->ExecutarComando(u"", u"CREATE DATABASE " + catalogo_, {});
    servidor->ExecutarComando(u"", u"GRANT ALL ON DATABASE " + catalogo_ + u" TO " + pg->semi_user,
                              {});
    servidor->FecharLigacao();
  }
  // Abrir builds its string from motor_ and catalogo_, so it can run only once both are set and
  // the database exists.
  admin_ = Abrir();
  const std::string pasta = motor == Motor::kSqlite ? "sqlite" : "postgresql";
  for (const std::string& instrucao : Instrucoes(LerFicheiroDb(pasta + "/schema.sql"))) {
    admin_->ExecutarComando(u"", FromUtf8(instrucao), {});
  }
}

Text BaseDados::Ligacao() const {
  if (motor_ == Motor::kSqlite) return StringLigacao(kDsnSqlite, catalogo_, u"", u"");
  const ServidorPg* pg = AmbienteOdbc::Instancia().Postgresql();
  return StringLigacao(kDsnPostgresql, catalogo_, pg->user, pg->password);
}

// Each call opens a further connection to the same database, which lets a test play two clients. A
// refused open throws here, so the result can be used unchecked.
std::shared_ptr<DalLigacao> BaseDados::Abrir() const {
  auto oDal = CriarDalLigacaoOdbc();
  if (!oDal->AbrirLigacao(Ligacao())) throw std::runtime_error("the test database does not open");
  return oDal;
}

void BaseDados::Executar(const Text& sql, const std::vector<Variant>& valores) const {
  if (!admin_) admin_ = Abrir();
  admin_->ExecutarComando(u"", sql, valores);
}

int PortaLivre() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, which asks the system to pick a free one at bind; getsockname then tells
  // which. The socket is closed before returning, so the port is not reserved for the caller.
  sockaddr_in endereco{};
  endereco.sin_family = AF_INET;
  endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t tamanho = sizeof endereco;
  bind(fd, reinterpret_cast<sockaddr*>(&endereco), tamanho);
  getsockname(fd, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
  close(fd);
  return ntohs(endereco.sin_port);
}

}  // namespace brevantor::db_test
