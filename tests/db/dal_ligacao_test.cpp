// The ODBC data-access component on SQLite and PostgreSQL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dal/comandos/consulta_preparada.h"
#include "dal/odbc/odbc_dal_ligacao.h"
#include "dal/odbc/odbc_inspection.h"
#include "db_environment.h"
#include "fixture_rows.h"

namespace brevantor::db_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The first argument stays empty and the last two stay at -1 and 0, so a test varies only the
// statement and its bound values. The component fills the recordset through the out parameter.
std::shared_ptr<Recordset> Consulta(DalLigacao& oDal, const Text& sql,
                                    const std::vector<Variant>& valores = {}) {
  std::shared_ptr<Recordset> rs;
  oDal.ExecutarConsulta(u"", sql, valores, rs, -1, 0);
  return rs;
}

// Both suites instantiated further down run each TEST_P here, once per engine and each time on a
// newly created database. The order of the members matters: oDal is opened from base, so base must
// be declared, and thus built, first.
class DalLigacaoTest : public ::testing::TestWithParam<Motor> {
 protected:
  BaseDados base{GetParam()};
  std::shared_ptr<DalLigacao> oDal = base.Abrir();
};

// Texts that a statement built by pasting values would break on.
const Text kTextos[] = {
    u"O'Brien \"quoted\"",
    u"a;b;c",
    u"-- not a comment",
    u"/* nor this */",
    u"'; DELETE FROM DOCGCCAB; --",
    u"SELECT * FROM DOCGCLIN WHERE 1=1",
    u"ação ç €",
    u"",
    u"1234567890123456789012345678901234567890123456789012345678ç€"};  // 60 characters

// The running number is the only link between a text and its row, so both loops must walk kTextos
// in the same order. The texts all differ, so each lookup must find exactly one row. The empty
// text counts too: stored as NULL it would not match REASON = ? and its lookup would find nothing.
TEST_P(DalLigacaoTest, TextsAreStoredAndMatchedVerbatim) {
  int32_t numero = 0;
  for (const Text& texto : kTextos) {
    Cabecalho c;
    c.numero = ++numero;
    c.reference = Variant::String(texto);
    c.reason = Variant::String(texto);
    Inserir(base, c);
  }
  numero = 0;
  for (const Text& texto : kTextos) {
    ++numero;
    auto rs = Consulta(*oDal, u"SELECT NNUMDOC, REFERENCE FROM DOCGCCAB WHERE REASON = ?",
                       {Variant::String(texto)});
    // Stops the test here when the row is missing, before a field is read from an empty recordset.
    ASSERT_EQ(rs->RecordCount(), 1) << ToUtf8(texto);
    EXPECT_EQ(rs->Fields(u"NNUMDOC").integer, numero);
    Variant v = rs->Fields(u"REFERENCE");
    EXPECT_EQ(v.type, VarType::Bstr);
    EXPECT_EQ(v.text, texto);
  }
  // After the loop numero is 9, the number of texts. A bound text that had run as SQL, such as the
  // one with DELETE, would have changed this count.
  EXPECT_EQ(Consulta(*oDal, u"SELECT * FROM DOCGCCAB")->RecordCount(), numero);
}

TEST_P(DalLigacaoTest, LongTextsRoundTrip) {
  base.Executar(u"CREATE TABLE NOTAS (N INTEGER, TEXTO TEXT)");
  Text longo;
  // 3000 repeats of 5 characters make 15,000 characters, or 24,000 bytes in UTF-8, because ç takes
  // 2 bytes and € takes 3. A length counted in the wrong unit or a cut read therefore shows up in
  // the comparison.
  for (int i = 0; i < 3000; ++i) longo += u"ç€a;'";
  base.Executar(u"INSERT INTO NOTAS (N, TEXTO) VALUES (?, ?)",
                {Variant::I4(1), Variant::String(longo)});
  auto rs = Consulta(*oDal, u"SELECT TEXTO FROM NOTAS WHERE N = ?", {Variant::I4(1)});
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Fields(u"TEXTO").text, longo);
}

