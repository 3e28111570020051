// One text that could fake a line of a report or act on a terminal, put
// where each command prints a path, a driver's text, a failure or a value:
// every command prints it the one way, between quotes and escaped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "empresa_de_teste.h"
#include "explicar.h"
#include "ferramenta.h"
#include "preencher_saida.h"
#include "verificar.h"

namespace brevantor::ferramenta_test {
namespace {

using namespace ferramenta;
using ::testing::HasSubstr;

// A quote, a backslash, a line break, a terminal's escape sequence, a
// right-to-left override and a NUL.
constexpr char16_t kHostilLiteral[] = u"a\"b\\c\nd\x1b[2Je\u202ef\0g";
const Text kHostil(kHostilLiteral, std::size(kHostilLiteral) - 1);
// How every text report, log and standard error prints it.
constexpr char kImpresso[] = R"("a\"b\\c\nd\u001B[2Je\u202Ef\0g")";

// Nothing of it is printed as it is.
void SemNadaCru(const std::string& saida) {
  EXPECT_EQ(saida.find('\x1b'), std::string::npos);
  EXPECT_EQ(saida.find("\u202e"), std::string::npos);
  EXPECT_EQ(saida.find('\0'), std::string::npos);
  EXPECT_EQ(saida.find("\nd"), std::string::npos);
}

// A company whose configuration was read from kHostil's file and whose
// database opened, or (aberta false) refused with kHostil.
EmpresaAberta Empresa(bool aberta) {
  EmpresaAberta e;
  e.empresa = u"EMP";
  e.ficheiro = kHostil;
  e.pasta_dorvane = kHostil;
  e.na_pasta_dorvane = true;
  e.estado_ficheiro = ProfileFileState::kRead;
  e.valores = {{u"Retificativos", u"MotivoCredito", kHostil}};
  e.alvo = AlvoLigacao{false, u"", kHostil, u"srv", u"EMP", Login::kIntegrada, u""};
  e.odbc.controlador_sql_server = kHostil;
  e.aberta = aberta;
  if (!aberta) e.recusa = kHostil;
  return e;
}

std::string Explicado(const std::function<void(Explicacao&)>& preparar) {
  Explicacao e;
  e.chave = {u"NC", 1, u"1", 2023};
  e.empresa = Empresa(true);
  e.entrada = u"NC,1;";
  e.cabecalho_encontrado = true;
  e.terceiro = u"C1";
  e.referencia_atual = u"";
  e.motivo_atual = u"m";
  e.linhas = {{u"A", u"FT-1-2-2023;"}};
  e.gravacao = Gravacao{u"FT-1-2-2023;", u"m"};
  e.resultado = ResultadoExplicacao::kGravaria;
  preparar(e);
  std::ostringstream saida;
  EscreverExplicacao(e, saida);
  return saida.str();
}

std::string Verificado(const std::function<void(Verificacao&)>& preparar) {
  Verificacao v;
  v.empresa = Empresa(true);
  v.motor = u"SQLite";
  v.pesquisa = PesquisaMedida{u"C1", u"A", 1.0, u"FT-1-2-2023;"};
  preparar(v);
  std::ostringstream saida;
  EscreverVerificacao(v, saida);
  return saida.str();
}

std::string Registado(const std::function<void(DocumentoPreenchido&)>& preparar) {
  DocumentoPreenchido d;
  d.chave = {u"NC", 1, u"1", 2023};
  d.referencia_antiga = u"";
  d.motivo_antigo = u"m";
  d.nova = Gravacao{u"FT-1-2-2023;", u"m"};
  d.desfecho = Desfecho::kGravaria;
  preparar(d);
  return LinhaDoRegisto(d).value_or("(no line)") + "\n";
}

// What before and after the text.
std::string Com(const std::string& antes, const std::string& depois) {
  return antes + kImpresso + depois;
}

TEST(TextosTest, EveryCommandPrintsATextNotItsOwnTheOneWay) {
  const std::string hostil = ToUtf8(kHostil);
  struct Caso {
    const char* onde;
    std::function<std::string()> saida;
    std::string diz;
  };
  const Caso casos[] = {
      // explain
      {"explain, the file", [] { return Explicado([](Explicacao&) {}); }, Com("  file: ", "\n")},
      {"explain, the folder", [] { return Explicado([](Explicacao&) {}); },
       Com("  why:  the folder ", " exists\n")},
      {"explain, the driver's name", [] { return Explicado([](Explicacao&) {}); },
       Com("through the ODBC driver ", ", database \"EMP\"\n")},
      {"explain, a value of the configuration", [] { return Explicado([](Explicacao&) {}); },
       Com("  [Retificativos] MotivoCredito = ", "\n")},
      {"explain, the driver's refusal",
       [] { return Explicado([](Explicacao& e) { e.empresa = Empresa(false); }); },
       Com("  database opened: no\n  refused: ", "\n")},
      {"explain, the value of a column",
       [] { return Explicado([](Explicacao& e) { e.motivo_atual = kHostil; }); },
       Com("  current REASON:    ", "\n")},
      {"explain, the document found",
       [] { return Explicado([](Explicacao& e) { e.linhas[0].item = kHostil; }); },
       Com("  1. article \"A\": ", "\n")},
      {"explain, the failure and its box",
       [] {
         return Explicado([](Explicacao& e) {
           e.resultado = ResultadoExplicacao::kFalhou;
           e.falha = kHostil;
           e.caixas = {{"save", kHostil, kHostil}};
         });
       },
       Com("  failed: ", "\n  saving this document shows the box ") + Com("", ": ") +
           Com("", "\n")},
      // check
      {"check, the file", [] { return Verificado([](Verificacao&) {}); }, Com("  file: ", "\n")},
      {"check, the driver in use", [] { return Verificado([](Verificacao&) {}); },
       Com("  in use: ", ", the default: not set by ")},
      {"check, the driver's refusal",
       [] { return Verificado([](Verificacao& v) { v.empresa = Empresa(false); }); },
       Com("  database opened: no\n  refused: ", "\n")},
      {"check, the database product",
       [] { return Verificado([](Verificacao& v) { v.motor = kHostil; }); },
       Com("  database: ", "\n")},
      {"check, a value and the document found",
       [] {
         return Verificado([](Verificacao& v) {
           v.pesquisa->terceiro = kHostil;
           v.pesquisa->documento = kHostil;
         });
       },
       Com("  customer ", ", article \"A\": ") + Com("", " in 1.0 ms\n")},
      {"check, the failure", [] { return Verificado([](Verificacao& v) { v.falha = kHostil; }); },
       Com("\nfailed: ", "\nnot ready\n")},
      // backfill's log
      {"backfill, the values of a column",
       [] {
         return Registado([](DocumentoPreenchido& d) {
           d.motivo_antigo = kHostil;
           d.nova->motivo = kHostil;
         });
       },
       Com("would-write     NC 1 1 2023  REFERENCE \"\" -> \"FT-1-2-2023;\"  REASON ", " -> ") +
           Com("", "\n")},
      {"backfill, a failure",
       [] {
         return Registado([](DocumentoPreenchido& d) {
           d.desfecho = Desfecho::kFalhou;
           d.falha = kHostil;
         });
       },
       Com("failed          NC 1 1 2023  ", "\n")},
      // backfill's standard error
      {"backfill, the report's path and the system's reason",
       [&] { return ToUtf8(RelatorioNaoEscrito(hostil, hostil)); },
       Com("The report ", " cannot be written: ") + kImpresso},
      {"backfill, the company and the refusal", [] { return BaseNaoAbriu(kHostil, kHostil); },
       Com("the database of ", " did not open: ") + kImpresso},
      {"backfill, the driver's message", [] { return ToUtf8(CabecalhosNaoListados(kHostil)); },
       Com("The headers cannot be listed: ", "")},
      {"backfill, the system's reason", [&] { return ToUtf8(SaidaNaoEscrita(hostil)); },
       Com("Standard output cannot be written: ", ".")},
      // A usage error, of every command.
      {"a usage error, the argument",
       [&] {
         std::ostringstream saida, erros;
         CorrerFerramenta({hostil}, saida, erros, ModoProgresso::kNenhum);
         return saida.str() + erros.str();
       },
       Com("brevantor-tool: unknown command ", "\n")},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.onde);
    const std::string saida = caso.saida();
    EXPECT_THAT(saida, HasSubstr(caso.diz));
    SemNadaCru(saida);
  }
}

