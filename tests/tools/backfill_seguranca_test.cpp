// What a back-fill must never do: reference a document issued after the
// credit note, overwrite what a user typed while it ran, or print a line
// that a text of the database made up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "empresa_de_teste.h"
#include "platform/coercion.h"
#include "preencher.h"
#include "script/runner_factory.h"

namespace brevantor::ferramenta_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The installation's data-access component, with something done by
// "another user" just before the update of one header.
class DalComIntervencao : public DalLigacao {
 public:
  DalComIntervencao(std::shared_ptr<DalLigacao> dal, int32_t numero, std::function<void()> antes)
      : dal_(std::move(dal)), numero_(numero), antes_(std::move(antes)) {}
  void FecharLigacao() override { dal_->FecharLigacao(); }
  int64_t ExecutarComando(const Text& sReservado, const Text& sComando,
                          const std::vector<Variant>& aParametros) override {
    if (sComando.rfind(u"UPDATE DOCGCCAB", 0) == 0 && aParametros.size() > 3 &&
        aParametros[3].integer == numero_ && antes_) {
      std::exchange(antes_, nullptr)();
    }
    return dal_->ExecutarComando(sReservado, sComando, aParametros);
  }
  void ExecutarConsulta(const Text& sReservado, const Text& sConsulta,
                        const std::vector<Variant>& aParametros,
                        std::shared_ptr<Recordset>& oRecordset, int32_t lCursor,
                        int32_t lBloqueio) override {
    dal_->ExecutarConsulta(sReservado, sConsulta, aParametros, oRecordset, lCursor, lBloqueio);
  }
  bool AbrirLigacao(const Text& sLigacao) override { return dal_->AbrirLigacao(sLigacao); }

 private:
  std::shared_ptr<DalLigacao> dal_;
  int32_t numero_;
  std::function<void()> antes_;
};

class FabricaComIntervencao : public ComponentFactory {
 public:
  FabricaComIntervencao(const std::string& pasta_base, int32_t numero, std::function<void()> antes)
      : base_(runner::RunnerComponentFactory(FromUtf8(pasta_base))),
        numero_(numero),
        antes_(std::move(antes)) {}
  std::shared_ptr<PastaBase> CriarPastaBase() override { return base_->CriarPastaBase(); }
  std::shared_ptr<SistemaFicheiros> CriarSistemaFicheiros() override {
    return base_->CriarSistemaFicheiros();
  }
  std::shared_ptr<ConfigLigacao> CriarConfigLigacao() override {
    return base_->CriarConfigLigacao();
  }
  std::shared_ptr<DalLigacao> CriarDalLigacao() override {
    return std::make_shared<DalComIntervencao>(base_->CriarDalLigacao(), numero_, antes_);
  }

 private:
  std::shared_ptr<ComponentFactory> base_;
  int32_t numero_;
  std::function<void()> antes_;
};

class BackfillSegurancaTest : public ::testing::TestWithParam<Motor> {
 protected:
  BackfillSegurancaTest() : empresa(GetParam(), "NC,1;", "FT,1;NC,1;") {
    // Invoices of article A before, on and after the day of credit note 9,
    // and the credit note itself, whose own type is searched too.
    empresa.Documento(u"FT", u"1", 1, 2023, u"C1", u"2023-01-10", {u"A"});
    empresa.Documento(u"FT", u"1", 2, 2023, u"C1", u"2023-02-01", {u"A"});
    empresa.Documento(u"FT", u"1", 3, 2023, u"C1", u"2023-03-01", {u"A"});
    empresa.Documento(u"NC", u"1", 9, 2023, u"C1", u"2023-02-01", {u"A"});
  }

  EmpresaDeTeste empresa;
};

TEST_P(BackfillSegurancaTest, OnlyDocumentsOfTheCreditNotesDayOrEarlierTakePart) {
  struct Caso {
    std::vector<std::string> argumentos;
    const char* referencia;
  } casos[] = {
      {{"backfill", "EMP", "--from=2023-02-01", "--to=2023-02-01", "--apply"}, "FT-1-2-2023;"},
      {{"backfill", "EMP", "--from=2023-02-01", "--to=2023-02-01", "--apply", "--overwrite",
        "--any-date"},
       "FT-1-3-2023;"},
  };
  for (const Caso& caso : casos) {
    Corrida corrida = empresa.Correr(caso.argumentos);
    EXPECT_EQ(corrida.codigo, 0) << corrida.saida << corrida.erros;
    EXPECT_EQ(empresa.Ler(u"NC", u"1", 9, 2023), (Colunas{FromUtf8(caso.referencia), u"*"}));
  }
  Corrida texto = empresa.Correr({"explain", "EMP", "NC", "9", "1", "2023"});
  EXPECT_THAT(texto.saida, HasSubstr("1. article \"A\": \"FT-1-2-2023;\"\n"));
  EXPECT_THAT(texto.saida, HasSubstr("dated on or before this one, this one excluded"));
  Corrida hoje = empresa.Correr({"explain", "--any-date", "--json", "EMP", "NC", "9", "1", "2023"});
  EXPECT_THAT(hoje.saida, HasSubstr("\"document\": \"FT-1-3-2023;\""));
  EXPECT_THAT(hoje.saida, HasSubstr("\"search\": \"any-date\""));
}