TEST_P(DalLigacaoTest, ColumnsKeepTheirKindsAndNullIsNull) {
  Cabecalho c;
  // Only the date is set here. The year and the total expected below come from the fixture row's
  // defaults, so a change there has to be repeated here.
  c.data = u"2022-03-15";
  Inserir(base, c);
  auto rs = Consulta(*oDal, u"SELECT * FROM DOCGCCAB");
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Fields(u"TPDOC").type, VarType::Bstr);
  EXPECT_EQ(rs->Fields(u"NNUMDOC").type, VarType::I4);
  EXPECT_EQ(rs->Fields(u"ANO").type, VarType::I2);
  EXPECT_EQ(rs->Fields(u"ANO").integer, 2022);
  EXPECT_EQ(rs->Fields(u"TOTAL").type, VarType::R8);
  EXPECT_DOUBLE_EQ(rs->Fields(u"TOTAL").real, 12.5);
  Variant data = rs->Fields(u"DATA");
  EXPECT_EQ(data.type, VarType::Date);
  // OLE dates count days from 30 December 1899: 1 January 2022 is 44562, and 15 March lies 73 days
  // later.
  EXPECT_DOUBLE_EQ(data.real, 44635.0);  // 15 March 2022
  EXPECT_EQ(rs->Fields(u"REFERENCE").type, VarType::Null);
  // The lower-case name also checks that case is ignored for a column that has no alias.
  EXPECT_EQ(rs->Fields(u"reason").type, VarType::Null);
}

TEST_P(DalLigacaoTest, RecordsetWalksItsRowsAndNamesColumnsWithoutCase) {
  // The rows go in out of order, so 1, 2, 3 below can only be relied on through ORDER BY.
  for (int32_t n : {3, 1, 2}) {
    Cabecalho c;
    c.numero = n;
    Inserir(base, c);
  }
  auto rs = Consulta(*oDal, u"SELECT NNUMDOC AS Numero FROM DOCGCCAB ORDER BY NNUMDOC");
  ASSERT_EQ(rs->RecordCount(), 3);
  std::vector<int64_t> vistos;
  // The loop leaves the recordset behind its last row, which is the position the next expectation
  // needs.
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) vistos.push_back(rs->Fields(u"NUMERO").integer);
  EXPECT_EQ(vistos, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_THROW(rs->Fields(u"numero"), Failure);  // past the end
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields(u"numero").integer, 1);
  // A try block instead of EXPECT_THROW, because the message has to be examined: it must name the
  // missing column. ADD_FAILURE covers the case where nothing is thrown.
  try {
    rs->Fields(u"NAO_EXISTE");
    ADD_FAILURE();
  } catch (const Failure& f) {
    EXPECT_THAT(ToUtf8(f.Description()), HasSubstr("NAO_EXISTE"));
  }
  // A query without matches still gives a recordset, one that is at its end from the start.
  auto vazio = Consulta(*oDal, u"SELECT * FROM DOCGCCAB WHERE NNUMDOC = ?", {Variant::I4(99)});
  EXPECT_EQ(vazio->RecordCount(), 0);
  EXPECT_TRUE(vazio->Eof());
}

