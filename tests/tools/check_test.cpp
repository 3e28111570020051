// check on a real company: ready only when the configuration, the
// connection, the columns and the indexes are all as the plug-in needs, and
// each fault named with what mends it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "empresa_de_teste.h"

namespace brevantor::ferramenta_test {
namespace {

using ::testing::HasSubstr;

// The fixture's covering index of the search, and the narrower one a host
// database may have in its place.
constexpr char16_t kSemIndiceDaPesquisa[] = u"DROP INDEX IX_DOCGCLIN_ARTIGO";
// This index holds the first three of the six columns the search needs and lacks NNUMDOC, ANO and
// LINANU. A check that compared just the leading columns would accept it, so the case that uses it
// expects the index to be reported as missing.
constexpr char16_t kIndiceEstreito[] =
    u"CREATE INDEX IX_DOCGCLIN_ARTIGO_ESTREITO ON DOCGCLIN (ARTIGO, TPDOCUM, SERIE)";

// Runs each test once per database engine, on a company built anew for that test, so a test may
// damage its company freely.
class CheckTest : public ::testing::TestWithParam<Motor> {
 protected:
  // The history gives check a line to search for. Without it there would be no customer and
  // article to show as the sample answer.
  CheckTest() : empresa(GetParam()) { empresa.Historia(); }

