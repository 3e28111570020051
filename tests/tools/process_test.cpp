// brevantor-tool as a process: its exit codes and which stream gets what.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "empresa_de_teste.h"
#include "ferramenta.h"

namespace brevantor::ferramenta_test {
namespace {

int CodigoDoProcesso(const std::string& argumentos) {
  // unixODBC unloads its installer library with entries still allocated,
  // which a sanitized build's leak checker would count against the tool; the
  // library-call tests check the same code for leaks in this process, which
  // keeps that library loaded.
  const std::string comando = std::string("ASAN_OPTIONS=detect_leaks=0 '") + BREVANTOR_TOOL + "' " +
                              argumentos + " >/dev/null 2>&1";
  const int estado = std::system(comando.c_str());
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

TEST(SqliteProcessTest, ExitCodesTellTheOutcome) {
  EmpresaDeTeste empresa(Motor::kSqlite);
  empresa.Historia();
  empresa.Documento(u"NC", u"1", 100, 2023, u"C1", u"2023-02-01", {u"A"});
  empresa.Documento(u"NC", u"1", 101, 2023, u"C1", u"2023-02-02", {u"A"}, Variant::String(u""),
                    Variant::Null());
  const std::string base = " --pasta-base '" + empresa.PastaBase() + "' ";
  struct Caso {
    std::string argumentos;
    int codigo;
  };
  for (const Caso& caso : {
           Caso{"explain" + base + "EMP NC 100 1 2023", 0},
           Caso{"explain" + base + "EMP FT 15 2 2022", 3},
           Caso{"explain" + base + "EMP NC 999 1 2023", 4},
           Caso{"explain" + base + "EMP NC 101 1 2023", 1},
           Caso{"explain" + base + "EMP NC 100 1 99999", 2},
           Caso{"backfill" + base + "EMP --from 2023-01-01 --to 2023-01-31", 0},
           Caso{"backfill" + base + "EMP --from 2023-01-01 --to 2023-12-31", 1},
           Caso{"backfill" + base + "EMP --from 2023-02-30 --to 2023-12-31", 2},
           Caso{"frobnicate", 2},
           Caso{"--help", 0},
           Caso{"backfill --help", 0},
           Caso{"--version", 0},
           Caso{"explain --frobnicate" + base + "EMP NC 100 1 2023", 2},
       }) {
    EXPECT_EQ(CodigoDoProcesso(caso.argumentos), caso.codigo) << caso.argumentos;
  }
}

// The exit code, standard output and standard error of a run, each into a
// file of its own, standard output into `destino` when given.
struct Saidas {
  int codigo = -1;
  std::string saida, erros;
};
Saidas SaidasDoProcesso(const test_support::TempFolder& pasta, const std::string& argumentos,
                        const std::string& destino = "") {
  const std::string comando =
      std::string("ASAN_OPTIONS=detect_leaks=0 '") + BREVANTOR_TOOL + "' " + argumentos + " >'" +
      (destino.empty() ? pasta.PathOf("out") : destino) + "' 2>'" + pasta.PathOf("err") + "'";
  const int estado = std::system(comando.c_str());
  return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1,
          destino.empty() ? LerFicheiro(pasta.PathOf("out")) : std::string(),
          LerFicheiro(pasta.PathOf("err"))};
}

TEST(ProcessTest, UsageErrorsGoToStandardErrorHelpAndVersionToStandardOutput) {
  test_support::TempFolder pasta;
  const Saidas erro = SaidasDoProcesso(pasta, "backfill EMP --from=2023-02-30 --to=2023-03-01");
  EXPECT_EQ(erro.saida, "");
  EXPECT_NE(erro.erros.find("--from needs a date"), std::string::npos) << erro.erros;
  const Saidas versao = SaidasDoProcesso(pasta, "--version");
  EXPECT_EQ(versao.saida, std::string("brevantor-tool ") + BREVANTOR_VERSION + "\n");
  const Saidas ajuda = SaidasDoProcesso(pasta, "explain --help");
  EXPECT_NE(ajuda.saida.find("--any-date"), std::string::npos);
  EXPECT_EQ(ajuda.erros, "");
}

// Standard output on a full disk, for every command and form of report, and
// a report on one: an error with the system's reason; nothing was written
// to the database.
TEST(SqliteProcessTest, OutputThatCannotBeWrittenIsAnError) {
  EmpresaDeTeste empresa(Motor::kSqlite);
  empresa.Historia();
  empresa.Documento(u"NC", u"1", 100, 2023, u"C1", u"2023-02-01", {u"A"});
  const std::string base = " --pasta-base '" + empresa.PastaBase() + "' ";
  const std::string ano = " --from 2023-01-01 --to 2023-12-31";
  test_support::TempFolder pasta;
  for (const std::string& argumentos : std::vector<std::string>{
           "explain" + base + "EMP NC 100 1 2023",
           "explain --json" + base + "EMP NC 100 1 2023",
           "check" + base + "EMP",
           "check --json" + base + "EMP",
           "backfill" + base + "EMP" + ano,
           "--help",
           "--version",
       }) {
    const Saidas saidas = SaidasDoProcesso(pasta, argumentos, "/dev/full");
    EXPECT_EQ(saidas.codigo, 1) << argumentos;
    EXPECT_THAT(saidas.erros,
                ::testing::ContainsRegex(
                    "[Ss]tandard output cannot be written: \"No space left on device\""))
        << argumentos;
  }
  const auto antes = empresa.Todos();
  const Saidas relatorio =
      SaidasDoProcesso(pasta, "backfill" + base + "EMP" + ano + " --apply --report /dev/full");
  EXPECT_EQ(relatorio.codigo, 1);
  EXPECT_EQ(relatorio.saida, "");
  EXPECT_EQ(relatorio.erros,
            "backfill: The report \"/dev/full\" cannot be written: \"No space left on device\"\n");
  EXPECT_EQ(empresa.Todos(), antes);
  // With --json, the document tells it too.
  const Saidas json = SaidasDoProcesso(
      pasta, "backfill --json" + base + "EMP" + ano + " --apply --report /dev/full");
  EXPECT_EQ(json.codigo, 1);
  EXPECT_EQ(Jq(json.saida, "[.headers, .error]"),
            "[[],\"The report \\\"/dev/full\\\" cannot be written: \\\"No space left on "
            "device\\\"\"]\n");
  EXPECT_EQ(json.erros, relatorio.erros);
  EXPECT_EQ(empresa.Todos(), antes);
}

TEST(ProcessTest, ProgressOnlyOnATerminalThatIsNotDumb) {
  using ferramenta::ModoDoTerminal;
  using ferramenta::ModoProgresso;
  EXPECT_EQ(ModoDoTerminal(true, "xterm-256color"), ModoProgresso::kRedesenho);
  EXPECT_EQ(ModoDoTerminal(true, nullptr), ModoProgresso::kRedesenho);
  EXPECT_EQ(ModoDoTerminal(true, "dumb"), ModoProgresso::kNenhum);
  EXPECT_EQ(ModoDoTerminal(false, "xterm"), ModoProgresso::kNenhum);
}

}  // namespace
}  // namespace brevantor::ferramenta_test