// A prepared query holds nothing between its runs: another connection can
// take the table for itself in between, and every run answers from the rows
// and the values of that run, also after a run that failed.
TEST_P(DalLigacaoTest, PreparedQueryAnswersForEachRunsValuesAndHoldsNoLockBetweenRuns) {
  for (int32_t numero : {1, 2}) {
    Cabecalho c;
    c.numero = numero;
    c.reason = Variant::String(numero == 1 ? u"a" : u"b");
    Inserir(base, c);
  }
  auto consulta =
      PrepararConsultaEm(oDal, u"SELECT NNUMDOC FROM DOCGCCAB WHERE REASON = ? ORDER BY NNUMDOC");
  // Each call runs the same prepared query again and collects the numbers it finds. There is no
  // MoveFirst, so this relies on a new recordset standing on its first row.
  auto numeros = [&](const Variant& razao) {
    std::vector<int64_t> lidos;
    auto rs = consulta->Executar({razao});
    for (int32_t i = 0; i < rs->RecordCount(); ++i, rs->MoveNext()) {
      lidos.push_back(rs->Fields(u"NNUMDOC").integer);
    }
    return lidos;
  };
  EXPECT_EQ(numeros(Variant::String(u"a")), std::vector<int64_t>{1});
  // The same value again: a run must start afresh and not carry on from the end of the one before.
  EXPECT_EQ(numeros(Variant::String(u"a")), std::vector<int64_t>{1});

  auto outro = base.Abrir();
  // Taking the table exclusively is the proof that the prepared query holds no lock. With its
  // default journal SQLite refuses this while another connection is still reading, and on
  // PostgreSQL NOWAIT turns a held lock into an immediate error instead of a wait. Either error
  // would leave the test as a Failure.
  if (GetParam() == Motor::kSqlite) {
    outro->ExecutarComando(u"", u"BEGIN EXCLUSIVE", {});
  } else {
    // PostgreSQL accepts LOCK TABLE only inside a transaction block.
    outro->ExecutarComando(u"", u"BEGIN", {});
    outro->ExecutarComando(u"", u"LOCK TABLE DOCGCCAB IN ACCESS EXCLUSIVE MODE NOWAIT", {});
  }
  // Row 2 changes from "b" to "a", so the next run has to find 1 and 2. An answer kept from the
  // earlier runs would still be 1 alone.
  outro->ExecutarComando(u"", u"UPDATE DOCGCCAB SET REASON = ? WHERE NNUMDOC = ?",
                         {Variant::String(u"a"), Variant::I4(2)});
  outro->ExecutarComando(u"", u"COMMIT", {});

  EXPECT_EQ(numeros(Variant::String(u"a")), (std::vector<int64_t>{1, 2}));
  // An index made meanwhile (an integrator adding the search's index while
  // users save) changes the schema under the prepared statement.
  outro->ExecutarComando(u"", u"CREATE INDEX IX_DOCGCCAB_REASON ON DOCGCCAB (REASON)", {});
  EXPECT_EQ(numeros(Variant::String(u"a")), (std::vector<int64_t>{1, 2}));
  // No row holds "b" since the update.
  EXPECT_EQ(numeros(Variant::String(u"b")), std::vector<int64_t>{});
  // In SQL a comparison with NULL is not true for any row, so a null value gives an empty result
  // and not a failure.
  EXPECT_EQ(numeros(Variant::Null()), std::vector<int64_t>{});
  // The explicit length keeps the NUL character, at which the literal would otherwise end. Such a
  // text is refused, and the run after it shows that the query can still be used.
  EXPECT_THROW(numeros(Variant::String(Text(u"a\0", 2))), Failure);
  EXPECT_EQ(numeros(Variant::String(u"a")), (std::vector<int64_t>{1, 2}));
}

// A column dropped by another client under a prepared query: the next run
// answers with the table as it is now, every value under its own column.
TEST_P(DalLigacaoTest, PreparedQueryAnswersWithTheColumnsTheTableHasNow) {
  Cabecalho c;
  c.reason = Variant::String(u"motivo");
  Inserir(base, c);
  auto consulta = PrepararConsultaEm(oDal, u"SELECT * FROM DOCGCCAB WHERE NNUMDOC = ?");
  EXPECT_EQ(consulta->Executar({Variant::I4(1)})->Fields(u"REASON").text, u"motivo");

  // The change is made on a connection of its own, which the prepared query's connection is not
  // told about.
  base.Abrir()->ExecutarComando(u"", u"ALTER TABLE DOCGCCAB DROP COLUMN NVIAS", {});
  try {
    auto rs = consulta->Executar({Variant::I4(1)});
    EXPECT_EQ(rs->Fields(u"REASON").text, u"motivo");
    EXPECT_EQ(rs->Fields(u"ANO").integer, 2022);
    // EXPECT_THROW catches this failure itself, so it does not reach the handler below, which is
    // meant for a refused run.
    EXPECT_THROW(rs->Fields(u"NVIAS"), Failure);
  } catch (const Failure& f) {
    // A driver may refuse a statement whose table changed; it never
    // answers with the old columns.
    SUCCEED() << ToUtf8(f.Description());
  }
}

TEST_P(DalLigacaoTest, UpdateRefusedByTheDatabaseIsAFailureWithItsMessage) {
  Cabecalho c;
  c.reason = Variant::String(u"antes");
  Inserir(base, c);
  // Created after the insert, so that only the update below meets the refusal.
  CriarGatilhoRecusa(base);
  try {
    oDal->ExecutarComando(u"", u"UPDATE DOCGCCAB SET REASON = ? WHERE NNUMDOC = ?",
                          {Variant::String(u"RECUSAR"), Variant::I4(1)});
    ADD_FAILURE() << "the update ran";
  } catch (const Failure& f) {
    EXPECT_THAT(ToUtf8(f.Description()), HasSubstr("Documento bloqueado"));
    EXPECT_NE(f.Number(), 0);
  }
  // The old text must still be there: a refused update leaves the row as it was.
  auto rs = Consulta(*oDal, u"SELECT REASON FROM DOCGCCAB");
  EXPECT_EQ(rs->Fields(u"REASON").text, u"antes");
}

