// Opening, validating and closing the plug-in for a company, with recording
// components in place of the installation's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "dal/comandos/dal_comandos.h"
#include "platform/message_box.h"
#include "platform/module_folder.h"
#include "platform/withheld_message.h"
#include "plugin/solucao.h"
#include "support/message_capture.h"
#include "support/recording_components.h"

namespace brevantor::testing {
namespace {

using ::testing::ElementsAre;

// Each test starts with a fresh recording factory, which logs the calls on its components, and
// with message boxes captured instead of shown. Tests create their own Solucao, often after
// setting up the factory.
class LigacaoTest : public ::testing::Test {
 protected:
  // The command module keeps its component outside any Solucao, so it outlives the object that set
  // it. Clearing it before and after keeps one test's component out of the next.
  void SetUp() override { DalComandos::ConnectionSet(nullptr); }
  void TearDown() override { DalComandos::ConnectionSet(nullptr); }

  // Returns the logged calls that begin with the prefix, in call order. A prefix is needed because
  // some entries carry an argument, as in "AbrirLigacao #2". It reads the current factory, so a
  // test that replaces the factory sees only the newest log.
  std::vector<std::string> ChamadasCom(const std::string& prefixo) const {
    std::vector<std::string> r;
    for (const auto& c : factory->registo->chamadas) {
      if (c.rfind(prefixo, 0) == 0) r.push_back(c);
    }
    return r;
  }
  // Empties the log only. The list of created components stays, so the numbers after # go on
  // counting from the constructor's component.
  void EsquecerChamadas() { factory->registo->chamadas.clear(); }