TEST_P(BackfillSegurancaTest, HeaderChangedWhileTheRunGoesIsLeftAsTheUserLeftIt) {
  struct Caso {
    const char16_t* mudanca;  // what another user does just before the update
    Colunas fica;
  } casos[] = {
      {u"UPDATE DOCGCCAB SET REFERENCE = 'à mão' WHERE NNUMDOC = 9", {u"à mão", u""}},
      {u"UPDATE DOCGCCAB SET REASON = NULL WHERE NNUMDOC = 9", {u"", std::nullopt}},
      {u"UPDATE DOCGCCAB SET REASON = 'Devolução' WHERE NNUMDOC = 9", {u"", u"Devolução"}},
  };
  for (const Caso& caso : casos) {
    empresa.db().Executar(u"UPDATE DOCGCCAB SET REFERENCE = '', REASON = '' WHERE NNUMDOC = 9");
    FabricaComIntervencao fabrica(empresa.PastaBase(), 9,
                                  [&] { empresa.db().Executar(caso.mudanca); });
    ferramenta::OpcoesPreencher opcoes;
    opcoes.empresa = u"EMP";
    opcoes.de = {2023, 1, 1};
    opcoes.ate = {2023, 12, 31};
    opcoes.aplicar = true;
    std::ostringstream saida, erros;
    auto resumo = ferramenta::Preencher(fabrica, opcoes, saida, erros);
    EXPECT_EQ(resumo.Contagem(ferramenta::Desfecho::kMudou), 1u) << saida.str();
    EXPECT_EQ(resumo.Contagem(ferramenta::Desfecho::kGravado), 0u);
    EXPECT_EQ(ferramenta::CodigoDeSaida(resumo), 0);
    EXPECT_THAT(saida.str(), HasSubstr("skipped-changed NC 9 1 2023  changed since it was read"));
    EXPECT_EQ(empresa.Ler(u"NC", u"1", 9, 2023), caso.fica);
  }
  // A header read as NULL and still NULL is written.
  empresa.db().Executar(u"UPDATE DOCGCCAB SET REFERENCE = NULL, REASON = 'm' WHERE NNUMDOC = 9");
  EXPECT_EQ(
      empresa.Correr({"backfill", "EMP", "--from", "2023-01-01", "--to", "2023-12-31", "--apply"})
          .codigo,
      0);
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 9, 2023), (Colunas{u"FT-1-2-2023;", u"m"}));
}

TEST_P(BackfillSegurancaTest, RangeToTheLastDayOfTheCalendar) {
  empresa.Documento(u"NC", u"1", 10, 9999, u"C1", u"9999-12-31", {u"A"});
  Corrida corrida = empresa.Correr({"backfill", "EMP", "--from", "2023-03-01", "--to", "9999-12-31",
                                    "--report", empresa.Caminho("r.csv")});
  EXPECT_EQ(corrida.codigo, 0) << corrida.erros;
  EXPECT_THAT(corrida.saida, HasSubstr("would-write     NC 10 1 9999  REFERENCE \"\" -> "
                                       "\"FT-1-3-2023;\""));
  EXPECT_THAT(corrida.saida, HasSubstr("2 of 2 headers"));
}

TEST_P(BackfillSegurancaTest, TextsOfTheDatabaseCannotFakeLinesOfTheLog) {
  empresa.db().Executar(
      u"UPDATE DOCGCCAB SET REASON = ? WHERE NNUMDOC = 9",
      {Variant::String(u"x\nwritten         NC 1 1 2023  REFERENCE \"\" -> \"ok\"\x1b[2K\u202e")});
  Corrida corrida = empresa.Correr({"backfill", "EMP", "--from", "2023-01-01", "--to", "2023-12-31",
                                    "--report", empresa.Caminho("r.csv")});
  EXPECT_THAT(corrida.saida,
              HasSubstr("REASON \"x\\nwritten         NC 1 1 2023  REFERENCE \\\"\\\" -> "
                        "\\\"ok\\\"\\u001B[2K\\u202E\" -> "));
  EXPECT_THAT(corrida.saida, Not(HasSubstr("\nwritten")));
  EXPECT_THAT(corrida.saida, Not(HasSubstr("\x1b")));
  // The JSON gives the text as stored, and nothing a terminal acts on.
  Corrida json =
      empresa.Correr({"backfill", "EMP", "--from", "2023-01-01", "--to", "2023-12-31", "--json"});
  EXPECT_EQ(Jq(json.saida,
               ".headers[] | select(.document.number == 9) | .old.reason == \"x\\nwritten         "
               "NC 1 1 2023  REFERENCE \\\"\\\" -> \\\"ok\\\"\\u001b[2K\\u202e\""),
            "true\n");
  EXPECT_THAT(json.saida, HasSubstr("\\u001B[2K\\u202E\""));
  EXPECT_THAT(json.saida, Not(HasSubstr("\x1b")));
  EXPECT_THAT(json.saida, Not(HasSubstr("\u202e")));
  // Nor does standard error: a company code of the command line, and the
  // driver's message, are escaped there too.
  Corrida outra =
      empresa.Correr({"backfill", "EMP\x1b[2J", "--from", "2023-01-01", "--to", "2023-12-31"});
  EXPECT_EQ(outra.codigo, 1);
  EXPECT_THAT(outra.erros,
              HasSubstr("backfill: the database of \"EMP\\u001B[2J\" did not open: \""));
  EXPECT_THAT(outra.erros, Not(HasSubstr("\x1b")));
}

