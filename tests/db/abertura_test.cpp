// What the plug-in's open meets when the database is not there: a SQLite
// file that does not exist is not created, a SQL Server port where nothing
// listens ends within the login bound; both answer false without a box, the
// driver's SQLSTATE kept for the support tool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "dal/odbc/odbc_inspection.h"
#include "db/empresa_teste.h"
#include "support/message_capture.h"

namespace brevantor::empresa_teste {
namespace {

using ::testing::MatchesRegex;

class AberturaTest : public ::testing::Test {
 protected:
  AberturaTest() { db_test::AmbienteOdbc::Instancia(); }

  // ConnectionOpen of company EMP with these keys, and the refusal that the
  // installation's data-access component keeps for the same settings.
  std::optional<Text> Abrir(const Ligacao& ligacao) {
    EscreverConfiguracao(pasta, "EMP", Configuracao(ligacao));
    Solucao solucao(std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string())));
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantFalse);
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_TRUE(capturadas.caixas.empty());
    auto oDal = CriarDalLigacaoOdbc();
    EXPECT_FALSE(oDal->AbrirLigacao(
        db_test::StringLigacao(FromUtf8(ligacao.servidor), FromUtf8(ligacao.empresa),
                               FromUtf8(ligacao.user), FromUtf8(ligacao.password))));
    return odbc::InspectionOf(*oDal)->LastRefusal();
  }

  test_support::TempFolder pasta;
  brevantor::testing::CaixasCapturadas capturadas;
  double segundos = 0;
};

TEST_F(AberturaTest, SqliteFileThatDoesNotExistIsNotCreated) {
  const std::string em_falta = pasta.PathOf("em_falta.db");
  const std::optional<Text> recusa = Abrir({ToUtf8(db_test::kDsnSqlite), em_falta, "", ""});
  EXPECT_FALSE(std::filesystem::exists(em_falta));
  ASSERT_TRUE(recusa.has_value());
  EXPECT_EQ(*recusa, u"[HY000] [SQLite]connect failed");
}

// The SQL Server road through FreeTDS, the port written as SQL Server's
// drivers take it ("host,port").
TEST_F(AberturaTest, FreeTdsPortWhereNothingListensEndsWithinTheLoginBound) {
  const std::optional<Text> recusa =
      Abrir({"127.0.0.1," + std::to_string(db_test::PortaLivre()), "EMP", "sa", "Pw-1234567"});
  EXPECT_LT(segundos, DefinicoesOdbc{}.segundos_ligacao);
  ASSERT_TRUE(recusa.has_value());
  EXPECT_THAT(ToUtf8(*recusa), MatchesRegex("\\[08S01\\] \\[FreeTDS\\]\\[SQL Server\\]Unable to "
                                            "connect(.|\n)*"));
}

}  // namespace
}  // namespace brevantor::empresa_teste
