// Database faults around a save: the server gone, an update refused by a
// permission or cut by a statement timeout, a SQLite file held by another
// writer. Each ends in one message box of the save, the header row untouched,
// and the plug-in saving again once the cause is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "medidas.h"
#include "support/message_capture.h"

namespace brevantor::reliability {
namespace {

using brevantor::testing::CaixasCapturadas;
using db_test::AmbienteOdbc;

class FalhasBd : public ::testing::Test {
 protected:
  std::unique_ptr<Solucao> Abrir(const BaseDados& base, const Login& login) {
    return AbrirEmp(pasta, base, login);
  }

  // The save fails with one box of the save holding esperado.
  void GravarFalha(Solucao& solucao, const std::string& esperado) {
    capturadas.caixas.clear();
    GravarNota(solucao, 100);
    ASSERT_EQ(capturadas.caixas.size(), 1u);
    EXPECT_EQ(capturadas.caixas[0].titulo, "OnVistaVendasGravar");
    EXPECT_EQ(capturadas.caixas[0].texto.rfind("Erro ", 0), 0u);
    EXPECT_NE(capturadas.caixas[0].texto.find(esperado), std::string::npos)
        << capturadas.caixas[0].texto;
  }

  static void Intacta(const BaseDados& base) {
    Cabecalho c = Ler(base, u"NC", u"1", 100, 2023);
    EXPECT_EQ(c.reference.text, u"antiga");
    EXPECT_EQ(c.reason.text, u"Devolução");
  }

  void GravarBem(Solucao& solucao, const BaseDados& base) {
    capturadas.caixas.clear();
    GravarNota(solucao, 100);
    EXPECT_TRUE(capturadas.caixas.empty()) << capturadas.caixas[0].texto;
    EXPECT_EQ(Ler(base, u"NC", u"1", 100, 2023).reference.text, kReferenciaNota);
  }

  test_support::TempFolder pasta;
  CaixasCapturadas capturadas;
};

// A server command of the test server, as the server's own user.
int ComandoServidor(const std::string& argumentos) {
  const std::string comando =
      "BIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1); "
      "if [ \"$(id -u)\" = 0 ]; then runuser -u postgres -- \"$BIN/pg_ctl\" " +
      argumentos + "; else \"$BIN/pg_ctl\" " + argumentos + "; fi > /dev/null 2>&1";
  return std::system(comando.c_str());
}

using ServidorProprioTest = FalhasBd;

// The server stops between the open and the save and then comes back: the
// save that finds it gone tells so; after a new open the next save works.
TEST_F(ServidorProprioTest, ServerStoppedAndStartedAgain) {
  const db_test::ServidorPg* pg = AmbienteOdbc::Instancia().Postgresql();
  ASSERT_NE(pg, nullptr);
  BaseDados db(Motor::kPostgresql);
  Fatura(db);
  NotaDeCredito(db, 100);
  auto solucao = Abrir(db, LoginPorOmissao(Motor::kPostgresql));

  ASSERT_EQ(ComandoServidor("-D " + pg->dir + "/data -m fast -w stop"), 0);
  capturadas.caixas.clear();
  GravarNota(*solucao, 100);
  ASSERT_EQ(capturadas.caixas.size(), 1u);
  EXPECT_EQ(capturadas.caixas[0].titulo, "OnVistaVendasGravar");
  EXPECT_EQ(capturadas.caixas[0].texto.rfind("Erro ", 0), 0u);
  // Opening while it is down answers false, without a box of its own.
  capturadas.caixas.clear();
  EXPECT_EQ(solucao->ConnectionOpen(u"EMP", u"ana"), kVariantFalse);
  EXPECT_TRUE(capturadas.caixas.empty());

  ASSERT_EQ(ComandoServidor("-D " + pg->dir + "/data -l " + pg->dir + "/server.log -w -t 30 " +
                            "-o \"-k " + pg->dir + " -p " + pg->port +
                            " -c listen_addresses=127.0.0.1 -c fsync=off\" start"),
            0);
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
  EXPECT_EQ(solucao->ConnectionOpen(u"EMP", u"ana"), kVariantTrue);
  GravarBem(*solucao, db);
}

using PostgresqlFalhas = FalhasBd;

// A role that may read the tables but not update them.
TEST_F(PostgresqlFalhas, UpdateRefusedByAPermission) {
  BaseDados db(Motor::kPostgresql);
  Fatura(db);
  NotaDeCredito(db, 100);
  const Text papel = u"leitor_" + db.Catalogo();
  db.Executar(u"CREATE ROLE " + papel + u" LOGIN PASSWORD 'leitor-pw'");
  db.Executar(u"GRANT SELECT ON DOCGCCAB, DOCGCLIN TO " + papel);
  auto solucao = Abrir(db, {papel, u"leitor-pw"});
  GravarFalha(*solucao, "permission denied");
  Intacta(db);
  db.Executar(u"GRANT UPDATE ON DOCGCCAB TO " + papel);
  GravarBem(*solucao, db);
}

// The update waits on a slow trigger past the role's statement timeout.
TEST_F(PostgresqlFalhas, UpdateCutByAStatementTimeout) {
  BaseDados db(Motor::kPostgresql);
  Fatura(db);
  NotaDeCredito(db, 100);
  const Text papel = u"lento_" + db.Catalogo();
  db.Executar(u"CREATE ROLE " + papel + u" LOGIN PASSWORD 'lento-pw'");
  db.Executar(u"GRANT SELECT, UPDATE ON DOCGCCAB, DOCGCLIN TO " + papel);
  db.Executar(u"ALTER ROLE " + papel + u" SET statement_timeout = '300ms'");
  db.Executar(
      u"CREATE FUNCTION devagar() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(5); RETURN NEW; "
      u"END $$ LANGUAGE plpgsql");
  db.Executar(
      u"CREATE TRIGGER devagar BEFORE UPDATE ON DOCGCCAB FOR EACH ROW EXECUTE FUNCTION devagar()");
  auto solucao = Abrir(db, {papel, u"lento-pw"});
  GravarFalha(*solucao, "statement timeout");
  Intacta(db);
  db.Executar(u"DROP TRIGGER devagar ON DOCGCCAB");
  GravarBem(*solucao, db);
}

// Another connection holds the database file: with an exclusive lock even
// the reading of the header fails; with a reserved one (BEGIN IMMEDIATE) the
// reads go on and the update fails. Each attempt waits for the busy timeout
// of the data source (10 s) first.
class SqliteBloqueada : public FalhasBd, public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(SqliteBloqueada, FileHeldByAnotherWriter) {
  BaseDados db(Motor::kSqlite);
  Fatura(db);
  NotaDeCredito(db, 100);
  auto solucao = Abrir(db, {});
  auto outro = db.Abrir();
  outro->ExecutarComando(u"", GetParam(), {});
  GravarFalha(*solucao, "locked");
  outro->ExecutarComando(u"", u"ROLLBACK", {});
  Intacta(db);
  GravarBem(*solucao, db);
  outro->FecharLigacao();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteBloqueada,
                         ::testing::Values(u"BEGIN EXCLUSIVE", u"BEGIN IMMEDIATE"));

}  // namespace
}  // namespace brevantor::reliability