// A stored text that the driver does not read exactly is never written over
// with what was read, nor taken for a change that someone made: the dry run
// and --apply both fail the header with the reason, as the save hook's box
// does, and leave it as it is.
TEST_P(BackfillSegurancaTest, StoredTextThatCannotBeReadExactlyFailsAndIsLeftAsItIs) {
  struct Caso {
    const char* nome;
    const char16_t* coluna;  // REFERENCE or REASON
    const char16_t* valor;   // the SQL expression stored in it
    const char* razao;
  };
  const char kMotivo[] = "The stored REASON cannot be read exactly";
  std::vector<Caso> casos;
  if (GetParam() == Motor::kSqlite) {
    casos = {
        // The driver ends the text at the NUL: "A".
        {"NUL inside", u"REASON", u"'A' || char(0) || 'B'", kMotivo},
        // Not UTF-8: the driver drops the byte FF, or reads C3 alone as "Ã".
        {"invalid byte", u"REASON", u"CAST(X'41FF42' AS TEXT)", kMotivo},
        {"cut sequence", u"REASON", u"CAST(X'41C3' AS TEXT)", kMotivo},
        // The driver reads a BLOB as the text X'4142'.
        {"BLOB", u"REASON", u"X'4142'", kMotivo},
        // Read as "", which a run would write over.
        {"reference of a NUL", u"REFERENCE", u"char(0) || 'x'",
         "The stored REFERENCE cannot be read exactly"},
    };
  } else {
    // Bytes are never read as a text, as the save hook's box says.
    empresa.db().Executar(u"ALTER TABLE DOCGCCAB ALTER COLUMN REASON TYPE BYTEA USING NULL");
    casos = {{"BYTEA", u"REASON", u"'\\x4142'::bytea", "Type mismatch"}};
  }
  const std::string csv = empresa.Caminho("r.csv");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    empresa.db().Executar(u"UPDATE DOCGCCAB SET REFERENCE = '', REASON = 'm' WHERE NNUMDOC = 9");
    empresa.db().Executar(u"UPDATE DOCGCCAB SET " + Text(caso.coluna) + u" = " + caso.valor +
                          u" WHERE NNUMDOC = 9");
    const Text guardado = u"SELECT COUNT(*) AS N FROM DOCGCCAB WHERE NNUMDOC = 9 AND " +
                          Text(caso.coluna) + u" = " + caso.valor;
    for (const bool aplicar : {false, true}) {
      std::vector<std::string> argumentos{"backfill", "EMP",        "--from",   "2023-01-01",
                                          "--to",     "2023-12-31", "--report", csv};
      if (aplicar) argumentos.push_back("--apply");
      Corrida corrida = empresa.Correr(argumentos);
      EXPECT_EQ(corrida.codigo, 1) << aplicar << corrida.saida;
      EXPECT_THAT(corrida.saida,
                  HasSubstr("failed          NC 9 1 2023  \"" + std::string(caso.razao)))
          << aplicar;
      EXPECT_THAT(corrida.saida, HasSubstr("written 0, unchanged 0, skipped-manual 0, "
                                           "skipped-changed 0, not-eligible 3, failed 1\n"))
          << aplicar;
      EXPECT_THAT(LerFicheiro(csv), HasSubstr("failed: " + std::string(caso.razao))) << aplicar;
      auto oDal = empresa.db().Abrir();
      std::shared_ptr<Recordset> rs;
      oDal->ExecutarConsulta(u"", guardado, {}, rs, -1, 0);
      EXPECT_EQ(CoerceToInt32(rs->Fields(u"N")), 1) << aplicar;
      oDal->FecharLigacao();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, BackfillSegurancaTest, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, BackfillSegurancaTest, ::testing::Values(Motor::kPostgresql));

}  // namespace
}  // namespace brevantor::ferramenta_test
