// Saving credit notes end to end: the plug-in opened on a real company
// database through its configuration file, the host's document object, and
// the header row read back.
#include <gtest/gtest.h>

#include "db/empresa_teste.h"
#include "support/message_capture.h"

namespace brevantor::db_test {
namespace {

using brevantor::testing::CaixasCapturadas;
using namespace empresa_teste;

class GravarVendasTest : public ::testing::TestWithParam<Motor> {
 protected:
  GravarVendasTest() : db(GetParam()) {}

  // Writes the company's configuration file and opens a plug-in object on it.
  std::unique_ptr<Solucao> Abrir(const std::string& empresa, const BaseDados& base,
                                 const std::string& documentos = "NC,1;NCA,2;",
                                 const std::string& pesquisa = "FA,1;FT,2;") {
    EscreverConfiguracao(pasta, empresa,
                         Configuracao(base, LoginPorOmissao(base.motor()), documentos, pesquisa));
    auto solucao =
        std::make_unique<Solucao>(std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string())));
    EXPECT_EQ(solucao->ConnectionOpen(FromUtf8(empresa), u"ana"), kVariantTrue);
    return solucao;
  }

  static void Documento(const BaseDados& base, const Text& tipo, const Text& serie, int32_t numero,
                        int16_t ano, const Text& terceiro, const Text& data, int16_t nvias = 0,
                        const Variant& reason = Variant::String(u"")) {
    empresa_teste::Documento(base, tipo, serie, numero, ano, terceiro, data, reason, nvias);
  }

  // Invoices of customer C1 and the lines of its credit note NC-1-100-2023.
  void Historia(const BaseDados& base) {
    Documento(base, u"FT", u"2", 10, 2021, u"C1", u"2021-05-01");
    Linha(base, u"FT", u"2", 10, 2021, 1, u"A");
    Documento(base, u"FT", u"2", 15, 2022, u"C1", u"2022-03-01");
    Linha(base, u"FT", u"2", 15, 2022, 1, u"A");
    Linha(base, u"FT", u"2", 15, 2022, 2, u"C");
    Documento(base, u"FA", u"1", 3, 2022, u"C1", u"2022-02-01");
    Linha(base, u"FA", u"1", 3, 2022, 1, u"B");
    // Later, but another customer, a type not searched, or a header not counted.
    Documento(base, u"FA", u"1", 9, 2023, u"C2", u"2023-01-01");
    Linha(base, u"FA", u"1", 9, 2023, 1, u"B");
    Documento(base, u"FS", u"1", 4, 2023, u"C1", u"2023-01-01");
    Linha(base, u"FS", u"1", 4, 2023, 1, u"A");
    Documento(base, u"FT", u"2", 20, 2023, u"C1", u"2023-01-02", -1);
    Linha(base, u"FT", u"2", 20, 2023, 1, u"C");
    // A voided line of an invoice does not count either.
    Documento(base, u"FT", u"2", 21, 2023, u"C1", u"2023-01-03");
    Linha(base, u"FT", u"2", 21, 2023, 1, u"B", 1);

    Documento(base, u"NC", u"1", 100, 2023, u"C1", u"2023-02-01", 0, Variant::String(u"Devolução"));
    Linha(base, u"NC", u"1", 100, 2023, 1, u"A");
    Linha(base, u"NC", u"1", 100, 2023, 3, u"C");
    Linha(base, u"NC", u"1", 100, 2023, 2, u"B");
    Linha(base, u"NC", u"1", 100, 2023, 4, u"Z", 1);
  }

  BaseDados db;
  test_support::TempFolder pasta;
  CaixasCapturadas capturadas;
};

TEST_P(GravarVendasTest, CreditNoteGetsTheReferenceOfItsLines) {
  Historia(db);
  auto solucao = Abrir("EMP", db);
  Gravar(*solucao, Doc(u"NC", u"1", 100, 2023, u"C1"));
  EXPECT_TRUE(capturadas.caixas.empty());
  Cabecalho c = Ler(db, u"NC", u"1", 100, 2023);
  // Lines in ORDENACA order: A, B, C; C's latest document is FT-2-15-2022 again.
  EXPECT_EQ(c.reference.text, u"FT-2-15-2022;FA-1-3-2022;");
  EXPECT_EQ(c.reason.text, u"Devolução");
}

