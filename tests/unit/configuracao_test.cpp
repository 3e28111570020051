// Locating and reading the company's configuration file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/module_folder.h"
#include "plugin/solucao.h"
#include "support/message_capture.h"
#include "support/recording_components.h"
#include "support/temp_folder.h"

namespace brevantor::testing {
namespace {

// "Ligação" in Windows-1252.
const std::string kLigacao = "Liga\xe7\xe3o";

const std::string kFicheiroCompleto =
    "[Api Next]\r\npassword=apipw\r\nLogin=apilogin\r\nEmpresa=apiemp\r\nperclog=plog\r\n"
    "PercWindows=pwin\r\n[" +
    kLigacao +
    "]\r\nServidor=srv\r\nEmpresa=bd\r\nUser=u\r\n"
    "Password=pw\r\n[Bases Dados]\r\nBDMaster=m\r\nBD1=b1\r\nBD2=b2\r\n[Retificativos]\r\n"
    "Documentos=NC,1;\r\nDocumentosPesquisa=FA,1;FT,2;\r\nMotivoCredito=devol\r\n";

class ConfiguracaoTest : public ::testing::Test {
 protected:
  ConfiguracaoTest() {
    factory->pasta_base = FromUtf8(pasta.Path().string());
    factory->pasta_existe = true;
    factory->abre = false;
  }
  Text Dorvane() const { return FromUtf8(pasta.PathOf("dorvane")); }
  // Writes a file below the folder, making the folders on its way.
  void Escrever(const std::string& relativo, const std::string& bytes) const {
    std::filesystem::create_directories(
        std::filesystem::path(pasta.PathOf(relativo)).parent_path());
    pasta.Write(relativo, bytes);
  }

  test_support::TempFolder pasta;
  std::shared_ptr<FactoryGravadora> factory = std::make_shared<FactoryGravadora>();
  CaixasCapturadas capturadas;
};

TEST_F(ConfiguracaoTest, ReadsTheFifteenKeys) {
  Escrever("dorvane/KAVEN.EMP", kFicheiroCompleto);
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"EMP", u"u");
  const auto& e = solucao.EstadoAtual();
  EXPECT_EQ(e.msFicheiroConfig, Dorvane() + PathSeparator() + u"KAVEN.EMP");
  EXPECT_EQ(e.msApiPassword, u"apipw");
  EXPECT_EQ(e.msApiLogin, u"apilogin");
  EXPECT_EQ(e.msApiEmpresa, u"apiemp");
  EXPECT_EQ(e.msApiPercLog, u"plog");
  EXPECT_EQ(e.msApiPercWindows, u"pwin");
  EXPECT_EQ(e.msBDMaster, u"m");
  EXPECT_EQ(e.msBD1, u"b1");
  EXPECT_EQ(e.msBD2, u"b2");
  EXPECT_EQ(e.msDocumentos, u"NC,1;");
  EXPECT_EQ(e.msDocumentosPesquisa, u"FA,1;FT,2;");
  EXPECT_EQ(e.msMotivoCredito, u"devol");
  EXPECT_TRUE(capturadas.caixas.empty());
}

TEST_F(ConfiguracaoTest, NamesInOtherCaseAndBlanksAroundAreFound) {
  Escrever("dorvane/KAVEN.EMP", "[retificativos]\n  DOCUMENTOS  =  NC,1;  \n[API NEXT]\nLOGIN=x\n");
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"EMP", u"u");
  EXPECT_EQ(solucao.EstadoAtual().msDocumentos, u"NC,1;");
  EXPECT_EQ(solucao.EstadoAtual().msApiLogin, u"x");
}

TEST_F(ConfiguracaoTest, LongValueArrivesCut) {
  Escrever("dorvane/KAVEN.EMP", "[Retificativos]\nDocumentos=" + std::string(300, 'x') + "\n");
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"EMP", u"u");
  EXPECT_EQ(solucao.EstadoAtual().msDocumentos, Text(254, u'x'));
}

TEST_F(ConfiguracaoTest, ExistingDorvaneFolderWithoutTheFileGivesEmptyFields) {
  Escrever("dorvane/KAVEN.OUTRA", kFicheiroCompleto);
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"EMP", u"u");
  EXPECT_EQ(solucao.EstadoAtual().msFicheiroConfig, Dorvane() + PathSeparator() + u"KAVEN.EMP");
  EXPECT_EQ(solucao.EstadoAtual().msDocumentos, u"");
  EXPECT_TRUE(capturadas.caixas.empty());
}

