// Database faults around a save: the server gone, an update refused by a
// permission or cut by a statement timeout, a row or a SQLite file held by
// another connection. Each ends in one message box of the save, the header
// row untouched, and the plug-in saving again once the cause is gone. A wait
// on another connection's lock ends within the component's bounds, which
// these tests shorten to 2 s.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "esperas.h"
#include "medidas.h"
#include "support/message_capture.h"

namespace brevantor::reliability {
namespace {

using brevantor::testing::CaixasCapturadas;
using db_test::AmbienteOdbc;

class FalhasBd : public ::testing::Test {
 protected:
  std::unique_ptr<Solucao> Abrir(const BaseDados& base, const Login& login,
                                 VariantBool esperado = kVariantTrue) {
    EscreverConfiguracao(pasta, "EMP", Configuracao(base, login));
    auto factory = std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string()));
    factory->definicoes = kEsperasCurtas;
    auto solucao = std::make_unique<Solucao>(factory);
    EXPECT_EQ(solucao->ConnectionOpen(u"EMP", u"ana"), esperado);
    return solucao;
  }

  // The save fails with one box of the save holding esperado, within the
  // bounds of the waits.
  void GravarFalha(Solucao& solucao, const std::string& esperado) {
    capturadas.caixas.clear();
    const auto inicio = Relogio::now();
    GravarNota(solucao, 100);
    EXPECT_LT(Relogio::now() - inicio, kEsperaMaxima);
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
    for (const auto& caixa : capturadas.caixas) ADD_FAILURE() << caixa.texto;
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

// Every process of the own test server stopped (SIGSTOP) or let go on
// (SIGCONT): the server keeps its connections and answers nothing, as a
// hung server or a path that drops every packet looks to a client.
int SinalAoServidor(const db_test::ServidorPg& pg, const char* sinal) {
  const std::string comando = "pid=$(head -n 1 " + pg.dir + "/data/postmaster.pid) && kill -" +
                              sinal + " $pid $(pgrep -P $pid)";
  return std::system(comando.c_str());
}

// The server stops answering between the open and the save: the save ends
// within the bound with one box, nothing written; an open while it does
// not answer answers false within the login bound; once it answers again
// the same object opens and saves.
TEST_F(ServidorProprioTest, ServerThatStopsAnsweringEndsTheSaveAndTheOpenWithinTheBound) {
  const db_test::ServidorPg* pg = AmbienteOdbc::Instancia().Postgresql();
  ASSERT_NE(pg, nullptr);
  BaseDados db(Motor::kPostgresql);
  Fatura(db);
  NotaDeCredito(db, 100);
  db.Fechar();
  auto solucao = Abrir(db, LoginPorOmissao(Motor::kPostgresql));

  ASSERT_EQ(SinalAoServidor(*pg, "STOP"), 0);
  GravarFalha(*solucao, "did not answer");
  capturadas.caixas.clear();
  const auto inicio = Relogio::now();
  EXPECT_EQ(solucao->ConnectionOpen(u"EMP", u"ana"), kVariantFalse);
  EXPECT_LT(Relogio::now() - inicio, kEsperaMaxima);
  EXPECT_TRUE(capturadas.caixas.empty());
  ASSERT_EQ(SinalAoServidor(*pg, "CONT"), 0);

  Intacta(db);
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

// The update waits on a slow trigger past the statement timeout. The
// driver puts the query timeout in the server's statement_timeout for each
// statement, so the component's bound (2 s here) replaces the role's 300 ms.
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

// Another session holds the header's row lock (SELECT ... FOR UPDATE in an
// open transaction): the update waits for the query timeout, then fails.
TEST_F(PostgresqlFalhas, RowLockedByAnotherSession) {
  BaseDados db(Motor::kPostgresql);
  Fatura(db);
  NotaDeCredito(db, 100);
  auto solucao = Abrir(db, LoginPorOmissao(Motor::kPostgresql));
  auto outro = db.Abrir();
  outro->ExecutarComando(u"", u"BEGIN", {});
  std::shared_ptr<Recordset> rs;
  outro->ExecutarConsulta(u"", u"SELECT * FROM DOCGCCAB WHERE TPDOC = 'NC' FOR UPDATE", {}, rs, -1,
                          0);
  GravarFalha(*solucao, "timeout");
  outro->ExecutarComando(u"", u"ROLLBACK", {});
  Intacta(db);
  GravarBem(*solucao, db);
  outro->FecharLigacao();
}

// Another connection holds the database file: with an exclusive lock even
// the reading of the header fails; with a reserved one (BEGIN IMMEDIATE) the
// reads go on and the update fails. The data source sets no busy timeout, so
// the driver's own (100 s) would apply but for the component's.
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

// A statement that runs long without any lock (a slow trigger): the SQLite
// driver heeds no query timeout, so the component cancels it at its bound;
// the connection stays usable and the next save works once it is gone.
TEST_F(FalhasBd, SqliteStatementThatRunsLongIsCancelledAtTheBound) {
  BaseDados db(Motor::kSqlite);
  Fatura(db);
  NotaDeCredito(db, 100);
  db.Executar(u"CREATE TABLE MUITAS (N INTEGER)");
  db.Executar(
      u"INSERT INTO MUITAS WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C "
      u"WHERE X < 5000) SELECT X FROM C");
  db.Executar(
      u"CREATE TRIGGER DEVAGAR BEFORE UPDATE ON DOCGCCAB BEGIN "
      u"SELECT COUNT(*) FROM MUITAS A, MUITAS B, MUITAS C; END");
  db.Fechar();
  auto solucao = Abrir(db, {});
  GravarFalha(*solucao, "cancelled");
  Intacta(db);
  db.Executar(u"DROP TRIGGER DEVAGAR");
  db.Fechar();
  GravarBem(*solucao, db);
}

// Another client drops a column of the header table between two saves:
// the next save reads the header as the table is now (its REASON under its
// own name) and writes the reference.
TEST_F(FalhasBd, SqliteColumnDroppedBetweenTwoSaves) {
  BaseDados db(Motor::kSqlite);
  Fatura(db);
  NotaDeCredito(db, 100);
  auto solucao = Abrir(db, {});
  GravarBem(*solucao, db);
  db.Executar(u"UPDATE DOCGCCAB SET REFERENCE = 'antiga' WHERE TPDOC = 'NC'");
  db.Executar(u"ALTER TABLE DOCGCCAB DROP COLUMN NOME");
  db.Fechar();
  GravarBem(*solucao, db);
}

// An open while another connection holds the file exclusively waits for the
// busy timeout; the save after it fails in one box.
TEST_F(FalhasBd, SqliteOpenAgainstALockedFile) {
  BaseDados db(Motor::kSqlite);
  Fatura(db);
  NotaDeCredito(db, 100);
  auto outro = db.Abrir();
  outro->ExecutarComando(u"", u"BEGIN EXCLUSIVE", {});
  const auto inicio = Relogio::now();
  auto solucao = Abrir(db, {});
  EXPECT_LT(Relogio::now() - inicio, kEsperaMaxima);
  GravarFalha(*solucao, "locked");
  outro->ExecutarComando(u"", u"ROLLBACK", {});
  Intacta(db);
  GravarBem(*solucao, db);
  outro->FecharLigacao();
}

}  // namespace
}  // namespace brevantor::reliability
