#include "dal/odbc/odbc_dal_ligacao.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dal/comandos/consulta_preparada.h"
#include "dal/comandos/motor_base_dados.h"
#include "dal/odbc/connection_string.h"
#include "dal/odbc/odbc_bounded_connection.h"
#include "dal/odbc/odbc_catalog.h"
#include "dal/odbc/odbc_connect.h"
#include "dal/odbc/odbc_data_sources.h"
#include "dal/odbc/odbc_dbms.h"
#include "dal/odbc/odbc_handle.h"
#include "dal/odbc/odbc_inspection.h"
#include "dal/odbc/odbc_installer.h"
#include "platform/withheld_message.h"

namespace brevantor {
namespace {

using odbc::BoundedConnection;
using odbc::Handle;

// The SQLite driver takes a statement's columns from SQLite's picture of the
// schema at the time it prepares it, and SQLite renews that picture only
// when a statement runs: after another connection added or dropped a column,
// the first statement would read every value after it under the wrong
// name. A read of the schema table renews the picture first.
inline constexpr char16_t kEsquemaAtualSqlite[] = u"SELECT 1 FROM sqlite_master WHERE 0";
inline constexpr char16_t kVersaoDoEsquemaSqlite[] = u"PRAGMA schema_version";

// The connection, while it is open.
std::shared_ptr<BoundedConnection> Aberta(const std::weak_ptr<BoundedConnection>& connection) {
  auto aberta = connection.lock();
  if (!aberta) {
    throw Failure(error_number::kObjectClosed, odbc::kSource,
                  u"The database connection is not open.");
  }
  return aberta;
}

// A query prepared on the connection it was prepared on; once that
// connection is closed or given up it fails. On SQLite the database's
// schema version is read before each run, and a statement prepared under
// another version is prepared again, on a renewed picture of the schema.
class ConsultaPreparadaOdbc : public ConsultaPreparada {
 public:
  ConsultaPreparadaOdbc(const std::shared_ptr<BoundedConnection>& connection, Text sConsulta,
                        bool bVersaoDoEsquema)
      : connection_(connection),
        consulta_(std::move(sConsulta)),
        versao_do_esquema_(bVersaoDoEsquema) {
    Preparar(*connection);
  }

  std::shared_ptr<Recordset> Executar(const std::vector<Variant>& aParametros) override {
    auto connection = Aberta(connection_);
    if (versao_do_esquema_ && VersaoDoEsquema(*connection) != versao_) {
      connection->Query(kEsquemaAtualSqlite, {});
      Preparar(*connection);
    }
    return connection->Execute(statement_, aParametros);
  }

 private:
  int64_t VersaoDoEsquema(BoundedConnection& connection) {
    if (!versao_statement_) versao_statement_ = connection.Prepare(kVersaoDoEsquemaSqlite);
    return connection.Execute(versao_statement_, {})->Fields(u"schema_version").integer;
  }

  void Preparar(BoundedConnection& connection) {
    if (versao_do_esquema_) versao_ = VersaoDoEsquema(connection);
    statement_ = connection.Prepare(consulta_);
  }

  std::weak_ptr<BoundedConnection> connection_;
  Text consulta_;
  bool versao_do_esquema_;
  int64_t versao_ = 0;
  std::shared_ptr<odbc::Statement> versao_statement_;  // the version's query, prepared
  std::shared_ptr<odbc::Statement> statement_;
};

// A query run afresh each time on the connection that was open when it was
// asked for.
class ConsultaRepetidaOdbc : public ConsultaPreparada {
 public:
  ConsultaRepetidaOdbc(std::weak_ptr<BoundedConnection> connection, Text sConsulta)
      : connection_(std::move(connection)), consulta_(std::move(sConsulta)) {}

  std::shared_ptr<Recordset> Executar(const std::vector<Variant>& aParametros) override {
    return Aberta(connection_)->Query(consulta_, aParametros);
  }