// The same of real runs on a company whose base folder is named by the
// text (all but its NUL, which no path holds): the file and folder explain
// and check look at, and the report that backfill cannot create in it. (The
// plug-in's reader opens no file whose name Windows-1252 cannot spell, as
// the right-to-left override: the file reads as missing.)
TEST(SqliteTextosTest, APathIsPrintedTheOneWayByEveryCommand) {
  EmpresaDeTeste empresa(Motor::kSqlite);
  test_support::TempFolder pasta;
  const std::string nome = ToUtf8(kHostil.substr(0, kHostil.find(u'\0')));
  const std::string impresso = std::string(kImpresso).substr(0, std::string(kImpresso).find("\\0"));
  const std::filesystem::path base = pasta.Path() / nome;
  std::filesystem::create_directory_symlink(empresa.PastaBase(), base);
  const std::string caminho = "\"" + pasta.Path().string() + "/" + impresso.substr(1);
  const std::vector<std::string> configuracao = {
      "  file: " + caminho + "/dorvane/KAVEN.EMP\"",
      "\n  why:  the folder " + caminho + "/dorvane\" exists\n"};
  struct Caso {
    std::vector<std::string> argumentos;
    std::vector<std::string> diz;
  };
  const Caso casos[] = {
      {{"explain", "--pasta-base", base.string(), "EMP", "NC", "100", "1", "2023"}, configuracao},
      {{"check", "--pasta-base", base.string(), "EMP"}, configuracao},
      {{"backfill", "--pasta-base", base.string(), "EMP", "--from", "2023-01-01", "--to",
        "2023-12-31", "--report", (base / "no-such-folder" / "r.csv").string()},
       {"backfill: The report " + caminho +
        "/no-such-folder/r.csv\" cannot be written: \"No such file or directory\"\n"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.argumentos[0]);
    std::ostringstream saida, erros;
    CorrerFerramenta(caso.argumentos, saida, erros, ModoProgresso::kNenhum);
    for (const std::string& diz : caso.diz) EXPECT_THAT(saida.str() + erros.str(), HasSubstr(diz));
    SemNadaCru(saida.str() + erros.str());
  }
}

}  // namespace
}  // namespace brevantor::ferramenta_test
