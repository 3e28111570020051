#include "alvo_ligacao.h"

#include "dal/odbc/connection_string.h"

namespace brevantor::ferramenta {

AlvoLigacao DescreverAlvo(const Text& sLigacao, const OdbcDaInstalacao& odbc) {
  const ConnectionString oledb = ConnectionString::Parse(sLigacao);

  AlvoLigacao alvo;
  const odbc::OledbSettings definicoes = odbc::SettingsOf(oledb);
  alvo.servidor = definicoes.source;
  alvo.base_dados = definicoes.catalog;
  alvo.fonte = odbc.Fonte(alvo.servidor).name;
  alvo.fonte_odbc = !alvo.fonte.empty();
  if (!alvo.fonte_odbc) {
    alvo.driver = odbc.driver_sql_server;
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