  std::shared_ptr<FactoryGravadora> factory = std::make_shared<FactoryGravadora>();
  CaixasCapturadas capturadas;
};

TEST_F(LigacaoTest, SuccessfulOpenHandsTheComponentToTheCommandModule) {
  Solucao solucao(factory);
  EXPECT_EQ(solucao.ConnectionOpen(u"EMP1", u"ana"), kVariantTrue);
  const auto& e = solucao.EstadoAtual();
  EXPECT_EQ(e.msEmpresa, u"EMP1");
  EXPECT_EQ(e.msUserLogin, u"ana");
  // Creating a Solucao already makes a component, so the one belonging to an open is criados[1],
  // logged as #2.
  ASSERT_EQ(factory->criados.size(), 2u);  // one at creation, one for the open
  EXPECT_EQ(e.moDal, factory->criados[1]);
  EXPECT_EQ(DalComandos::ComponenteDaThread(), e.moDal);
  EXPECT_TRUE(capturadas.caixas.empty());
  EXPECT_EQ(e.msServidor, u"srv");
  EXPECT_EQ(e.msPasswordBD, u"pw");
}

TEST_F(LigacaoTest, OpenRunsItsStepsInOrder) {
  Solucao solucao(factory);
  // Drops the constructor's own CriarDalLigacao, which would otherwise stand at the head of the
  // log.
  EsquecerChamadas();
  solucao.ConnectionOpen(u"EMP1", u"ana");
  // The component is created before the settings are loaded, and the connection is opened only
  // after all four values have been read.
  EXPECT_THAT(factory->registo->chamadas,
              ElementsAre("CriarPastaBase", "ObterPasta", "CriarSistemaFicheiros",
                          "PastaExiste /nao/existe" + ToUtf8(PathSeparator()) + "dorvane",
                          "CriarDalLigacao", "CriarConfigLigacao",
                          ::testing::StartsWith("CarregarFicheiro "), "ObterServidor",
                          "ObterBaseDados", "ObterUtilizador", "ObterPassword", "AbrirLigacao #2"));
}

TEST_F(LigacaoTest, EmptyUserLeadsToOneSecondReading) {
  struct Caso {
    const char* rotulo;
    Definicoes primeira;
    bool segunda_leitura;
  };
  // A blank server, database or user each causes the second reading; a blank password does not.
  const Caso casos[] = {
      {"all four given", {u"s", u"b", u"u", u"p"}, false},
      {"no password: it plays no part", {u"s", u"b", u"u", u""}, false},
      {"no server", {u"", u"b", u"u", u"p"}, true},
      {"no database", {u"s", u"", u"u", u"p"}, true},
      {"no user", {u"s", u"b", u"", u"p"}, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.rotulo);
    factory = std::make_shared<FactoryGravadora>();
    factory->primeira = caso.primeira;
    // All blank, so values kept from the first reading would show up in the results below.
    factory->segunda = {u"", u"", u"", u""};
    Solucao solucao(factory);
    solucao.ConnectionOpen(u"E", u"u");
    auto getters = ChamadasCom("Obter");
    // ObterPasta shares the prefix but looks up the folder, so it is taken out to leave the
    // settings getters alone.
    getters.erase(std::remove(getters.begin(), getters.end(), "ObterPasta"), getters.end());
    if (caso.segunda_leitura) {
      // The mode is set and the settings are gathered again once; all four getters then run a
      // second time, giving eight calls, and there is no third attempt.
      EXPECT_THAT(ChamadasCom("DefinirModo"), ElementsAre("DefinirModo 0"));
      EXPECT_THAT(ChamadasCom("Recolher"), ElementsAre("RecolherDefinicoes"));
      EXPECT_THAT(getters, ElementsAre("ObterServidor", "ObterBaseDados", "ObterUtilizador",
                                       "ObterPassword", "ObterServidor", "ObterBaseDados",
                                       "ObterUtilizador", "ObterPassword"));
      // Whatever the second reading gives is used, empty or not.
      EXPECT_EQ(solucao.EstadoAtual().msServidor, u"");
      // Even with a blank server and database the connection is still tried. User and password are
      // both blank as well, so the string ends in integrated security.
      EXPECT_EQ(factory->criados[1]->ultima_ligacao(),
                u"Provider=MSDataShape;Data Provider=SQLOLEDB;Data Source=;Initial Catalog="
                u";Integrated Security=SSPI;");
    } else {
      EXPECT_TRUE(ChamadasCom("DefinirModo").empty());
      EXPECT_EQ(getters.size(), 4u);
    }
  }
}

TEST_F(LigacaoTest, ConnectionStringTails) {
  struct Caso {
    Definicoes definicoes;
    std::u16string ligacao;
  };
  const Text inicio =
      u"Provider=MSDataShape;Data Provider=SQLOLEDB;Data Source=srv;Initial Catalog=bd";
  // Integrated security is chosen only when user and password are both blank; with either one
  // given, both are written. A value with a semicolon, a leading equals sign, an outer blank or a
  // line break goes in double quotes, while an equals sign further in does not need them. A value
  // with double quotes goes in single quotes, and one with both kinds goes in double quotes with
  // the inner ones doubled.
  const Caso casos[] = {
      {{u"srv", u"bd", u"sa", u"x"}, inicio + u";User Id=sa;Password=x; "},
      {{u"srv", u"bd", u"sa", u""}, inicio + u";User Id=sa;Password=; "},
      {{u"srv", u"bd", u"", u"x"}, inicio + u";User Id=;Password=x; "},
      {{u"srv", u"bd", u"", u""}, inicio + u";Integrated Security=SSPI;"},
      // Values that would read as more than one value are quoted.
      {{u"srv", u"bd", u"sa", u"a;Integrated Security=SSPI"},
       inicio + u";User Id=sa;Password=\"a;Integrated Security=SSPI\"; "},
      {{u"srv", u"bd", u"sa", u"say \"hi\""}, inicio + u";User Id=sa;Password='say \"hi\"'; "},
      {{u"srv", u"bd", u"sa", u"it's \"x\""},
       inicio + u";User Id=sa;Password=\"it's \"\"x\"\"\"; "},
      {{u"srv", u"bd", u"sa", u" pad "}, inicio + u";User Id=sa;Password=\" pad \"; "},
      {{u"srv", u"bd", u"sa", u"a=b"}, inicio + u";User Id=sa;Password=a=b; "},
      {{u"srv", u"bd", u"sa", u"=b"}, inicio + u";User Id=sa;Password=\"=b\"; "},
      {{u"srv", u"bd", u"sa", u"b\n"}, inicio + u";User Id=sa;Password=\"b\n\"; "},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE("user \"" + ToUtf8(caso.definicoes.utilizador) + "\", password \"" +
                 ToUtf8(caso.definicoes.password) + "\"");
    factory = std::make_shared<FactoryGravadora>();
    factory->primeira = caso.definicoes;
    // Rows with a blank user cause a second reading, so it has to give the same values or those
    // rows would test a different string.
    factory->segunda = caso.definicoes;
    Solucao solucao(factory);
    solucao.ConnectionOpen(u"E", u"u");
    EXPECT_EQ(factory->criados.back()->ultima_ligacao(), caso.ligacao);
  }
}

TEST_F(LigacaoTest, OpenThatAnswersFalseShowsNothing) {
  // The component answers false here instead of failing. The open passes that answer on without a
  // message box, unlike the failures in the next test.
  factory->abre = false;
  Solucao solucao(factory);
  EXPECT_EQ(solucao.ConnectionOpen(u"E", u"u"), kVariantFalse);
  EXPECT_TRUE(capturadas.caixas.empty());
  // The command module receives the component only after a successful open.
  EXPECT_EQ(DalComandos::ComponenteDaThread(), nullptr);
  // The new, unopened component stays.
  EXPECT_EQ(solucao.EstadoAtual().moDal, factory->criados.back());
}

TEST_F(LigacaoTest, FailureAtEveryStepOfOpenShowsOneBoxAndReturnsFalse) {
  const char* passos[] = {"CriarPastaBase",   "ObterPasta",      "CriarSistemaFicheiros",
                          "PastaExiste",      "CriarDalLigacao", "CriarConfigLigacao",
                          "CarregarFicheiro", "ObterServidor",   "ObterBaseDados",
                          "ObterUtilizador",  "ObterPassword",   "AbrirLigacao"};
  for (const char* passo : passos) {
    SCOPED_TRACE(passo);
    factory = std::make_shared<FactoryGravadora>();
    Solucao solucao(factory);
    // Set after the constructor has run, because the constructor also calls CriarDalLigacao and
    // would throw at that step.
    factory->registo->falhas.insert(passo);
    // The captured boxes belong to the fixture, not to the factory replaced in each round, so they
    // have to be cleared by hand.
    capturadas.caixas.clear();
    EXPECT_EQ(solucao.ConnectionOpen(u"E", u"u"), kVariantFalse);
    ASSERT_EQ(capturadas.caixas.size(), 1u);
    EXPECT_EQ(capturadas.caixas[0].titulo, "Ligação ao Servidor");
    EXPECT_EQ(capturadas.caixas[0].estilo, kMessageBoxExclamationOk);
    EXPECT_EQ(capturadas.caixas[0].texto.rfind("Erro ", 0), 0u);
    EXPECT_EQ(DalComandos::ComponenteDaThread(), nullptr);
    // The company is recorded before the first step runs, since it is set even when CriarPastaBase
    // fails. ConnectionValidate relies on this value.
    EXPECT_EQ(solucao.EstadoAtual().msEmpresa, u"E");
  }
}

TEST_F(LigacaoTest, FailureDescriptionNeverShowsThePasswordOrTheConnectionString) {
  factory->primeira = {u"srv", u"bd", u"sa", u"s3cret"};
  factory->registo->falhas.insert("AbrirLigacao");
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"E", u"u");
  ASSERT_EQ(capturadas.caixas.size(), 1u);
  EXPECT_EQ(capturadas.caixas[0].texto.find("s3cret"), std::string::npos);
  EXPECT_EQ(capturadas.caixas[0].texto.find("Provider="), std::string::npos);
  // The whole description is replaced by a fixed text, not just the part that holds the password.
  EXPECT_EQ(capturadas.caixas[0].texto, "Erro " + ToUtf8(kMessageWithheldForPassword));
  // A password that could be masked: the connection string is still withheld.
  capturadas.caixas.clear();
  // The same Solucao is used again: each open reads the settings anew, so the changed password
  // takes effect.
  factory->primeira = {u"srv", u"bd", u"sa", u"s3cret-Longo"};
  solucao.ConnectionOpen(u"E", u"u");
  ASSERT_EQ(capturadas.caixas.size(), 1u);
  EXPECT_EQ(capturadas.caixas[0].texto, "Erro " + ToUtf8(kMessageWithheldForConnectionString));
}

TEST_F(LigacaoTest, FailedCreationOfTheComponentKeepsThePreviousOne) {
  Solucao solucao(factory);
  auto inicial = solucao.EstadoAtual().moDal;
  // The failure is set once the first component exists. The open fails while creating the second,
  // so moDal must still be the first.
  factory->registo->falhas.insert("CriarDalLigacao");
  solucao.ConnectionOpen(u"E", u"u");
  EXPECT_EQ(solucao.EstadoAtual().moDal, inicial);
}

TEST_F(LigacaoTest, CreationFailsWhenTheComponentCannotBeCreated) {
  factory->registo->falhas.insert("CriarDalLigacao");
  // The constructor shows no box of its own; the failure reaches the caller as an exception.
  EXPECT_THROW(Solucao solucao(factory), Failure);
}

TEST_F(LigacaoTest, ValidateWithOwnCompanyTouchesNothing) {
  // The open answers false, but EMP is still recorded as the company. Validating EMP therefore
  // answers true without a call to any component, and the different user makes no difference.
  factory->abre = false;
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"EMP", u"u");
  EsquecerChamadas();
  EXPECT_EQ(solucao.ConnectionValidate(u"EMP", u"outro"), kVariantTrue);
  EXPECT_TRUE(factory->registo->chamadas.empty());
  EXPECT_TRUE(capturadas.caixas.empty());
}