// BREVANTOR_CORE_FILE_FOLDER: where the build put the file that holds the
// core's code (the library on Linux; on Windows the test program, into which
// the core is linked).
TEST_F(ConfiguracaoTest, MissingDorvaneFolderFallsBackToTheLibraryFolder) {
  factory->pasta_existe = false;
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"", u"u");
  const std::filesystem::path ficheiro(solucao.EstadoAtual().msFicheiroConfig);
  EXPECT_EQ(ficheiro.filename(), "KAVEN.");
  std::error_code erro;
  EXPECT_TRUE(std::filesystem::equivalent(ficheiro.parent_path(), BREVANTOR_CORE_FILE_FOLDER, erro))
      << ficheiro << " is not in " << BREVANTOR_CORE_FILE_FOLDER
      << (erro ? ": " + erro.message() : "");
}

TEST_F(ConfiguracaoTest, KeyRemovedBetweenOpensOverwritesTheEarlierValue) {
  Escrever("dorvane/KAVEN.EMP", kFicheiroCompleto);
  Solucao solucao(factory);
  solucao.ConnectionOpen(u"EMP", u"u");
  EXPECT_EQ(solucao.EstadoAtual().msMotivoCredito, u"devol");
  Escrever("dorvane/KAVEN.EMP", "[Retificativos]\nDocumentos=NC,1;\n");
  solucao.ConnectionOpen(u"EMP", u"u");
  EXPECT_EQ(solucao.EstadoAtual().msMotivoCredito, u"");
  EXPECT_EQ(solucao.EstadoAtual().msApiLogin, u"");
}

// A company code must not lead any reading out of the configuration folder,
// nor to another company's file: the keys read as missing, the
// connection-settings component is given no file, and no database is tried.
TEST_F(ConfiguracaoTest, CompanyCodeThatCouldNameAnotherFileNamesNone) {
  Escrever("dorvane/KAVEN.a/b", kFicheiroCompleto);
  Escrever("dorvane/KAVEN.EMP", kFicheiroCompleto);
  factory->abre = true;
  for (const Text& codigo :
       {Text(u"a/b"), Text(u"a\\b"), Text(u"EMP\0x", 5), Text(u"x/../../dorvane/KAVEN.EMP"),
        Text(u"a/../KAVEN.EMP"), Text(u"\\..\\KAVEN.EMP"), Text(u"EMP::$DATA"), Text(u"EMP:x"),
        Text(u"EMP."), Text(u"EMP "), Text(u".")}) {
    SCOPED_TRACE(ToUtf8(codigo));
    factory->registo->chamadas.clear();
    Solucao solucao(factory);
    EXPECT_EQ(solucao.ConnectionOpen(codigo, u"u"), kVariantFalse);
    EXPECT_EQ(solucao.EstadoAtual().msFicheiroConfig,
              Dorvane() + PathSeparator() + u"KAVEN." + codigo);
    EXPECT_EQ(solucao.EstadoAtual().msDocumentos, u"");
    const auto& chamadas = factory->registo->chamadas;
    EXPECT_NE(std::find(chamadas.begin(), chamadas.end(), "CarregarFicheiro "), chamadas.end());
    for (const std::string& chamada : chamadas)
      EXPECT_EQ(chamada.rfind("AbrirLigacao", 0), std::string::npos);
    EXPECT_TRUE(capturadas.caixas.empty());
  }
}

// Codes that only look odd still name their own file.
TEST_F(ConfiguracaoTest, CompanyCodesWithDotsAndBlanksInsideNameTheirFile) {
  for (const std::string codigo : {"E.MP", "E MP", ".EMP", " EMP", "..EMP"}) {
    SCOPED_TRACE(codigo);
    Escrever("dorvane/KAVEN." + codigo, "[Retificativos]\nDocumentos=<" + codigo + ">\n");
    Solucao solucao(factory);
    solucao.ConnectionOpen(FromUtf8(codigo), u"u");
    EXPECT_EQ(solucao.EstadoAtual().msDocumentos, FromUtf8("<" + codigo + ">"));
  }
}

}  // namespace
}  // namespace brevantor::testing
