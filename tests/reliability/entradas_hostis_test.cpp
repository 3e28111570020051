// Hostile input end to end: quotes, semicolons, comment markers and SQL
// keywords in every value the plug-in passes to the database; NULs; texts
// longer than their columns; company codes that try to leave the
// configuration folder; passwords with the connection string's own syntax.
#include <gtest/gtest.h>

#include <filesystem>

#include "medidas.h"
#include "support/message_capture.h"

namespace brevantor::reliability {
namespace {

using brevantor::testing::CaixasCapturadas;
using db_test::AmbienteOdbc;

class EntradasHostis : public ::testing::TestWithParam<Motor> {
 protected:
  std::unique_ptr<Solucao> AbrirEmpresa(const std::string& empresa, const std::string& configuracao,
                                        VariantBool esperado = kVariantTrue) {
    EscreverConfiguracao(pasta, empresa, configuracao);
    auto solucao =
        std::make_unique<Solucao>(std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string())));
    EXPECT_EQ(solucao->ConnectionOpen(FromUtf8(empresa), u"ana"), esperado);
    return solucao;
  }
  std::unique_ptr<Solucao> Abrir(const std::string& documentos = "NC,1;",
                                 const std::string& pesquisa = "FA,1;FT,2;") {
    return AbrirEmpresa("EMP", Configuracao(db, LoginPorOmissao(GetParam()), documentos, pesquisa));
  }
  int32_t Linhas() {
    auto oDal = db.Abrir();
    std::shared_ptr<Recordset> rs;
    oDal->ExecutarConsulta(u"", u"SELECT ARTIGO FROM DOCGCLIN", {}, rs, -1, 0);
    oDal->FecharLigacao();
    return rs->RecordCount();
  }

  BaseDados db{GetParam()};
  test_support::TempFolder pasta;
  CaixasCapturadas capturadas;
};

// Types and series (five characters at most), customer, article and reason
// that would change a statement built from text: they are found, written
// and left exactly as they are, and nothing else is touched.
TEST_P(EntradasHostis, SqlInEveryValueIsMatchedAndStoredVerbatim) {
  const Text cliente = u"x' OR '1'='1";
  const Text artigo = u"'; DROP TABLE DOCGCLIN; --";
  const Text motivo = u"'); DELETE FROM DOCGCCAB WHERE ('1'='1 /* */ --";
  // Searched: ('OR', --) and (/*, */); the later decoys are another type,
  // another customer, or the same customer's other article.
  Documento(db, u"'OR'", u"--", 7, 2022, cliente, u"2022-01-01");
  Linha(db, u"'OR'", u"--", 7, 2022, 1, artigo);
  Documento(db, u"/*", u"*/", 8, 2022, cliente, u"2022-01-02");
  Linha(db, u"/*", u"*/", 8, 2022, 1, u"NULL");
  Documento(db, u"OR", u"--", 9, 2023, cliente, u"2023-01-01");
  Linha(db, u"OR", u"--", 9, 2023, 1, artigo);
  Documento(db, u"'OR'", u"--", 10, 2023, u"x", u"2023-01-01");
  Linha(db, u"'OR'", u"--", 10, 2023, 1, artigo);
  Documento(db, u"/*", u"*/", 11, 2023, cliente, u"2023-01-01");
  Linha(db, u"/*", u"*/", 11, 2023, 1, u"null");
  Documento(db, u"N'C", u"--1", 1, 2023, cliente, u"2023-02-01", Variant::String(motivo));
  Linha(db, u"N'C", u"--1", 1, 2023, 1, artigo);
  Linha(db, u"N'C", u"--1", 1, 2023, 2, u"NULL");
  const int32_t linhas = Linhas();

  auto solucao = Abrir("N'C,--1;", "'OR',--;/*,*/;");
  Gravar(*solucao, Doc(u"N'C", u"--1", 1, 2023, cliente));
  EXPECT_TRUE(capturadas.caixas.empty());
  Cabecalho c = Ler(db, u"N'C", u"--1", 1, 2023);
  EXPECT_EQ(c.reference.text, u"'OR'----7-2022;/*-*/-8-2022;");
  EXPECT_EQ(c.reason.text, motivo);
  EXPECT_EQ(Linhas(), linhas);
  EXPECT_EQ(Ler(db, u"'OR'", u"--", 10, 2023).reference.text, u"antiga");
}

// A NUL inside the customer code of the host's document: the customer
// "C1<NUL>X" is not the customer "C1", so C1's invoice is not referenced.
// The database either finds nothing (a star) or refuses the text with a box;
// the row is then written whole or not at all.
TEST_P(EntradasHostis, NulInsideABoundTextIsNotCutThere) {
  Fatura(db);
  NotaDeCredito(db, 100);
  auto solucao = Abrir();
  Gravar(*solucao, Doc(u"NC", u"1", 100, 2023, Text(u"C1\0X", 4)));
  Cabecalho c = Ler(db, u"NC", u"1", 100, 2023);
  EXPECT_NE(c.reference.text, kReferenciaNota);
  if (capturadas.caixas.empty()) {
    EXPECT_EQ(c.reference.text, u"*");
  } else {
    EXPECT_EQ(capturadas.caixas.size(), 1u);
    EXPECT_EQ(c.reference.text, u"antiga");
  }
}