TEST_F(LigacaoTest, ValidateBeforeAnyOpen) {
  Solucao solucao(factory);
  // Before any open the recorded company is blank, so a blank company counts as the present one
  // and nothing is closed or opened.
  EXPECT_EQ(solucao.ConnectionValidate(u"", u"u"), kVariantTrue);
  EXPECT_TRUE(ChamadasCom("FecharLigacao").empty());
  EXPECT_EQ(solucao.ConnectionValidate(u"X", u"u"), kVariantTrue);
  // The component made with the object is asked to close, then a new one opens.
  EXPECT_THAT(ChamadasCom("FecharLigacao"), ElementsAre("FecharLigacao #1"));
  EXPECT_THAT(ChamadasCom("AbrirLigacao"), ElementsAre("AbrirLigacao #2"));
}

TEST_F(LigacaoTest, ValidateCountsCaseAndBlanksAsAnotherCompany) {
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"EMP", u"u");
  // The comparison is exact: a change of case or a blank at either end makes it another company.
  for (const Text& outro : {Text(u"emp"), Text(u" EMP"), Text(u"EMP ")}) {
    SCOPED_TRACE(ToUtf8(outro));
    EsquecerChamadas();
    // Each round ends with another company recorded, so EMP is opened again first; the log is then
    // cleared to leave only the calls made by validating.
    solucao.ConnectionOpen(u"EMP", u"u");
    EsquecerChamadas();
    capturadas.caixas.clear();
    // A final blank names no file (Windows would read EMP's): the new open
    // answers false without trying a database.
    const bool nomeia_ficheiro = outro.back() != u' ';
    EXPECT_EQ(solucao.ConnectionValidate(outro, u"u"),
              nomeia_ficheiro ? kVariantTrue : kVariantFalse);
    // The old connection is closed before the new one is attempted, so it is closed even when the
    // new company names no file.
    EXPECT_EQ(ChamadasCom("FecharLigacao").size(), 1u);
    EXPECT_EQ(ChamadasCom("AbrirLigacao").size(), nomeia_ficheiro ? 1u : 0u);
    EXPECT_EQ(capturadas.caixas.size(), nomeia_ficheiro ? 0u : 1u);
  }
}

