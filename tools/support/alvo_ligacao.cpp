#include "alvo_ligacao.h"

#include "dal/connection_string.h"
#include "dal/odbc_connect.h"
#include "dal/odbc_data_sources.h"
#include "dal/odbc_handle.h"

namespace brevantor::ferramenta {
namespace {

// The driver manager's data sources, as the data-access component looks
// them up.
class FontesOdbc {
 public:
  FontesOdbc() : ambiente_(odbc::Handle::Allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE)) {
    if (ambiente_) {
      SQLSetEnvAttr(ambiente_.Get(), SQL_ATTR_ODBC_VERSION,
                    reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
  }
  Text Procurar(const Text& nome) const {
    return ambiente_ ? odbc::DataSourceNamed(ambiente_.Get(), nome).name : Text();
  }

 private:
  odbc::Handle ambiente_;
};

}  // namespace

AlvoLigacao DescreverAlvo(const Text& sLigacao) {
  const ConnectionString oledb = ConnectionString::Parse(sLigacao);
  const FontesOdbc fontes;

  AlvoLigacao alvo;
  const odbc::OledbSettings definicoes = odbc::SettingsOf(oledb);
  alvo.servidor = definicoes.source;
  alvo.base_dados = definicoes.catalog;
  alvo.fonte = fontes.Procurar(alvo.servidor);
  alvo.fonte_odbc = !alvo.fonte.empty();
  if (!alvo.fonte_odbc) {
    alvo.driver = odbc::kDriverSqlServerPredefinido;
  }
  if (odbc::IntegratedSecurity(oledb)) {
    alvo.login = Login::kIntegrada;
  } else if (!definicoes.user.empty() || !definicoes.password.empty()) {
    alvo.login = Login::kSql;
    alvo.utilizador = definicoes.user;
  }
  return alvo;
}

}  // namespace brevantor::ferramenta