// Keys far longer than their columns find no row: nothing written, no box.
TEST_P(EntradasHostis, LongKeysFindNothing) {
  Fatura(db);
  NotaDeCredito(db, 100);
  auto solucao = Abrir("NC,1;" + std::string(5000, 'N') + ",1;");
  const Text longo(10000, u'N');
  Gravar(*solucao, Doc(longo, u"1", 100, 2023, u"C1"));
  Gravar(*solucao, Doc(u"NC", u"1", 100, 2023, longo));
  EXPECT_TRUE(capturadas.caixas.empty());
  EXPECT_NE(Ler(db, u"NC", u"1", 100, 2023).reference.text, kReferenciaNota);
}

// A reference longer than the host's column: PostgreSQL refuses it (one box,
// row untouched); SQLite does not enforce declared lengths and keeps it.
TEST_P(EntradasHostis, ReferenceLongerThanTheColumn) {
  Fatura(db);
  NotaDeCredito(db, 100);
  if (GetParam() == Motor::kPostgresql) {
    db.Executar(u"ALTER TABLE DOCGCCAB ALTER COLUMN REFERENCE TYPE VARCHAR(10)");
    db.Executar(u"UPDATE DOCGCCAB SET REFERENCE = 'antiga'");
  }
  auto solucao = Abrir();
  GravarNota(*solucao, 100);
  Cabecalho c = Ler(db, u"NC", u"1", 100, 2023);
  if (GetParam() == Motor::kPostgresql) {
    ASSERT_EQ(capturadas.caixas.size(), 1u);
    EXPECT_EQ(capturadas.caixas[0].titulo, "OnVistaVendasGravar");
    EXPECT_EQ(c.reference.text, u"antiga");
    EXPECT_EQ(c.reason.text, u"Devolução");
  } else {
    EXPECT_TRUE(capturadas.caixas.empty());
    EXPECT_EQ(c.reference.text, kReferenciaNota);
  }
}

// Company codes that would name another company's file, or none at all:
// the plug-in never ends up on the database of the company EMP, neither
// through its keys nor through the connection settings. The folder KAVEN.X
// lets "X/../KAVEN.EMP" reach EMP's file when a reader takes the path as
// it is composed.
TEST_P(EntradasHostis, CompanyCodesThatTryToLeaveTheFolder) {
  Fatura(db);
  NotaDeCredito(db, 100);
  EscreverConfiguracao(pasta, "EMP", Configuracao(db, LoginPorOmissao(GetParam())));
  std::filesystem::create_directories(pasta.PathOf("dorvane/KAVEN.X"));
  for (const Text& codigo :
       {Text(u".."), Text(u"EMP\0x", 5), Text(u"\0EMP", 4), Text(u"../dorvane/KAVEN.EMP"),
        Text(u"X/../KAVEN.EMP"), Text(u"X\\..\\KAVEN.EMP"), Text(u"EMP::$DATA"), Text(u"EMP."),
        Text(u"EMP "), Text(300, u'E')}) {
    SCOPED_TRACE(ToUtf8(codigo));
    capturadas.caixas.clear();
    Solucao solucao(std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string())));
    EXPECT_EQ(solucao.ConnectionOpen(codigo, u"ana"), kVariantFalse);
    EXPECT_LE(capturadas.caixas.size(), 1u);
    EXPECT_EQ(solucao.EstadoAtual().msDocumentos, u"");
    GravarNota(solucao, 100);
    EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
  }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, EntradasHostis, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, EntradasHostis, ::testing::Values(Motor::kPostgresql));

using PostgresqlPassword = EntradasHostis;

// The fixture's second role has a password with ";", "}", "=" and quotes.
TEST_P(PostgresqlPassword, PasswordWithConnectionStringSyntax) {
  const db_test::ServidorPg* pg = AmbienteOdbc::Instancia().Postgresql();
  Fatura(db);
  NotaDeCredito(db, 100);
  db.Executar(u"GRANT ALL ON DOCGCCAB, DOCGCLIN TO " + pg->semi_user);
  auto solucao = AbrirEmpresa("EMP", Configuracao(db, {pg->semi_user, pg->semi_password}));
  GravarNota(*solucao, 100);
  EXPECT_TRUE(capturadas.caixas.empty());
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, kReferenciaNota);

  // Wrong passwords of the same kind: the open answers false and says nothing.
  for (const Text& errada :
       {pg->semi_password + u"x", Text(u"a;Password=" + pg->semi_password), Text(u"}{;='\"")}) {
    auto fechada = AbrirEmpresa("OUTRA", Configuracao(db, {pg->semi_user, errada}), kVariantFalse);
    EXPECT_TRUE(capturadas.caixas.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Postgresql, PostgresqlPassword, ::testing::Values(Motor::kPostgresql));

}  // namespace
}  // namespace brevantor::reliability