TEST_F(LigacaoTest, ValidateToACompanyThatDoesNotOpen) {
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"EMP", u"u");
  // Changed only after EMP is open, so the answer false applies just to the switch to NOVA.
  factory->abre = false;
  EXPECT_EQ(solucao.ConnectionValidate(u"NOVA", u"u"), kVariantFalse);
  ASSERT_EQ(capturadas.caixas.size(), 1u);
  EXPECT_EQ(capturadas.caixas[0].titulo, "Validação da ligação ao Servidor");
  EXPECT_EQ(capturadas.caixas[0].texto,
            "Erro. Não foi possivel estabelecer a ligação à empresa NOVA.\r\n"
            "A Solução vai ser desactivada.");
  EXPECT_EQ(capturadas.caixas[0].estilo, kMessageBoxExclamationOk);
  EXPECT_EQ(solucao.EstadoAtual().msEmpresa, u"NOVA");
  // NOVA stays recorded although it did not open, so asking again answers true and shows no second
  // box. The message is thus given once for each failed switch.
  EXPECT_EQ(solucao.ConnectionValidate(u"NOVA", u"u"), kVariantTrue);
  EXPECT_EQ(capturadas.caixas.size(), 1u);
}

TEST_F(LigacaoTest, ValidateWhoseOpenFailsShowsBothMessagesInTurn) {
  Solucao solucao(factory);
  factory->registo->falhas.insert("AbrirLigacao");
  EXPECT_EQ(solucao.ConnectionValidate(u"NOVA", u"u"), kVariantFalse);
  // The open reports its own failure first and answers false; the validation then adds its message
  // because of that answer.
  ASSERT_EQ(capturadas.caixas.size(), 2u);
  EXPECT_EQ(capturadas.caixas[0].titulo, "Ligação ao Servidor");
  EXPECT_EQ(capturadas.caixas[1].titulo, "Validação da ligação ao Servidor");
}