TEST_P(DalLigacaoTest, FailureCarriesTheStateAndNeverTheConnectionString) {
  try {
    // The table does not exist, so the failure arises on an open connection, whose string the
    // component has already been given.
    oDal->ExecutarComando(u"", u"UPDATE NAO_EXISTE SET X = 1", {});
    ADD_FAILURE();
  } catch (const Failure& f) {
    const std::string d = ToUtf8(f.Description());
    EXPECT_THAT(d, HasSubstr("["));
    EXPECT_THAT(d, Not(HasSubstr("Data Source")));
    EXPECT_THAT(d, Not(HasSubstr("brevantor-test")));
  }
}

TEST_P(DalLigacaoTest, CloseIsIdempotentAndCommandsAfterItFail) {
  oDal->FecharLigacao();
  // The second close must pass without throwing.
  oDal->FecharLigacao();
  EXPECT_THROW(Consulta(*oDal, u"SELECT * FROM DOCGCCAB"), Failure);
  EXPECT_THROW(oDal->ExecutarComando(u"", u"DELETE FROM DOCGCCAB", {}), Failure);
  // A closed object can be opened again with the same string. The new database has the schema but
  // no rows, and the DELETE above was refused, so the count is 0.
  ASSERT_TRUE(oDal->AbrirLigacao(base.Ligacao()));
  EXPECT_EQ(Consulta(*oDal, u"SELECT * FROM DOCGCCAB")->RecordCount(), 0);
}

// AbrirLigacao has two ways to report trouble. It returns false when the server does not answer or
// refuses the login, and throws Failure when the string is malformed or the driver is not
// installed. The tests from here on hold it to that split.
TEST_P(DalLigacaoTest, UnknownDataSourceIsTakenForAServerThatDoesNotAnswer) {
  auto outro = CriarDalLigacaoOdbc();
  // The top-level domain .invalid is reserved and does not resolve, so no real host can answer.
  EXPECT_FALSE(outro->AbrirLigacao(StringLigacao(u"nao-existe.invalid", u"EMP", u"sa", u"x")));
  EXPECT_THROW(Consulta(*outro, u"SELECT 1"), Failure);
}

TEST_P(DalLigacaoTest, MalformedConnectionStringIsAFailure) {
  auto outro = CriarDalLigacaoOdbc();
  // The quote is opened and not closed, so the password has no end.
  EXPECT_THROW(outro->AbrirLigacao(u"Data Source=x;Password=\"unterminated"), Failure);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, DalLigacaoTest, ::testing::Values(Motor::kSqlite));
// These need BREVANTOR_PG_STATE. Without it BaseDados throws while the fixture is built, and the
// tests fail instead of being skipped.
INSTANTIATE_TEST_SUITE_P(Postgresql, DalLigacaoTest, ::testing::Values(Motor::kPostgresql));

TEST(DalLigacaoSettingsTest, SqlServerDriverThatIsNotInstalledIsAFailure) {
  // Called for its effect: it writes odbc.ini and sets ODBCINI before the first connection.
  AmbienteOdbc::Instancia();
  DefinicoesOdbc definicoes;
  definicoes.controlador_sql_server = u"Driver Que Nao Existe";
  auto oDal = CriarDalLigacaoOdbc(definicoes);
  // This must be a Failure and not false, or a missing installation would pass for a server that
  // is down. The message names the driver but must not show the password.
  try {
    oDal->AbrirLigacao(StringLigacao(u"host", u"EMP", u"sa", u"segredo"));
    ADD_FAILURE();
  } catch (const Failure& f) {
    EXPECT_THAT(ToUtf8(f.Description()), HasSubstr("Driver Que Nao Existe"));
    EXPECT_THAT(ToUtf8(f.Description()), Not(HasSubstr("segredo")));
  }
}

