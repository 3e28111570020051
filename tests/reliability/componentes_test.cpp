// Outside components that cannot be created or that fail, with the real
// ones behind them on a SQLite company: every failure is one box, and the
// same plug-in object opens and saves normally once the failure is gone.
// No box ever shows the database password, whatever a component says.
#include <gtest/gtest.h>

#include "dal/comandos/dal_comandos.h"
#include "medidas.h"
#include "support/message_capture.h"

namespace brevantor::reliability {
namespace {

using brevantor::testing::CaixasCapturadas;

// With the connection string's "=" and "}" (a ";" the SQLite driver cannot
// take: ValoresLigacao).
constexpr char16_t kPassword[] = u"Segredo=42}";

class Componentes : public ::testing::Test {
 protected:
  Componentes() {
    Fatura(db);
    NotaDeCredito(db, 100);
    EscreverConfiguracao(pasta, "EMP", Configuracao(db, {u"ana", kPassword}));
  }

  void EsperarUmaCaixa(const std::string& titulo) {
    ASSERT_EQ(capturadas.caixas.size(), 1u);
    EXPECT_EQ(capturadas.caixas[0].titulo, titulo);
    EXPECT_EQ(capturadas.caixas[0].texto.rfind("Erro ", 0), 0u);
    EXPECT_EQ(capturadas.caixas[0].texto.find(ToUtf8(kPassword)), std::string::npos)
        << capturadas.caixas[0].texto;
    capturadas.caixas.clear();
  }

  void GravarBem(Solucao& solucao) {
    GravarNota(solucao, 100);
    EXPECT_TRUE(capturadas.caixas.empty());
    EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, kReferenciaNota);
    db.Executar(u"UPDATE DOCGCCAB SET REFERENCE = 'antiga'");
  }

  BaseDados db{Motor::kSqlite};
  test_support::TempFolder pasta;
  std::shared_ptr<FactoryReal> factory =
      std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string()));
  CaixasCapturadas capturadas;
};

TEST_F(Componentes, FailureAtEveryStepOfOpenLeavesTheObjectUsable) {
  // A failure before the new component was made leaves the previous
  // connection in use, and a save right after is written whole with no box;
  // from the new component on, the object has no open connection, and the
  // save tells so and writes nothing.
  struct Passo {
    const char* nome;
    bool ligacao_anterior;
  };
  const Passo passos[] = {
      {"CriarPastaBase", true},    {"ObterPasta", true},      {"CriarSistemaFicheiros", true},
      {"PastaExiste", true},       {"CriarDalLigacao", true}, {"CriarConfigLigacao", false},
      {"CarregarFicheiro", false}, {"ObterServidor", false},  {"ObterBaseDados", false},
      {"ObterUtilizador", false},  {"ObterPassword", false},  {"AbrirLigacao", false},
  };
  Solucao solucao(factory);
  ASSERT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantTrue);
  for (const Passo& passo : passos) {
    SCOPED_TRACE(passo.nome);
    factory->falhas->nomes = {passo.nome};
    factory->falhas->descricao = u"o componente falhou";
    EXPECT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantFalse);
    EsperarUmaCaixa("Ligação ao Servidor");
    GravarNota(solucao, 100);
    if (passo.ligacao_anterior) {
      EXPECT_TRUE(capturadas.caixas.empty());
      EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, kReferenciaNota);
      db.Executar(u"UPDATE DOCGCCAB SET REFERENCE = 'antiga'");
    } else {
      EsperarUmaCaixa("OnVistaVendasGravar");
      EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
    }

    factory->falhas->nomes.clear();
    EXPECT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantTrue);
    GravarBem(solucao);
  }
}

// The component opening the database repeats the password in its error.
TEST_F(Componentes, OpenErrorEchoingThePasswordIsMasked) {
  factory->falhas->nomes = {"AbrirLigacao"};
  factory->falhas->descricao = u"login ana/" + Text(kPassword) + u" refused";
  Solucao solucao(factory);
  EXPECT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantFalse);
  EsperarUmaCaixa("Ligação ao Servidor");
}

// The second reading of the settings (asked for when the file lacks the
// user) fails, after the password has been read.
TEST_F(Componentes, FailureOfTheSecondReadingHidesThePassword) {
  EscreverConfiguracao(pasta, "EMP", Configuracao(db, {u"", kPassword}));
  for (const char* passo : {"DefinirModo", "RecolherDefinicoes"}) {
    SCOPED_TRACE(passo);
    factory->falhas->nomes = {passo};
    factory->falhas->descricao = u"nada recolhido para a password " + Text(kPassword);
    Solucao solucao(factory);
    EXPECT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantFalse);
    EsperarUmaCaixa("Ligação ao Servidor");
  }
}

// Every statement of a save can fail: one box of the save, the row untouched,
// and the next save works.
TEST_F(Componentes, FailingStatementsDuringASave) {
  Solucao solucao(factory);
  ASSERT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantTrue);
  for (const char* operacao : {"ExecutarConsulta", "ExecutarComando"}) {
    SCOPED_TRACE(operacao);
    factory->falhas->nomes = {operacao};
    factory->falhas->descricao = u"a base caiu";
    GravarNota(solucao, 100);
    EsperarUmaCaixa("OnVistaVendasGravar");
    EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
    factory->falhas->nomes.clear();
    GravarBem(solucao);
  }
}

// A data-access component whose error repeats the password it was opened
// with: the box of the save does not show it either.
TEST_F(Componentes, StatementErrorEchoingThePasswordIsMasked) {
  Solucao solucao(factory);
  ASSERT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantTrue);
  factory->falhas->nomes = {"ExecutarComando"};
  factory->falhas->descricao = u"login ana/" + Text(kPassword) + u" lost";
  GravarNota(solucao, 100);
  EsperarUmaCaixa("OnVistaVendasGravar");
}

// Closing with a close that fails: no box, and the object opens again.
TEST_F(Componentes, FailingCloseIsIgnored) {
  Solucao solucao(factory);
  ASSERT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantTrue);
  factory->falhas->nomes = {"FecharLigacao"};
  EXPECT_EQ(solucao.ConnectionClose(), kVariantTrue);
  EXPECT_EQ(solucao.ConnectionValidate(u"OUTRA", u"ana"), kVariantFalse);
  EXPECT_EQ(capturadas.caixas.size(), 1u);  // the validation's own message
  capturadas.caixas.clear();
  factory->falhas->nomes.clear();
  EXPECT_EQ(solucao.ConnectionValidate(u"EMP", u"ana"), kVariantTrue);
  GravarBem(solucao);
}

}  // namespace
}  // namespace brevantor::reliability