TEST_P(GravarVendasTest, EmptyReasonAndNoReferenceBecomeStars) {
  Documento(db, u"NC", u"1", 1, 2023, u"C1", u"2023-02-01");
  Linha(db, u"NC", u"1", 1, 2023, 1, u"SEM-HISTORIA");
  auto solucao = Abrir("EMP", db);
  Gravar(*solucao, Doc(u"NC", u"1", 1, 2023, u"C1"));
  EXPECT_TRUE(capturadas.caixas.empty());
  Cabecalho c = Ler(db, u"NC", u"1", 1, 2023);
  EXPECT_EQ(c.reference.text, u"*");
  EXPECT_EQ(c.reason.text, u"*");
}

TEST_P(GravarVendasTest, DocumentsThatAreNotCorrectiveAreLeftAlone) {
  Historia(db);
  // C,1 only occurs inside the entry NC,1.
  Documento(db, u"C", u"1", 100, 2023, u"C1", u"2023-02-01");
  Linha(db, u"C", u"1", 100, 2023, 1, u"A");
  auto solucao = Abrir("EMP", db);
  Gravar(*solucao, Doc(u"C", u"1", 100, 2023, u"C1"));
  Gravar(*solucao, Doc(u"NC", u"2", 100, 2023, u"C1"));
  EXPECT_EQ(Ler(db, u"C", u"1", 100, 2023).reference.text, u"antiga");
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
  EXPECT_TRUE(capturadas.caixas.empty());
}

TEST_P(GravarVendasTest, MissingHeaderWritesNothingAndSaysNothing) {
  auto solucao = Abrir("EMP", db);
  Gravar(*solucao, Doc(u"NC", u"1", 404, 2023, u"C1"));
  EXPECT_TRUE(capturadas.caixas.empty());
}

TEST_P(GravarVendasTest, SeriesIsTrimmedForTheListOnly) {
  Historia(db);
  Documento(db, u"NC", u" 1 ", 100, 2023, u"C1", u"2023-02-01");
  Linha(db, u"NC", u" 1 ", 100, 2023, 1, u"B");
  auto solucao = Abrir("EMP", db);
  Gravar(*solucao, Doc(u"NC", u" 1 ", 100, 2023, u"C1"));
  EXPECT_EQ(Ler(db, u"NC", u" 1 ", 100, 2023).reference.text, u"FA-1-3-2022;");
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
}

TEST_P(GravarVendasTest, FiveItemsAreCutAtSixtyCharacters) {
  Documento(db, u"NC", u"1", 1, 2023, u"C1", u"2023-02-01");
  for (int i = 0; i < 6; ++i) {
    const Text artigo = u"ART" + FromUtf8(std::to_string(i));
    Documento(db, u"FT", u"2", 11 + i, 2022, u"C1", u"2022-01-0" + FromUtf8(std::to_string(i + 1)));
    Linha(db, u"FT", u"2", 11 + i, 2022, 1, artigo);
    Linha(db, u"NC", u"1", 1, 2023, i + 1, artigo);
  }
  auto solucao = Abrir("EMP", db);
  Gravar(*solucao, Doc(u"NC", u"1", 1, 2023, u"C1"));
  EXPECT_EQ(Ler(db, u"NC", u"1", 1, 2023).reference.text,
            u"FT-2-11-2022;FT-2-12-2022;FT-2-13-2022;FT-2-14-2022;FT-2-15-");
}

TEST_P(GravarVendasTest, HostileTextsAreStoredAndMatchedVerbatim) {
  const Text cliente = u"O'B\"; DROP T;--";
  const Text artigo = u"A' OR '1'='1 /* ; */";
  const Text motivo = u"Robert'); DELETE FROM DOCGCLIN; --";
  Documento(db, u"FT", u"2", 15, 2022, cliente, u"2022-03-01");
  Linha(db, u"FT", u"2", 15, 2022, 1, artigo);
  Documento(db, u"FT", u"2", 16, 2022, u"outro", u"2022-04-01");
  Linha(db, u"FT", u"2", 16, 2022, 1, artigo);
  Documento(db, u"NC", u"1", 1, 2023, cliente, u"2023-02-01", 0, Variant::String(motivo));
  Linha(db, u"NC", u"1", 1, 2023, 1, artigo);
  auto solucao = Abrir("EMP", db);
  Gravar(*solucao, Doc(u"NC", u"1", 1, 2023, cliente));
  EXPECT_TRUE(capturadas.caixas.empty());
  Cabecalho c = Ler(db, u"NC", u"1", 1, 2023);
  EXPECT_EQ(c.reference.text, u"FT-2-15-2022;");
  EXPECT_EQ(c.reason.text, motivo);
}

