// check on a real company: ready only when the configuration, the
// connection, the columns and the indexes are all as the plug-in needs, and
// each fault named with what mends it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
constexpr char16_t kIndiceEstreito[] =
    u"CREATE INDEX IX_DOCGCLIN_ARTIGO_ESTREITO ON DOCGCLIN (ARTIGO, TPDOCUM, SERIE)";

class CheckTest : public ::testing::TestWithParam<Motor> {
 protected:
  CheckTest() : empresa(GetParam()) { empresa.Historia(); }

  EmpresaDeTeste empresa;
};

TEST_P(CheckTest, ReadyCompanyExitsZero) {
  Corrida texto = empresa.Correr({"check", "EMP"});
  EXPECT_EQ(texto.codigo, 0) << texto.saida;
  EXPECT_THAT(texto.saida, HasSubstr("dorvane/KAVEN.EMP\n"));
  EXPECT_THAT(texto.saida, HasSubstr("16 of the 16 columns the commands use are usable\n"));
  EXPECT_THAT(texto.saida, HasSubstr("(ARTIGO, TPDOCUM, SERIE, NNUMDOC, ANO, LINANU), for the "
                                     "search: the lines of an article, covering the join and "
                                     "LINANU: \""));
  EXPECT_THAT(texto.saida, HasSubstr("customer \"C1\", article \"C\": FT-2-15-2022; in "));
  EXPECT_THAT(texto.saida, HasSubstr("\nready\n"));
  Corrida json = empresa.Correr({"check", "--json", "EMP"});
  EXPECT_EQ(json.codigo, 0);
  EXPECT_THAT(json.saida, HasSubstr("\"ready\": true"));
  EXPECT_THAT(json.saida, HasSubstr("\"create\": null"));
}

TEST_P(CheckTest, EachFaultIsNamedAndTheCompanyIsNotReady) {
  const bool sqlite = GetParam() == Motor::kSqlite;
  struct Caso {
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
       "dorvane/KAVEN.EMP (the plug-in does not read it: it is not a regular file, or larger "
       "than the reader takes; every value is empty)\n"},
      {[](EmpresaDeTeste& e) { e.Configurar("NC,1;", "FA;FT,2;"); },
       "warning: line 11: DocumentosPesquisa: the entry \"FA\" has no \",\""},
      {[&](EmpresaDeTeste& e) {
         e.Configurar("NC,1;", "FA,1;", sqlite ? "/no/such/folder/x.db" : "no_such_database");
       },
       "database opened: no\n  refused: ["},
  };
  for (Caso& caso : casos) {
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

INSTANTIATE_TEST_SUITE_P(Sqlite, CheckTest, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, CheckTest, ::testing::Values(Motor::kPostgresql));

}  // namespace
}  // namespace brevantor::ferramenta_test