 private:
  std::weak_ptr<BoundedConnection> connection_;
  Text consulta_;
};

class DalLigacaoOdbc : public DalLigacao,
                       public MotorBaseDados,
                       public PreparacaoDeConsultas,
                       public odbc::Inspection {
 public:
  explicit DalLigacaoOdbc(DefinicoesOdbc definicoes) : definicoes_(std::move(definicoes)) {
    if (definicoes_.controlador_sql_server.empty()) {
      definicoes_.controlador_sql_server = odbc::kDefaultSqlServerDriver;
    }
  }
  SQLHDBC Connection() const { return connection_ ? connection_->Handle() : SQL_NULL_HDBC; }

  void FecharLigacao() override {
    if (auto connection = std::exchange(connection_, nullptr)) connection->Close();
  }

  int64_t ExecutarComando(const Text&, const Text& sComando,
                          const std::vector<Variant>& aParametros) override {
    return Open().Command(sComando, aParametros);
  }

  void ExecutarConsulta(const Text&, const Text& sConsulta, const std::vector<Variant>& aParametros,
                        std::shared_ptr<Recordset>& oRecordset, int32_t, int32_t) override {
    BoundedConnection& connection = Open();
    if (connection.Dbms() == odbc::kDbmsSqlite) connection.Query(kEsquemaAtualSqlite, {});
    oRecordset = connection.Query(sConsulta, aParametros);
  }

  // Prepared on SQLite and SQL Server, whose prepared statements live on the
  // connection itself and are compiled again when a table changes under
  // them. PostgreSQL keeps a prepared statement on the server's session,
  // which a connection pooler (transaction pooling) can change between two
  // runs, and would plan it once for all values after a few runs: there
  // each run is prepared afresh, planned for its own values.
  std::unique_ptr<ConsultaPreparada> PrepararConsulta(const Text& sConsulta) override {
    const Text& dbms = Open().Dbms();
    if (dbms == odbc::kDbmsPostgresql) {
      return std::make_unique<ConsultaRepetidaOdbc>(connection_, sConsulta);
    }
    return std::make_unique<ConsultaPreparadaOdbc>(connection_, sConsulta,
                                                   dbms == odbc::kDbmsSqlite);
  }

  Text NomeMotor() const override { return connection_ ? connection_->Dbms() : Text(); }

  bool AbrirLigacao(const Text& sLigacao) override {
    const ConnectionString oledb = ConnectionString::Parse(sLigacao);
    FecharLigacao();
    const odbc::Target mapped = Map(oledb);
    if (mapped.refusal) throw *mapped.refusal;
    const odbc::OdbcConnection& target = mapped.connection;
    const odbc::Waits waits = Bounds();

    if (target.driver_needed && !DriverInstalled(definicoes_.controlador_sql_server)) {
      throw Failure(
          error_number::kUnspecifiedFailure, odbc::kSource,
          u"The ODBC driver \"" + definicoes_.controlador_sql_server + u"\" is not installed.");
    }
    BoundedConnection::Opening opening = BoundedConnection::Open(environment_, target, waits);
    if (opening.timed_out) {
      recusa_ = u"[" + Text(odbc::kTimeoutState) + u"] The database did not answer within " +
                FromUtf8(std::to_string(definicoes_.segundos_ligacao)) + u" s.";
      return false;
    }
    if (!opening.connection) {
      const odbc::Diagnostics& d = opening.refusal;
      // The driver manager found no driver or could not load it, which no
      // retry with other credentials mends (unixODBC says so with 01000,
      // "Can't open lib"). Every other refusal (IM007 of a driver given no
      // server included) is the database saying no.
      if (d.first_state == u"IM002" || d.first_state == u"IM003" || d.first_state == u"IM004" ||
          d.first_state == u"01000") {
        throw Failure(d.native_error != 0 ? d.native_error : odbc::kOdbcFailure, odbc::kSource,
                      WithholdSecrets(d.text, target.password, target.text), d.first_state);
      }
      recusa_ = WithholdSecrets(d.text, target.password, target.text);
      return false;
    }
    recusa_.reset();
    connection_ = std::move(opening.connection);
    return true;
  }

  odbc::Target TargetFor(const Text& sLigacao) override {
    return Map(ConnectionString::Parse(sLigacao));
  }

  std::optional<Text> LastRefusal() const override { return recusa_; }

  Text DatabaseProduct() const override {
    return connection_ ? odbc::DatabaseProduct(connection_->Handle()) : Text();
  }

  odbc::CatalogTable DescribeTable(const Text& table) const override {
    return odbc::DescribeTable(Open().Handle(), table);
  }

  std::vector<Text> InstalledDrivers() override {
    EnsureEnvironment();
    return odbc::InstalledDrivers(environment_->Get());
  }

  std::vector<odbc::DataSource> DataSources() override {
    EnsureEnvironment();
    return odbc::DataSources(environment_->Get());
  }

 private:
  odbc::Waits Bounds() const {
    return {definicoes_.segundos_ligacao, definicoes_.segundos_comando};
  }

  // The one mapping of an OLE DB string, for an open and for the tool.
  odbc::Target Map(const ConnectionString& oledb) {
    EnsureEnvironment();
    return odbc::TargetOf(
        oledb, [this](const Text& name) { return DataSourceNamed(name); },
        definicoes_.controlador_sql_server, Bounds());
  }

  BoundedConnection& Open() const { return *Aberta(connection_); }

  void EnsureEnvironment() {
    if (environment_) return;
    odbc::KeepInstallerLoaded();
    Handle environment = Handle::Allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    if (!environment) {
      throw Failure(error_number::kUnspecifiedFailure, odbc::kSource,
                    u"The ODBC environment cannot be allocated.");
    }
    SQLRETURN rc = SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION,
                                 reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(rc)) throw odbc::FailureFrom(environment, {}, u"ODBC 3 is not available.");
    environment_ = std::make_shared<Handle>(std::move(environment));
  }

  bool DriverInstalled(const Text& name) {
    for (const Text& driver : odbc::InstalledDrivers(environment_->Get())) {
      if (odbc::SameAsciiName(driver, name)) return true;
    }
    return false;
  }

  odbc::DataSource DataSourceNamed(const Text& name) {
    return odbc::DataSourceNamed(environment_->Get(), name);
  }

  DefinicoesOdbc definicoes_;
  // Shared with every connection opened under it, which it outlives.
  std::shared_ptr<Handle> environment_;
  std::shared_ptr<BoundedConnection> connection_;
  std::optional<Text> recusa_;
};

}  // namespace

std::shared_ptr<DalLigacao> CriarDalLigacaoOdbc() { return CriarDalLigacaoOdbc({}); }

std::shared_ptr<DalLigacao> CriarDalLigacaoOdbc(DefinicoesOdbc definicoes) {
  return std::make_shared<DalLigacaoOdbc>(std::move(definicoes));
}

SQLHDBC odbc::OpenConnectionOf(const DalLigacao& oDal) {
  const auto* odbc = dynamic_cast<const DalLigacaoOdbc*>(&oDal);
  return odbc ? odbc->Connection() : SQL_NULL_HDBC;
}

odbc::Inspection* odbc::InspectionOf(DalLigacao& oDal) {
  return dynamic_cast<DalLigacaoOdbc*>(&oDal);
}

}  // namespace brevantor