  EmpresaDeTeste empresa;
};

// A company left as the fixture builds it passes every step of check. The texts asserted here are
// the healthy side of the faults in the next test.
TEST_P(CheckTest, ReadyCompanyExitsZero) {
  Corrida texto = empresa.Correr({"check", "EMP"});
  EXPECT_EQ(texto.codigo, 0) << texto.saida;
  EXPECT_THAT(texto.saida, HasSubstr("dorvane/KAVEN.EMP\"\n"));
  EXPECT_THAT(texto.saida, HasSubstr("16 of the 16 columns the commands use are usable\n"));
  EXPECT_THAT(texto.saida, HasSubstr("(ARTIGO, TPDOCUM, SERIE, NNUMDOC, ANO, LINANU), for the "
                                     "search: the lines of an article, covering the join and "
                                     "LINANU: \""));
  // The sample can be traced in Historia: article C was sold to C1 in FT 2/15 of 2022 alone, and
  // the default search list "FA,1;FT,2;" takes in type FT of series 2.
  EXPECT_THAT(texto.saida, HasSubstr("customer \"C1\", article \"C\": \"FT-2-15-2022;\" in "));
  // The newline before the word matters: "not ready" also contains "ready", but there a space
  // comes before it, so this expectation cannot pass on a failing company.
  EXPECT_THAT(texto.saida, HasSubstr("\nready\n"));
  // The SQL Server drivers of this bitness, and the one in use when the
  // installation names none.
  EXPECT_THAT(texto.saida, HasSubstr("ODBC (" + std::to_string(sizeof(void*) * 8) +
                                     "-bit)\n  SQL Server drivers: \"FreeTDS\"\n  in use: "
                                     "\"FreeTDS\", the default: not set by the line "
                                     "SqlServerDriver= of \"/etc/brevantor/brevantor.conf\"\n"));
  Corrida json = empresa.Correr({"check", "--json", "EMP"});
  EXPECT_EQ(json.codigo, 0);
  EXPECT_THAT(json.saida, HasSubstr("\"ready\": true"));
  // A null here means that at least one index needs no CREATE INDEX statement, the counterpart of
  // the "create it with" text of a missing index.
  EXPECT_THAT(json.saida, HasSubstr("\"create\": null"));
}

TEST_P(CheckTest, EachFaultIsNamedAndTheCompanyIsNotReady) {
  // The last case captures this by reference, which holds because the cases are called in the loop
  // below, inside this same function.
  const bool sqlite = GetParam() == Motor::kSqlite;
  struct Caso {
    // Damages one thing in a healthy company. The text beside it is what check must then say about
    // that thing.
    std::function<void(EmpresaDeTeste&)> estragar;
    std::string diz;
  } casos[] = {
      {[](EmpresaDeTeste& e) {
         e.db().Executar(kSemIndiceDaPesquisa);
         e.db().Executar(kIndiceEstreito);
       },
       "missing; create it with\n    CREATE INDEX IX_DOCGCLIN_ARTIGO_DOCUMENTO ON DOCGCLIN "
       "(ARTIGO, TPDOCUM, SERIE, NNUMDOC, ANO, LINANU);\n"},
      {[](EmpresaDeTeste& e) {
         // The column is dropped and added again because SQLite has no statement to change a
         // column's type, so the same two statements serve both engines. The new width of 20 is
         // below the 60 that check asks for.
         e.db().Executar(u"ALTER TABLE DOCGCCAB DROP COLUMN REFERENCE");
         e.db().Executar(u"ALTER TABLE DOCGCCAB ADD COLUMN REFERENCE VARCHAR(20)");
       },
       "DOCGCCAB.REFERENCE: holds 20 characters, 60 are needed\n"},
      {[](EmpresaDeTeste& e) { e.db().Executar(u"ALTER TABLE DOCGCCAB DROP COLUMN REASON"); },
       "DOCGCCAB.REASON: missing\n"},
      {[](EmpresaDeTeste& e) {
         // Grown past what the plug-in reads: it reads no value of it.
         std::ofstream(e.Caminho("dorvane/KAVEN.EMP"), std::ios::app)
             << std::string(5 * 1024 * 1024, ';');
       },
       "dorvane/KAVEN.EMP\" (the plug-in does not read it: it is not a regular file, or larger "
       "than the reader takes; every value is empty)\n"},
      {[](EmpresaDeTeste& e) { e.Configurar("NC,1;", "FA;FT,2;"); },
       "warning: line 11: DocumentosPesquisa: the entry \"FA\" has no \",\""},
      {[&](EmpresaDeTeste& e) {
         // SQLite creates a missing file when it can, so its path lies in a folder that does not
         // exist. PostgreSQL is simply asked for a database name it does not have.
         e.Configurar("NC,1;", "FA,1;", sqlite ? "/no/such/folder/x.db" : "no_such_database");
       },
       "database opened: no\n  refused: \"["},
  };
  for (Caso& caso : casos) {
    // Each case starts from its own healthy company. Were one shared, the faults would pile up and
    // a later case could be not ready because of an earlier one.
    EmpresaDeTeste estragada(GetParam());
    estragada.Historia();
    caso.estragar(estragada);
    Corrida corrida = estragada.Correr({"check", "EMP"});
    EXPECT_EQ(corrida.codigo, 1) << corrida.saida;
    EXPECT_THAT(corrida.saida, HasSubstr(caso.diz));
    EXPECT_THAT(corrida.saida, HasSubstr("\nnot ready\n"));
    Corrida json = estragada.Correr({"check", "--json", "EMP"});
    EXPECT_EQ(json.codigo, 1);
    EXPECT_THAT(json.saida, HasSubstr("\"ready\": false"));
  }
}

// The [Ligação] keys as the plug-in reads them, each fault a warning naming
// the file, the section and the key; and no database file is ever created.
TEST(CheckLigacaoTest, KeysThatKeepThePluginFromItsDatabaseAreWarnedOf) {
  // Built from the pointer size, so a build with 8-byte pointers expects "64-bit" in the messages.
  const std::string bits = std::to_string(sizeof(void*) * 8) + "-bit";
  struct Caso {
    std::string ligacao;  // the [Ligação] section, "" for none
    std::string diz;
  };
  // One company serves all the cases, since each rewrites the configuration file and leaves the
  // database alone.
  EmpresaDeTeste empresa(Motor::kSqlite);
  // The value is copied into a string because the variable is unset and set again further down.
  // ODBCINI must already be set when the test starts, as a string cannot be made from a null
  // pointer.
  const std::string odbcini = std::getenv("ODBCINI");
  // Adds a data source that exists but names a driver that is not installed. The case below asks
  // for "semdriver" in lower case and expects the spelling of this entry back, so names are
  // matched without regard to case.
  std::ofstream(odbcini, std::ios::app)
      << "\n[SemDriver]\nDriver=Driver Que Nao Existe\nDatabase=/x.db\n";
  // The folder of this path exists, so SQLite would be able to create the file. That is what makes
  // the check for its absence in the loop meaningful.
  const std::string em_falta = empresa.Caminho("em_falta.db");
  // The real catalog goes into the case with an empty Servidor, so that the empty key is what
  // keeps that connection from working.
  const std::string catalogo = ToUtf8(empresa.db().Catalogo());
  const Caso casos[] = {
      {"",
       "KAVEN.EMP\" [Ligação]: there is no such section: Servidor, Empresa, User, Password "
       "read as empty"},
      {"Servidor=BrevantorSqlite\r\nEmpresa=\r\n", "KAVEN.EMP\" [Ligação] Empresa: is empty"},
      {"Servidor=\r\nEmpresa=" + catalogo + "\r\n", "KAVEN.EMP\" [Ligação] Servidor: is empty"},
      {"Servidor=NaoExiste\r\nEmpresa=EMP\r\n",
       "[Ligação] Servidor: \"NaoExiste\" names no ODBC data source of " + bits +
           " programs, though there are "},
      {"Servidor=semdriver\r\nEmpresa=EMP\r\n",
       "[Ligação] Servidor: \"semdriver\" is the ODBC data source \"SemDriver\", whose driver "
       "\"Driver Que Nao Existe\" is not installed for " +
           bits + " programs"},
      {"Servidor=BrevantorSqlite\r\nEmpresa=" + em_falta + "\r\n",
       "database opened: no\n  refused: \"[HY000] [SQLite]connect failed\"\n"},
      // A SQL Server port where nothing listens (found free a moment ago).
      {"Servidor=127.0.0.1," + std::to_string(db_test::PortaLivre()) +
           "\r\nEmpresa=EMP\r\nUser=sa\r\nPassword=Pw-1234567\r\n",
       "through the ODBC driver \"FreeTDS\", database \"EMP\"\n  login:  SQL login, user \"sa\"\n"
       "  database opened: no\n  refused: \"[08S01] [FreeTDS][SQL Server]Unable to connect"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ligacao);
    // Truncating replaces the whole file, so nothing of the previous case remains. The section
    // name is written in Windows-1252 bytes, while the messages are expected in UTF-8. The stream
    // is a temporary, closed at the end of the statement, before the tool reads the file.
    std::ofstream(empresa.Caminho("dorvane/KAVEN.EMP"), std::ios::trunc)
        << (caso.ligacao.empty() ? "" : "[Liga\xe7\xe3o]\r\n" + caso.ligacao)
        << "[Retificativos]\r\nDocumentos=NC,1;\r\nDocumentosPesquisa=FA,1;\r\n";
    Corrida corrida = empresa.Correr({"check", "EMP"});
    EXPECT_EQ(corrida.codigo, 1);
    EXPECT_THAT(corrida.saida, HasSubstr(caso.diz)) << corrida.saida;
    EXPECT_THAT(corrida.saida, HasSubstr("\nnot ready\n"));
    // explain runs on the same configuration before the file check below, so that check covers
    // both commands.
    EXPECT_EQ(empresa.Correr({"explain", "EMP", "NC", "1", "1", "2023"}).codigo, 1);
    EXPECT_FALSE(std::filesystem::exists(em_falta)) << "a database file was created";
  }
  // The data sources seen may not be the host's.
  unsetenv("ODBCINI");
  // Servidor and Empresa are the working ones again, so the warning about the data source comes
  // from the environment and not from the names.
  std::ofstream(empresa.Caminho("dorvane/KAVEN.EMP"), std::ios::trunc)
      << "[Liga\xe7\xe3o]\r\nServidor=BrevantorSqlite\r\nEmpresa=" << catalogo << "\r\n";
  const Corrida sem_odbcini = empresa.Correr({"check", "EMP"});
  // The tool runs inside this process and shares its environment, so the variable is put back
  // right after the run and later tests find their data sources.
  setenv("ODBCINI", odbcini.c_str(), 1);
  EXPECT_THAT(sem_odbcini.saida, HasSubstr("[Ligação] Servidor: \"BrevantorSqlite\" names no ODBC "
                                           "data source"));
  EXPECT_EQ(sem_odbcini.codigo, 1);
}

// Separate suites put the engine at the front of the test names, so one engine can be chosen with
// a filter.
INSTANTIATE_TEST_SUITE_P(Sqlite, CheckTest, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, CheckTest, ::testing::Values(Motor::kPostgresql));

}  // namespace
}  // namespace brevantor::ferramenta_test