TEST(DalLigacaoSqliteTest, EmptyCatalogOpensTheDatabaseOfTheDsn) {
  AmbienteOdbc::Instancia();
  auto oDal = CriarDalLigacaoOdbc();
  ASSERT_TRUE(oDal->AbrirLigacao(StringLigacao(kDsnSqlite, u"", u"", u"")));
  // The file dsn.db is shared by the whole process, so the table may already be there when the
  // test is repeated.
  oDal->ExecutarComando(u"", u"CREATE TABLE IF NOT EXISTS DA_DSN (N INTEGER)", {});
  oDal->FecharLigacao();
  // The file starts with 0 bytes, so a larger size proves that the table went into the data
  // source's own database.
  EXPECT_GT(std::filesystem::file_size(AmbienteOdbc::Instancia().Pasta() / "dsn.db"), 0u);
}

// A database file that does not exist is not created: the open is refused,
// as for a database missing on a server, with the driver's SQLSTATE.
TEST(DalLigacaoSqliteTest, MissingDatabaseFileIsARefusedOpenAndNoFileAppears) {
  AmbienteOdbc& ambiente = AmbienteOdbc::Instancia();
  const std::filesystem::path em_falta = ambiente.Pasta() / "em_falta.db";
  const std::filesystem::path dsn_ini = ambiente.Pasta() / "odbc-em-falta.ini";
  // A data source of its own whose file is missing, asking for creation.
  std::ofstream(dsn_ini) << "[SemFicheiro]\nDriver=SQLite3\nDatabase=" << em_falta.string()
                         << "\nNoCreat=0\n";
  // Copied into a string, because a later setenv may invalidate the pointer. The variable is set
  // for certain, since Instancia was called above.
  const std::string odbcini = std::getenv("ODBCINI");
  struct Caso {
    Text ligacao;
    bool dsn_proprio;
  };
  // Two ways to reach the same missing file: as the catalog given over the shared data source, and
  // as the Database entry of a data source of its own.
  const Caso casos[] = {{StringLigacao(kDsnSqlite, FromUtf8(em_falta.string()), u"", u""), false},
                        {StringLigacao(u"SemFicheiro", u"", u"", u""), true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(ToUtf8(caso.ligacao));
    setenv("ODBCINI", (caso.dsn_proprio ? dsn_ini.string() : odbcini).c_str(), 1);
    auto oDal = CriarDalLigacaoOdbc();
    EXPECT_FALSE(oDal->AbrirLigacao(caso.ligacao));
    EXPECT_FALSE(std::filesystem::exists(em_falta));
    // The open only answers false; the reason is kept aside and read through the inspection
    // interface.
    const std::optional<Text> recusa = odbc::InspectionOf(*oDal)->LastRefusal();
    ASSERT_TRUE(recusa.has_value());
    EXPECT_THAT(ToUtf8(*recusa), StartsWith("[HY000] [SQLite]"));
  }
  // Later tests in this process look up their data sources in the shared odbc.ini.
  setenv("ODBCINI", odbcini.c_str(), 1);
}

// PostgreSQL alone checks logins and can lose a connection.
class PostgresqlLigacaoTest : public ::testing::Test {
 protected:
  BaseDados base{Motor::kPostgresql};
  // The pointer can be dereferenced here because base is built first, and its constructor throws
  // when there is no server.
  const ServidorPg& pg = *AmbienteOdbc::Instancia().Postgresql();
};

// A query prepared on PostgreSQL leaves nothing on the server's session (no
// prepared statement, no session setting), which a connection pooler could
// hand to another client between two runs; each run is planned for its own
// values.
TEST_F(PostgresqlLigacaoTest, PreparedQueriesLeaveNothingOnTheServersSession) {
  auto oDal = base.Abrir();
  auto consulta = PrepararConsultaEm(oDal, u"SELECT COUNT(*) AS N FROM DOCGCCAB WHERE NNUMDOC = ?");
  // By default PostgreSQL plans a prepared statement for its values five times before it considers
  // a generic plan, so eight runs go past that point.
  for (int32_t numero = 1; numero <= 8; ++numero) {
    EXPECT_EQ(consulta->Executar({Variant::I4(numero)})->Fields(u"N").integer, 0);
  }
  // This view lists only the statements of the session that asks, so it has to be read through
  // oDal itself.
  EXPECT_EQ(
      Consulta(*oDal, u"SELECT COUNT(*) AS N FROM pg_prepared_statements")->Fields(u"N").integer,
      0);
  EXPECT_EQ(Consulta(*oDal, u"SHOW plan_cache_mode")->Fields(u"plan_cache_mode").text, u"auto");
}

// Each attempt has exactly one wrong part: first the password, then the database, then the user.
// All three must answer false and not throw.
TEST_F(PostgresqlLigacaoTest, RefusedLoginsAnswerFalse) {
  auto oDal = CriarDalLigacaoOdbc();
  EXPECT_FALSE(
      oDal->AbrirLigacao(StringLigacao(kDsnPostgresql, base.Catalogo(), pg.user, u"wrong")));
  EXPECT_FALSE(
      oDal->AbrirLigacao(StringLigacao(kDsnPostgresql, u"nao_existe", pg.user, pg.password)));
  EXPECT_FALSE(
      oDal->AbrirLigacao(StringLigacao(kDsnPostgresql, base.Catalogo(), u"ninguem", pg.password)));
}

TEST_F(PostgresqlLigacaoTest, PasswordWithSeparatorsConnectsWhenQuoted) {
  // pa;ss}w{o=rd'"x goes to the driver in braces, which it takes for PWD.
  const Text quoted = EntreAspas(pg.semi_password);
  auto oDal = CriarDalLigacaoOdbc();
  ASSERT_TRUE(
      oDal->AbrirLigacao(StringLigacao(kDsnPostgresql, base.Catalogo(), pg.semi_user, quoted)));
  EXPECT_EQ(Consulta(*oDal, u"SELECT CURRENT_USER AS U")->Fields(u"U").text, pg.semi_user);
  // The same password with only its ";" part: the rest must not read as keywords.
  EXPECT_FALSE(oDal->AbrirLigacao(
      StringLigacao(kDsnPostgresql, base.Catalogo(), pg.semi_user, u"\"pa;UID=brevantor\"")));
}

// Without a catalog a data source is opened with SQLConnect, which takes the
// user and the password apart: a user with ";" opens there, and is refused
// when it would have to go into a connection string.
TEST_F(PostgresqlLigacaoTest, DataSourceWithoutCatalogTakesAnyUserAndPassword) {
  // Roles belong to the whole server and not to one database, so the catalog name is added to keep
  // this one unique.
  const Text papel = u"r;}{=" + base.Catalogo();
  Text literal;
  // CREATE ROLE takes no bound values, so the password is pasted as an SQL literal with each
  // single quote doubled: rd'x becomes rd''x.
  for (char16_t c : pg.semi_password) literal += c == u'\'' ? Text(u"''") : Text(1, c);
  base.Executar(u"CREATE ROLE \"" + papel + u"\" LOGIN PASSWORD '" + literal + u"'");
  auto oDal = CriarDalLigacaoOdbc();
  ASSERT_TRUE(oDal->AbrirLigacao(
      StringLigacao(kDsnPostgresql, u"", EntreAspas(papel), EntreAspas(pg.semi_password))));
  auto rs = Consulta(*oDal, u"SELECT CURRENT_USER AS U, CURRENT_DATABASE() AS D");
  EXPECT_EQ(rs->Fields(u"U").text, papel);
  // With no catalog the session lands in the database named in odbc.ini, not in the one created
  // for this test.
  EXPECT_EQ(rs->Fields(u"D").text, pg.database);
  EXPECT_THROW(oDal->AbrirLigacao(StringLigacao(kDsnPostgresql, base.Catalogo(), EntreAspas(papel),
                                                EntreAspas(pg.semi_password))),
               Failure);
  oDal->FecharLigacao();
  base.Executar(u"DROP ROLE \"" + papel + u"\"");
}

TEST_F(PostgresqlLigacaoTest, LostConnectionIsAFailure) {
  auto oDal = base.Abrir();
  auto pid = Consulta(*oDal, u"SELECT pg_backend_pid() AS PID");
  // Sent on the admin connection of base, so the session that ends is oDal's and not the one that
  // runs the command.
  base.Executar(u"SELECT pg_terminate_backend(?)",
                {Variant::I4(static_cast<int32_t>(pid->Fields(u"PID").integer))});
  EXPECT_THROW(Consulta(*oDal, u"SELECT * FROM DOCGCCAB"), Failure);
  EXPECT_THROW(oDal->ExecutarComando(u"", u"DELETE FROM DOCGCCAB", {}), Failure);
  // Closing a connection the server has already ended must not throw.
  oDal->FecharLigacao();
}

}  // namespace
}  // namespace brevantor::db_test
