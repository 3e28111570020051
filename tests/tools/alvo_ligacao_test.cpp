// The connection target as explain tells it: an ODBC data source or a SQL
// Server host, and the kind of login, never the password.
#include "alvo_ligacao.h"

#include <gtest/gtest.h>

#include "dal/odbc/odbc_dal_ligacao.h"
#include "db_environment.h"

namespace brevantor::ferramenta {
namespace {

TEST(AlvoLigacaoTest, DataSourceOrSqlServerHostAndTheLogin) {
  db_test::AmbienteOdbc::Instancia();  // the data source BrevantorSqlite
  struct Caso {
    Text ligacao;
    bool fonte_odbc;
    Login login;
    Text utilizador;
  } casos[] = {
      {db_test::StringLigacao(u"brevantorsqlite", u"/x.db", u"", u""), true, Login::kIntegrada,
       u""},
      {db_test::StringLigacao(u"srv01\\SQL", u"EMP", u"sa", u"segredo"), false, Login::kSql, u"sa"},
      {db_test::StringLigacao(u"srv01", u"EMP", u"", u"segredo"), false, Login::kSql, u""},
      {u"Data Source=srv01;Initial Catalog=EMP", false, Login::kNenhum, u""},
  };
  const std::shared_ptr<DalLigacao> oDal = CriarDalLigacaoOdbc();
  for (const Caso& caso : casos) {
    const AlvoLigacao alvo = DescreverAlvo(caso.ligacao, *oDal).value();
    EXPECT_EQ(alvo.fonte_odbc, caso.fonte_odbc) << ToUtf8(caso.ligacao);
    EXPECT_EQ(alvo.login, caso.login) << ToUtf8(caso.ligacao);
    EXPECT_EQ(alvo.utilizador, caso.utilizador);
  }
  const AlvoLigacao fonte = DescreverAlvo(casos[0].ligacao, *oDal).value();
  EXPECT_EQ(fonte.fonte, db_test::kDsnSqlite);  // as the driver manager spells it
  EXPECT_EQ(fonte.base_dados, u"/x.db");
  const AlvoLigacao servidor = DescreverAlvo(casos[1].ligacao, *oDal).value();
  EXPECT_EQ(servidor.servidor, u"srv01\\SQL");
  EXPECT_EQ(servidor.driver, u"FreeTDS");
}

}  // namespace
}  // namespace brevantor::ferramenta
