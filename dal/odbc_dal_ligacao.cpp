#include "dal/odbc_dal_ligacao.h"

#include <optional>
#include <utility>
#include <vector>

#include "dal/connection_string.h"
#include "dal/motor_base_dados.h"
#include "dal/odbc_catalog.h"
#include "dal/odbc_connect.h"
#include "dal/odbc_data_sources.h"
#include "dal/odbc_dbms.h"
#include "dal/odbc_handle.h"
#include "dal/odbc_installer.h"
#include "dal/odbc_parameters.h"
#include "dal/odbc_result.h"
#include "dal/odbc_session.h"
#include "platform/withheld_message.h"

namespace brevantor {
namespace {

using odbc::Handle;

inline constexpr int32_t kNotOpen = 3704;  // as for an operation on a closed connection
inline constexpr int32_t kNoEnvironment = -2147467259;
inline constexpr int32_t kDriverMissing = -2147467259;

class OdbcDalLigacao : public DalLigacao, public MotorBaseDados {
 public:
  explicit OdbcDalLigacao(DefinicoesOdbc definicoes) : definicoes_(std::move(definicoes)) {
    if (definicoes_.driver_sql_server.empty()) {
      definicoes_.driver_sql_server = odbc::kDriverSqlServerPredefinido;
    }
  }

  const std::optional<Text>& Recusa() const { return recusa_; }
  SQLHDBC Connection() const { return connection_ ? connection_.Get() : SQL_NULL_HDBC; }

  void FecharLigacao() override {
    prepared_ = {};
    connection_.Reset();
    password_.clear();
  }

  int64_t ExecutarComando(const Text&, const Text& sComando,
                          const std::vector<Variant>& aParametros) override {
    prepared_ = {};
    Handle statement = NewStatement();
    odbc::BoundParameters bound(statement, aParametros, password_);
    Text text = sComando;
    Check(statement,
          SQLExecDirectW(statement.Get(), odbc::Wide(text), static_cast<SQLINTEGER>(text.size())));
    return odbc::RowsChanged(statement, password_);
  }

  // A query runs directly the first time. When the next query has the same
  // text, that statement is prepared and runs again with the new values
  // bound, and so on while the text repeats: the searches of one save, one
  // per line, are parsed once (on a connection that still plans each run
  // for its values, dal/odbc_session.h), and a query run once pays for no
  // preparing (on PostgreSQL a round trip of its own). Only the very last
  // query's statement is kept, its cursor closed and its values unbound, and
  // none of its answers: any other statement, a failure or the close ends
  // it. A save's searches come after its header's and lines' queries, so a
  // search prepared in one save serves no other.
  void ExecutarConsulta(const Text&, const Text& sConsulta, const std::vector<Variant>& aParametros,
                        std::shared_ptr<Recordset>& oRecordset, int32_t, int32_t) override {
    PreparedQuery query = std::exchange(prepared_, {});
    const bool repeated = keep_prepared_ && query.statement && query.text == sConsulta;
    if (!repeated) {
      query = {NewStatement(), sConsulta, false};
    } else if (!query.prepared) {
      Check(query.statement, SQLPrepareW(query.statement.Get(), odbc::Wide(query.text),
                                         static_cast<SQLINTEGER>(query.text.size())));
      query.prepared = true;
    }
    {
      odbc::BoundParameters bound(query.statement, aParametros, password_);
      Check(query.statement, query.prepared
                                 ? SQLExecute(query.statement.Get())
                                 : SQLExecDirectW(query.statement.Get(), odbc::Wide(query.text),
                                                  static_cast<SQLINTEGER>(query.text.size())));
      oRecordset = odbc::ReadResult(query.statement, password_);
      // The buffers go with `bound`: nothing may point at them.
      Check(query.statement, SQLFreeStmt(query.statement.Get(), SQL_RESET_PARAMS));
    }
    Check(query.statement, SQLFreeStmt(query.statement.Get(), SQL_CLOSE));
    if (keep_prepared_) prepared_ = std::move(query);
  }

  Text NomeMotor() const override { return odbc::DbmsName(connection_); }

  bool AbrirLigacao(const Text& sLigacao) override {
    const ConnectionString oledb = ConnectionString::Parse(sLigacao);
    FecharLigacao();
    EnsureEnvironment();
    const odbc::OdbcConnection target =
        odbc::ToOdbc(oledb, [this](const Text& name) { return DataSourceNamed(name); },
                     definicoes_.driver_sql_server,
                     {definicoes_.segundos_ligacao, definicoes_.segundos_comando});

    if (target.driver_needed && !DriverInstalled(definicoes_.driver_sql_server)) {
      throw Failure(
          kDriverMissing, odbc::kSource,
          u"The ODBC driver \"" + definicoes_.driver_sql_server + u"\" is not installed.");
    }
    Handle connection = Handle::Allocate(SQL_HANDLE_DBC, environment_.Get());
    if (!connection) throw odbc::FailureFrom(environment_, {}, u"No ODBC connection handle.");
    if (definicoes_.segundos_ligacao > 0) {
      SQLSetConnectAttrW(
          connection.Get(), SQL_ATTR_LOGIN_TIMEOUT,
          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(definicoes_.segundos_ligacao)), 0);
    }
    SQLRETURN rc = Connect(connection, target);
    if (!SQL_SUCCEEDED(rc)) {
      odbc::Diagnostics d = odbc::ReadDiagnostics(SQL_HANDLE_DBC, connection.Get());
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
    // Handle::Reset disconnects before freeing.
    recusa_.reset();
    connection_ = std::move(connection);
    password_ = target.password;
    keep_prepared_ = odbc::ReadyForPreparedQueries(
        NomeMotor(), [this](const Text& sComando) { ExecutarComando(u"", sComando, {}); });
    return true;
  }