TEST_P(GravarVendasTest, RefusedUpdateShowsTheDatabaseErrorAndLeavesTheRow) {
  Historia(db);
  if (GetParam() == Motor::kSqlite) {
    db.Executar(
        u"CREATE TRIGGER recusa BEFORE UPDATE ON DOCGCCAB BEGIN SELECT RAISE(ABORT, "
        u"'locked by the auditors'); END");
  } else {
    db.Executar(
        u"CREATE FUNCTION recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'locked by the "
        u"auditors'; END $$ LANGUAGE plpgsql");
    db.Executar(
        u"CREATE TRIGGER recusa BEFORE UPDATE ON DOCGCCAB FOR EACH ROW EXECUTE FUNCTION recusa()");
  }
  auto solucao = Abrir("EMP", db);
  Gravar(*solucao, Doc(u"NC", u"1", 100, 2023, u"C1"));
  ASSERT_EQ(capturadas.caixas.size(), 1u);
  EXPECT_EQ(capturadas.caixas[0].titulo, "OnVistaVendasGravar");
  EXPECT_EQ(capturadas.caixas[0].texto.rfind("Erro ", 0), 0u);
  EXPECT_NE(capturadas.caixas[0].texto.find("locked by the auditors"), std::string::npos);
  Cabecalho c = Ler(db, u"NC", u"1", 100, 2023);
  EXPECT_EQ(c.reference.text, u"antiga");
  EXPECT_EQ(c.reason.text, u"Devolução");
}

TEST_P(GravarVendasTest, FailuresOnTheWayShowOneBox) {
  Historia(db);
  Documento(db, u"NC", u"1", 7, 2023, u"C1", u"2023-02-01", 0, Variant::Null());
  struct Caso {
    std::string pesquisa;
    int32_t numero;
  };
  // An element without series; a header whose reason is NULL.
  for (const Caso& caso : {Caso{"FA;FT,2;", 100}, Caso{"FA,1;", 7}}) {
    capturadas.caixas.clear();
    auto solucao = Abrir("EMP", db, "NC,1;", caso.pesquisa);
    Gravar(*solucao, Doc(u"NC", u"1", caso.numero, 2023, u"C1"));
    ASSERT_EQ(capturadas.caixas.size(), 1u) << caso.pesquisa;
    EXPECT_EQ(capturadas.caixas[0].titulo, "OnVistaVendasGravar");
    EXPECT_EQ(Ler(db, u"NC", u"1", caso.numero, 2023).reference.text, u"antiga");
  }
}

TEST_P(GravarVendasTest, SaveAfterCloseShowsAMessage) {
  Historia(db);
  auto solucao = Abrir("EMP", db);
  solucao->ConnectionClose();
  Gravar(*solucao, Doc(u"NC", u"1", 100, 2023, u"C1"));
  ASSERT_EQ(capturadas.caixas.size(), 1u);
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
}

// Two companies opened on one thread: each save reaches its own database.
TEST_P(GravarVendasTest, TwoCompaniesOnOneThreadEachWriteTheirOwn) {
  BaseDados outra(GetParam());
  Historia(db);
  Historia(outra);
  auto primeira = Abrir("UM", db);
  auto segunda = Abrir("DOIS", outra);
  Gravar(*primeira, Doc(u"NC", u"1", 100, 2023, u"C1"));
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"FT-2-15-2022;FA-1-3-2022;");
  EXPECT_EQ(Ler(outra, u"NC", u"1", 100, 2023).reference.text, u"antiga");
  Gravar(*segunda, Doc(u"NC", u"1", 100, 2023, u"C1"));
  EXPECT_EQ(Ler(outra, u"NC", u"1", 100, 2023).reference.text, u"FT-2-15-2022;FA-1-3-2022;");
  EXPECT_TRUE(capturadas.caixas.empty());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, GravarVendasTest, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, GravarVendasTest, ::testing::Values(Motor::kPostgresql));

}  // namespace
}  // namespace brevantor::db_test
