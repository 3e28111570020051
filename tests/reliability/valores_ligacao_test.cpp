// Connection settings that hold the connection string's own syntax. No value
// adds a keyword for the driver: one that the driver cannot take as one
// value stops the open, before any connection, with one box that names the
// setting; one that it can take opens as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "medidas.h"
#include "support/message_capture.h"

namespace brevantor::reliability {
namespace {

using brevantor::testing::CaixasCapturadas;
using db_test::AmbienteOdbc;

// What the SQLite driver reads as one more keyword: load this library.
const std::string kCarregar = std::string(";LoadExt=") + BREVANTOR_ARMADILHA + ";y=";

class ValoresLigacao : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv("BREVANTOR_ARMADILHA"); }

  VariantBool Abrir(const Ligacao& ligacao) {
    capturadas.caixas.clear();
    EscreverConfiguracao(pasta, "EMP", Configuracao(ligacao));
    Solucao solucao(std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string())));
    return solucao.ConnectionOpen(u"EMP", u"ana");
  }

  // The open answers false with one box that names the setting and never
  // shows the password; the library was not loaded.
  void Recusada(const Ligacao& ligacao, const std::string& definicao) {
    SCOPED_TRACE(definicao);
    EXPECT_EQ(Abrir(ligacao), kVariantFalse);
    ASSERT_EQ(capturadas.caixas.size(), 1u);
    const std::string& texto = capturadas.caixas[0].texto;
    EXPECT_EQ(capturadas.caixas[0].titulo, "Ligação ao Servidor");
    EXPECT_NE(texto.find(definicao), std::string::npos) << texto;
    if (!ligacao.password.empty()) {
      EXPECT_EQ(texto.find(ligacao.password), std::string::npos);
    }
    EXPECT_EQ(std::getenv("BREVANTOR_ARMADILHA"), nullptr) << "the driver loaded the library";
  }

  test_support::TempFolder pasta;
  CaixasCapturadas capturadas;
};

TEST_F(ValoresLigacao, SqliteSettingsThatWouldLoadALibraryAreRefused) {
  BaseDados db(Motor::kSqlite);
  const Ligacao propria = LigacaoDe(db, {});
  const std::string ficheiro = (pasta.Path() / "x.db").string();
  struct Caso {
    Ligacao ligacao;
    std::string definicao;
  };
  const Caso casos[] = {{{propria.servidor, ficheiro + kCarregar, "", ""}, "[Ligação] Empresa"},
                        {{propria.servidor, ficheiro, "u" + kCarregar, "pw"}, "[Ligação] User"},
                        {{propria.servidor, ficheiro, "u", "pw" + kCarregar}, "[Ligação] Password"},
                        {{propria.servidor + kCarregar, ficheiro, "", ""}, "[Ligação] Servidor"}};
  for (const Caso& c : casos) {
    Recusada(c.ligacao, c.definicao);
    EXPECT_FALSE(std::filesystem::exists(ficheiro)) << "a connection was attempted";
  }

  // Braces and "=" without a ";" reach the driver as they are: the file of
  // that very name opens (the driver creates none).
  const std::string estranho = (pasta.Path() / "a=b{c}.db").string();
  std::ofstream(estranho).close();
  EXPECT_EQ(Abrir({propria.servidor, estranho, "", ""}), kVariantTrue);
  EXPECT_TRUE(capturadas.caixas.empty());
}

using PostgresqlValoresLigacao = ValoresLigacao;

// The password may hold anything (it goes in braces, which this driver takes
// for it: PostgresqlPassword saves with such a password); the user and the
// database may not hold a ";" or begin with "{".
TEST_F(PostgresqlValoresLigacao, UserAndDatabaseThatWouldAddKeywordsAreRefused) {
  const db_test::ServidorPg* pg = AmbienteOdbc::Instancia().Postgresql();
  ASSERT_NE(pg, nullptr);
  BaseDados db(Motor::kPostgresql);
  const Ligacao dono = LigacaoDe(db, LoginPorOmissao(Motor::kPostgresql));
  const std::string outro = ";UID=" + ToUtf8(pg->semi_user);
  Recusada({dono.servidor, dono.empresa + outro, dono.user, dono.password}, "[Ligação] Empresa");
  Recusada({dono.servidor, "{" + dono.empresa + "}", dono.user, dono.password},
           "[Ligação] Empresa");
  Recusada({dono.servidor, dono.empresa, dono.user + outro, dono.password}, "[Ligação] User");

  // With no database the data source opens with SQLConnect, its user and
  // password apart from any connection string.
  EXPECT_EQ(Abrir({dono.servidor, "", ToUtf8(pg->semi_user), ToUtf8(pg->semi_password)}),
            kVariantTrue);
  EXPECT_TRUE(capturadas.caixas.empty());
}

}  // namespace
}  // namespace brevantor::reliability
