#include "alvo_ligacao.h"

#include "dal/connection_string.h"
#include "dal/odbc_connect.h"
#include "dal/odbc_handle.h"

namespace brevantor::ferramenta {
namespace {

char16_t Minuscula(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

bool MesmoNomeAscii(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Minuscula(a[i]) != Minuscula(b[i])) return false;
  }
  return true;
}

bool Verdadeiro(const Text& valor) {
  Text minusculas;
  for (char16_t c : valor) minusculas += Minuscula(c);
  return minusculas == u"sspi" || minusculas == u"true" || minusculas == u"yes";
}

// The ODBC data sources of the driver manager (user and system), looked up
// by name as the data-access component does.
class FontesOdbc {
 public:
  FontesOdbc() : ambiente_(odbc::Handle::Allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE)) {
    if (ambiente_) {
      SQLSetEnvAttr(ambiente_.Get(), SQL_ATTR_ODBC_VERSION,
                    reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
  }

  Text Procurar(const Text& nome) const {
    if (nome.empty() || !ambiente_) return {};
    for (SQLUSMALLINT direcao = SQL_FETCH_FIRST;; direcao = SQL_FETCH_NEXT) {
      SQLWCHAR fonte[SQL_MAX_DSN_LENGTH + 1] = {};
      SQLWCHAR descricao[512] = {};
      SQLSMALLINT tamanho_fonte = 0;
      SQLSMALLINT tamanho_descricao = 0;
      SQLRETURN rc = SQLDataSourcesW(ambiente_.Get(), direcao, fonte, SQL_MAX_DSN_LENGTH + 1,
                                     &tamanho_fonte, descricao, 512, &tamanho_descricao);
      if (!SQL_SUCCEEDED(rc)) return {};
      Text listada(reinterpret_cast<const char16_t*>(fonte));
      if (MesmoNomeAscii(listada, nome)) return listada;
    }
  }

 private:
  odbc::Handle ambiente_;
};

}  // namespace

AlvoLigacao DescreverAlvo(const Text& sLigacao) {
  const ConnectionString oledb = ConnectionString::Parse(sLigacao);
  const FontesOdbc fontes;
  const odbc::OdbcConnectionString odbc = odbc::ToOdbc(
      oledb, [&](const Text& nome) { return fontes.Procurar(nome); },
      odbc::kDriverSqlServerPredefinido);

  AlvoLigacao alvo;
  alvo.servidor = oledb.ValueOr({u"data source", u"server", u"address", u"addr"});
  alvo.base_dados = oledb.ValueOr({u"initial catalog", u"database"});
  alvo.fonte_odbc = !odbc.driver_needed;
  if (alvo.fonte_odbc) {
    alvo.fonte = fontes.Procurar(alvo.servidor);
  } else {
    alvo.driver = odbc::kDriverSqlServerPredefinido;
  }
  const Text utilizador = oledb.ValueOr({u"user id", u"uid", u"user"});
  const Text password = oledb.ValueOr({u"password", u"pwd"});
  if (utilizador.empty() &&
      Verdadeiro(oledb.ValueOr({u"integrated security", u"trusted_connection"}))) {
    alvo.login = Login::kIntegrada;
  } else if (!utilizador.empty() || !password.empty()) {
    alvo.login = Login::kSql;
    alvo.utilizador = utilizador;
  }
  return alvo;
}

}  // namespace brevantor::ferramenta