TEST_F(LigacaoTest, CloseAlwaysAnswersTrueAndClosesOnce) {
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"E", u"u");
  EXPECT_EQ(solucao.ConnectionClose(), kVariantTrue);
  EXPECT_EQ(solucao.ConnectionClose(), kVariantTrue);
  // The first close releases moDal, so the second has nothing left to close. Only the open's
  // component, #2, is asked; the constructor's is not.
  EXPECT_THAT(ChamadasCom("FecharLigacao"), ElementsAre("FecharLigacao #2"));
  EXPECT_EQ(solucao.EstadoAtual().moDal, nullptr);
  // The command module keeps its own reference.
  EXPECT_EQ(DalComandos::ComponenteDaThread(), factory->criados[1]);
  EXPECT_TRUE(capturadas.caixas.empty());
}

TEST_F(LigacaoTest, CloseIgnoresAFailingClose) {
  Solucao solucao(factory);
  factory->registo->falhas.insert("FecharLigacao");
  EXPECT_EQ(solucao.ConnectionClose(), kVariantTrue);
  // The reference is dropped even when closing fails, so no later call can reach that component
  // through moDal.
  EXPECT_EQ(solucao.EstadoAtual().moDal, nullptr);
  EXPECT_TRUE(capturadas.caixas.empty());
}

TEST_F(LigacaoTest, DestructionDoesNotClose) {
  {
    Solucao solucao(factory);
    solucao.ConnectionOpen(u"E", u"u");
  }
  // Ending the block destroys the Solucao, but the command module still shares the component.
  // Closing is left to an explicit ConnectionClose.
  EXPECT_TRUE(ChamadasCom("FecharLigacao").empty());
  EXPECT_EQ(DalComandos::ComponenteDaThread(), factory->criados[1]);
}

TEST_F(LigacaoTest, SecondOpenReplacesTheComponentWithoutClosingIt) {
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"E", u"u");
  solucao.ConnectionOpen(u"E", u"u");
  EXPECT_TRUE(ChamadasCom("FecharLigacao").empty());
  // Index 0 is the constructor's component, and 1 and 2 come from the two opens. The command
  // module moves on to the newest, and the one before it is replaced without being asked to close.
  EXPECT_EQ(DalComandos::ComponenteDaThread(), factory->criados[2]);
}

}  // namespace
}  // namespace brevantor::testing