 private:
  static SQLRETURN Connect(const Handle& connection, const odbc::OdbcConnection& target) {
    if (target.use_connect) {
      auto text = [](const Text& s) { return const_cast<SQLWCHAR*>(odbc::Wide(s)); };
      auto length = [](const Text& s) { return static_cast<SQLSMALLINT>(s.size()); };
      return SQLConnectW(connection.Get(), text(target.dsn), length(target.dsn), text(target.user),
                         length(target.user), text(target.password), length(target.password));
    }
    return SQLDriverConnectW(
        connection.Get(), nullptr, const_cast<SQLWCHAR*>(odbc::Wide(target.text)),
        static_cast<SQLSMALLINT>(target.text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  }

  void EnsureEnvironment() {
    if (environment_) return;
    odbc::KeepInstallerLoaded();
    Handle environment = Handle::Allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    if (!environment) {
      throw Failure(kNoEnvironment, odbc::kSource, u"The ODBC environment cannot be allocated.");
    }
    SQLRETURN rc = SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION,
                                 reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(rc)) throw odbc::FailureFrom(environment, {}, u"ODBC 3 is not available.");
    environment_ = std::move(environment);
  }

  bool DriverInstalled(const Text& name) {
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (true) {
      SQLWCHAR driver[512] = {};
      SQLWCHAR attributes[2048] = {};
      SQLSMALLINT driver_length = 0;
      SQLSMALLINT attributes_length = 0;
      SQLRETURN rc = SQLDriversW(environment_.Get(), direction, driver, 512, &driver_length,
                                 attributes, 2048, &attributes_length);
      if (!SQL_SUCCEEDED(rc)) return false;
      if (odbc::SameAsciiName(Text(reinterpret_cast<const char16_t*>(driver)), name)) return true;
      direction = SQL_FETCH_NEXT;
    }
  }

  odbc::DataSource DataSourceNamed(const Text& name) {
    return odbc::DataSourceNamed(environment_.Get(), name);
  }

  // A statement handle on the open connection, with the query timeout.
  Handle NewStatement() {
    if (!connection_) {
      throw Failure(kNotOpen, odbc::kSource, u"The database connection is not open.");
    }
    Handle statement = Handle::Allocate(SQL_HANDLE_STMT, connection_.Get());
    if (!statement) {
      throw odbc::FailureFrom(connection_, password_, u"No ODBC statement handle.");
    }
    if (definicoes_.segundos_comando > 0) {
      // A driver that cannot keep to it says so with a warning (01S02) and
      // keeps a bound of its own, or none (the SQLite driver has its busy
      // timeout).
      SQLSetStmtAttrW(
          statement.Get(), SQL_ATTR_QUERY_TIMEOUT,
          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(definicoes_.segundos_comando)), 0);
    }
    return statement;
  }

  void Check(const Handle& statement, SQLRETURN rc) const {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
      throw odbc::FailureFrom(statement, password_, u"The statement failed.");
    }
  }

  struct PreparedQuery {
    Handle statement;
    Text text;
    bool prepared = false;  // false: its one run so far was direct
  };

  DefinicoesOdbc definicoes_;
  Handle environment_;
  Handle connection_;       // declared after the environment: freed before it
  PreparedQuery prepared_;  // declared after the connection: freed before it
  bool keep_prepared_ = false;
  Text password_;
  std::optional<Text> recusa_;
};

}  // namespace

std::shared_ptr<DalLigacao> CriarDalLigacaoOdbc() { return CriarDalLigacaoOdbc({}); }

std::shared_ptr<DalLigacao> CriarDalLigacaoOdbc(DefinicoesOdbc definicoes) {
  return std::make_shared<OdbcDalLigacao>(std::move(definicoes));
}

SQLHDBC odbc::OpenConnectionOf(const DalLigacao& oDal) {
  const auto* odbc = dynamic_cast<const OdbcDalLigacao*>(&oDal);
  return odbc ? odbc->Connection() : SQL_NULL_HDBC;
}

std::optional<Text> RecusaDaUltimaAbertura(const DalLigacao& oDal) {
  const auto* odbc = dynamic_cast<const OdbcDalLigacao*>(&oDal);
  return odbc ? odbc->Recusa() : std::nullopt;
}

}  // namespace brevantor
