// backfill on a real company: dry run, apply, references typed by hand, a
// run stopped and repeated, failing documents, the CSV report, and the
// same result as the save hook itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "db/empresa_teste.h"
#include "empresa_de_teste.h"
#include "plugin/solucao.h"
#include "preencher.h"
#include "script/runner_factory.h"
#include "support/message_capture.h"

namespace brevantor::ferramenta_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Both bounds are inclusive days and there is no --apply, so as it stands this is a dry run; tests
// add their flags with Com.
const std::vector<std::string> kAno2023 = {"backfill",   "EMP",  "--from",
                                           "2023-01-01", "--to", "2023-12-31"};

// Both vectors come in by value, so kAno2023 itself is never changed and the extra flags end up
// after the range.
std::vector<std::string> Com(std::vector<std::string> base, std::vector<std::string> mais) {
  base.insert(base.end(), mais.begin(), mais.end());
  return base;
}

// A trigger that refuses every update of the headers.
void RecusarAtualizacoes(const BaseDados& db) {
  // SQLite can raise the error inside the trigger body, while PostgreSQL needs a trigger function,
  // which must exist before the trigger that names it.
  if (db.motor() == Motor::kSqlite) {
    db.Executar(
        u"CREATE TRIGGER TR_NADA BEFORE UPDATE ON DOCGCCAB BEGIN SELECT RAISE(ABORT, "
        u"'no update expected'); END");
  } else {
    db.Executar(
        u"CREATE FUNCTION F_NADA() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
        u"'no update expected'; END $$ LANGUAGE plpgsql");
    db.Executar(
        u"CREATE TRIGGER TR_NADA BEFORE UPDATE ON DOCGCCAB FOR EACH ROW EXECUTE FUNCTION "
        u"F_NADA()");
  }
}

// The invoices and the credit notes of 2023 waiting for their reference.
void Creditos(EmpresaDeTeste& empresa) {
  // Nothing below creates the 2022 documents that the expected references name, such as
  // FT-2-15-2022, so this call has to come with the rest.
  empresa.Historia();
  // Two articles give two entries in the reference: A leads to FT-2-15-2022 and B to FA-1-3-2022.
  // The reason is already filled in and must survive the run.
  empresa.Documento(u"NC", u"1", 100, 2023, u"C1", u"2023-02-01", {u"A", u"B"},
                    Variant::String(u""), Variant::String(u"Devolução"));
  // The same article B as in NC 100 but another customer: C2 gets FA-1-8-2022 where C1 gets
  // FA-1-3-2022, so a search that ignored the customer would show here. Its empty reason becomes
  // "*".
  empresa.Documento(u"NC", u"1", 101, 2023, u"C2", u"2023-02-01", {u"B"});
  // With no lines there is no article to search for, so the reference becomes "*". It starts as
  // NULL rather than empty, which the log and the JSON tell apart.
  empresa.Documento(u"NCA", u"2", 1, 2023, u"C1", u"2023-03-01", {}, Variant::Null(),
                    Variant::String(u"Acerto"));
  // In the range but not a corrective document; and credit notes outside it.
  empresa.Documento(u"FT", u"2", 30, 2023, u"C1", u"2023-04-01", {u"Z"});
  // These two lie one day before and one day after the range, so a bound that is off by a day
  // changes the counts and the columns the tests read.
  empresa.Documento(u"NC", u"1", 99, 2022, u"C1", u"2022-12-31", {u"A"});
  empresa.Documento(u"NC", u"1", 1, 2024, u"C1", u"2024-01-01", {u"A"});
}

class BackfillTest : public ::testing::TestWithParam<Motor> {
 protected:
  // The member is built for the engine under test before this body runs, and gtest makes a new
  // fixture for each test, so what one test writes or which triggers it creates is not carried
  // over by the fixture.
  BackfillTest() : empresa(GetParam()) { Creditos(empresa); }

  EmpresaDeTeste empresa;
};

TEST_P(BackfillTest, DryRunChangesNothingApplyWritesRerunLeavesAlone) {
  // A snapshot of the headers, compared after the dry run, catches a write to a header that no
  // other expectation here reads.
  const auto antes = empresa.Todos();
  Corrida seca = empresa.Correr(kAno2023);
  EXPECT_EQ(seca.codigo, 0) << seca.erros;
  EXPECT_EQ(empresa.Todos(), antes);
  EXPECT_THAT(seca.saida,
              HasSubstr("would-write     NC 100 1 2023  REFERENCE \"\" -> "
                        "\"FT-2-15-2022;FA-1-3-2022;\"  REASON \"Devolução\" -> \"Devolução\"\n"));
  EXPECT_THAT(seca.saida, HasSubstr("would-write     NC 101 1 2023  REFERENCE \"\" -> "
                                    "\"FA-1-8-2022;\"  REASON \"\" -> \"*\"\n"));
  EXPECT_THAT(seca.saida, HasSubstr("would-write     NCA 1 2 2023  REFERENCE NULL -> \"*\""));
  // The four are NC 100, NC 101, NCA 1 and FT 30. An invoice inside the range is counted and
  // reported as not-eligible, while the credit notes outside the range do not count at all.
  EXPECT_THAT(seca.saida,
              HasSubstr("4 of 4 headers, would-write 3, written 0, unchanged 0, "
                        "skipped-manual 0, skipped-changed 0, not-eligible 1, failed 0\ndry run"));

  Corrida aplicada = empresa.Correr(Com(kAno2023, {"--apply"}));
  EXPECT_EQ(aplicada.codigo, 0) << aplicada.erros;
  EXPECT_THAT(aplicada.saida, HasSubstr("written         NC 100 1 2023"));
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 100, 2023),
            (Colunas{u"FT-2-15-2022;FA-1-3-2022;", u"Devolução"}));
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 101, 2023), (Colunas{u"FA-1-8-2022;", u"*"}));
  EXPECT_EQ(empresa.Ler(u"NCA", u"2", 1, 2023), (Colunas{u"*", u"Acerto"}));
  // Outside the range or not corrective: as they were.
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 99, 2022), (Colunas{u"", u""}));
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 1, 2024), (Colunas{u"", u""}));
  EXPECT_EQ(empresa.Ler(u"FT", u"2", 30, 2023), (Colunas{u"", u""}));

  // Nothing left to write: no update is even tried.
  RecusarAtualizacoes(empresa.db());
  // The trigger makes an update of a header raise an error, which would show as failed and exit
  // code 1. Code 0 with three unchanged therefore proves that the values are compared before any
  // update is sent.
  Corrida outra = empresa.Correr(Com(kAno2023, {"--apply"}));
  EXPECT_EQ(outra.codigo, 0) << outra.saida;
  EXPECT_THAT(
      outra.saida,
      HasSubstr("written 0, unchanged 3, skipped-manual 0, skipped-changed 0, not-eligible 1, "
                "failed 0\n"));
}

TEST_P(BackfillTest, ReferencesTypedByHandAreKeptUnlessOverwritten) {
  // NC 102 holds a text somebody typed and NC 103 holds "*", the mark the tool itself writes when
  // it finds no document. Only the first counts as typed by hand, so 103 is filled in even without
  // --overwrite.
  empresa.Documento(u"NC", u"1", 102, 2023, u"C1", u"2023-05-01", {u"A"},
                    Variant::String(u"escrita à mão"), Variant::String(u"x"));
  empresa.Documento(u"NC", u"1", 103, 2023, u"C1", u"2023-05-02", {u"A"}, Variant::String(u"*"),
                    Variant::String(u"x"));
  Corrida sem = empresa.Correr(Com(kAno2023, {"--apply"}));
  EXPECT_EQ(sem.codigo, 0);
  // The line also gives the reference that was found, so a user can judge whether --overwrite is
  // worth it.
  EXPECT_THAT(sem.saida, HasSubstr("skipped-manual  NC 102 1 2023  REFERENCE \"escrita à mão\" "
                                   "kept (would be \"FT-2-15-2022;\")"));
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 102, 2023), (Colunas{u"escrita à mão", u"x"}));
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 103, 2023), (Colunas{u"FT-2-15-2022;", u"x"}));

  Corrida com = empresa.Correr(Com(kAno2023, {"--apply", "--overwrite"}));
  EXPECT_EQ(com.codigo, 0);
  // Overwriting concerns the reference: the reason "x" stays even now.
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 102, 2023), (Colunas{u"FT-2-15-2022;", u"x"}));
  // Only NC 102 still differs. The four unchanged are NC 100, NC 101, NCA 1 and NC 103, written by
  // the run before.
  EXPECT_THAT(com.saida, HasSubstr("written 1, unchanged 4, skipped-manual 0"));
}

TEST_P(BackfillTest, StoppedRunIsFinishedByRunningItAgain) {
  ferramenta::OpcoesPreencher opcoes;
  opcoes.empresa = u"EMP";
  opcoes.de = {2023, 1, 1};
  opcoes.ate = {2023, 12, 31};
  opcoes.aplicar = true;
  // Stops after one header, which stands in for an interrupted run. NC 100 comes first, so it is
  // written and NC 101 is still empty.
  opcoes.parar_apos = 1;
  auto factory = runner::RunnerComponentFactory(FromUtf8(empresa.PastaBase()));
  std::ostringstream saida, erros;
  auto parcial = ferramenta::Preencher(*factory, opcoes, saida, erros);
  EXPECT_EQ(parcial.vistos, 1u);
  EXPECT_EQ(parcial.Contagem(ferramenta::Desfecho::kGravado), 1u);
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 101, 2023), (Colunas{u"", u""}));

  // Without the limit the same options go over the whole range again. No progress is handed over:
  // NC 100 is recognised by its stored values as unchanged, and NC 101 and NCA 1 are the two
  // written.
  opcoes.parar_apos.reset();
  auto inteira = ferramenta::Preencher(*factory, opcoes, saida, erros);
  EXPECT_EQ(inteira.Contagem(ferramenta::Desfecho::kInalterado), 1u);
  EXPECT_EQ(inteira.Contagem(ferramenta::Desfecho::kGravado), 2u);
  EXPECT_EQ(ferramenta::CodigoDeSaida(inteira), 0);
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 101, 2023), (Colunas{u"FA-1-8-2022;", u"*"}));
}

TEST_P(BackfillTest, FailingDocumentsAreReportedAndTheOthersWritten) {
  db_test::CriarGatilhoRecusa(empresa.db());
  // Its reason cannot be read; its update is refused by the database.
  empresa.Documento(u"NC", u"1", 110, 2023, u"C1", u"2023-01-15", {u"A"}, Variant::String(u""),
                    Variant::Null());
  empresa.Documento(u"NC", u"1", 111, 2023, u"C1", u"2023-01-16", {u"A"}, Variant::String(u""),
                    Variant::String(u"RECUSAR"));
  const std::string csv = empresa.Caminho("relatorio.csv");
  Corrida corrida = empresa.Correr(Com(kAno2023, {"--apply", "--report", csv}));
  // One failed header is enough for exit code 1, although the run goes on and writes the other
  // three.
  EXPECT_EQ(corrida.codigo, 1);
  EXPECT_THAT(corrida.saida, HasSubstr("failed          NC 110 1 2023  \""));
  EXPECT_THAT(corrida.saida, HasSubstr("Documento bloqueado"));
  EXPECT_THAT(
      corrida.saida,
      HasSubstr("written 3, unchanged 0, skipped-manual 0, skipped-changed 0, not-eligible 1, "
                "failed 2\n"));
  // The refused update leaves both columns alone, so the reference is still empty.
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 111, 2023), (Colunas{u"", u"RECUSAR"}));
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 101, 2023), (Colunas{u"FA-1-8-2022;", u"*"}));
  const std::string relatorio = LerFicheiro(csv);
  // NC 110 fails while being read, so its four old and new fields are empty. NC 111 fails only at
  // the update, so its record below still shows the values that were to be written.
  EXPECT_THAT(relatorio, HasSubstr("NC,110,1,2023,,,,,failed: "));
  // The database's description may span lines: the field is quoted then.
  EXPECT_THAT(relatorio, ::testing::ContainsRegex("NC,111,1,2023,,RECUSAR,FT-2-15-2022;,RECUSAR,"
                                                  "\"?failed: [^\r]*Documento bloqueado"));
  // The message must not be followed by a raw line break in the log, where each header has one
  // line.
  EXPECT_THAT(corrida.saida, Not(HasSubstr("bloqueado;\n")));
}

TEST_P(BackfillTest, ReportHasOneQuotedRecordPerHeader) {
  // The comma, the quotes and the line break each force a quoted field, and inner quotes are
  // doubled: a, "b" is reported as "a, ""b""".
  empresa.Documento(u"NC", u"1", 120, 2023, u"C1", u"2023-06-01", {u"A"},
                    Variant::String(u"a, \"b\""), Variant::String(u"linha 1\nlinha 2"));
  const std::string csv = empresa.Caminho("r.csv");
  Corrida corrida = empresa.Correr(Com(kAno2023, {"--report", csv}));
  EXPECT_EQ(corrida.codigo, 0);
  // Records end in CRLF, while the line break inside a field stays a bare LF. The NULL reference
  // of NCA 1 is an empty field just like an empty text, and the header skipped as manual still
  // shows the reference it would have got.
  EXPECT_EQ(LerFicheiro(csv),
            "TPDOC,NNUMDOC,SERIE,ANO,OLD_REFERENCE,OLD_REASON,NEW_REFERENCE,NEW_REASON,OUTCOME\r\n"
            "NC,100,1,2023,,Devolução,FT-2-15-2022;FA-1-3-2022;,Devolução,would-write\r\n"
            "NC,101,1,2023,,,FA-1-8-2022;,*,would-write\r\n"
            "NCA,1,2,2023,,Acerto,*,Acerto,would-write\r\n"
            "FT,30,2,2023,,,,,not-eligible\r\n"
            "NC,120,1,2023,\"a, \"\"b\"\"\",\"linha 1\nlinha 2\",FT-2-15-2022;,\"linha 1\nlinha "
            "2\",skipped-manual\r\n");
}

// --json: one document with every header's outcome, the summary counts and
// whether the run applied; the CSV report as without it.
TEST_P(BackfillTest, JsonTellsEveryHeaderAndTheSummary) {
  const auto antes = empresa.Todos();
  const std::string csv = empresa.Caminho("r.csv");
  Corrida seca = empresa.Correr(Com(kAno2023, {"--json", "--report", csv}));
  EXPECT_EQ(seca.codigo, 0) << seca.erros;
  EXPECT_EQ(empresa.Todos(), antes);
  // The type of .report is checked instead of its value because the path differs from run to run;
  // without --report it is null, as the second run below shows.
  EXPECT_EQ(Jq(seca.saida,
               "[.company, .from, .to, .apply, .overwrite, .search, (.report | type), "
               ".database_opened, .total, .done, (.headers | length), .counts, .error]"),
            "[\"EMP\",\"2023-01-01\",\"2023-12-31\",false,false,\"as-of-document\",\"string\","
            "true,4,4,4,{\"would-write\":3,\"written\":0,\"unchanged\":0,\"skipped-manual\":0,"
            "\"skipped-changed\":0,\"not-eligible\":1,\"failed\":0},null]\n");
  // Unlike the CSV, the JSON keeps NULL apart from "": see the old reference of NCA 1. A header
  // that is not eligible has null for the whole of .new.
  EXPECT_EQ(
      Jq(seca.saida, ".headers[] | [.document.type, .document.number, .old, .new, .outcome]"),
      "[\"NC\",100,{\"reference\":\"\",\"reason\":\"Devolução\"},"
      "{\"reference\":\"FT-2-15-2022;FA-1-3-2022;\",\"reason\":\"Devolução\"},\"would-write\"]\n"
      "[\"NC\",101,{\"reference\":\"\",\"reason\":\"\"},"
      "{\"reference\":\"FA-1-8-2022;\",\"reason\":\"*\"},\"would-write\"]\n"
      "[\"NCA\",1,{\"reference\":null,\"reason\":\"Acerto\"},"
      "{\"reference\":\"*\",\"reason\":\"Acerto\"},\"would-write\"]\n"
      "[\"FT\",30,{\"reference\":\"\",\"reason\":\"\"},null,\"not-eligible\"]\n");
  EXPECT_THAT(LerFicheiro(csv), ::testing::StartsWith("TPDOC,NNUMDOC,SERIE,ANO,OLD_REFERENCE,"));
  EXPECT_THAT(LerFicheiro(csv), HasSubstr("\r\nFT,30,2,2023,,,,,not-eligible\r\n"));

  // Created only after the dry run, so that the first half sees the plain company with four
  // headers.
  db_test::CriarGatilhoRecusa(empresa.db());
  empresa.Documento(u"NC", u"1", 111, 2023, u"C1", u"2023-01-16", {u"A"}, Variant::String(u""),
                    Variant::String(u"RECUSAR"));
  Corrida aplicada = empresa.Correr(Com(kAno2023, {"--json", "--apply"}));
  EXPECT_EQ(aplicada.codigo, 1);
  // The top-level .error stays null although a header failed: it is for a run that could not go
  // through, while a failing header carries its own .error and adds to .counts.failed.
  EXPECT_EQ(Jq(aplicada.saida,
               "[.apply, .report, .counts.written, .counts.failed, .error, (.headers[] | "
               "select(.outcome == \"failed\") | [.document.number, .new.reason, "
               "(.error | test(\"Documento bloqueado\"))])]"),
            "[true,null,3,1,null,[111,\"RECUSAR\",true]]\n");
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 101, 2023), (Colunas{u"FA-1-8-2022;", u"*"}));
}

// A run that cannot start gives the document all the same, with its error;
// standard error tells it as without --json.
TEST_P(BackfillTest, JsonOfARunThatCannotStart) {
  // The company keeps its configuration but points to a database that cannot be opened: a file in
  // a folder that does not exist for SQLite, an unknown database name for PostgreSQL.
  empresa.Configurar("NC,1;", "FA,1;",
                     GetParam() == Motor::kSqlite ? "/no/such/folder/x.db" : "no_such_database");
  Corrida corrida = empresa.Correr(Com(kAno2023, {"--json"}));
  EXPECT_EQ(corrida.codigo, 1);
  // Only the start of the message is compared, because what follows the bracket depends on the
  // driver.
  EXPECT_EQ(Jq(corrida.saida,
               "[.database_opened, .headers, .total, .done, "
               "(.error | startswith(\"The database refused the connection: [\"))]"),
            "[false,[],0,0,true]\n");
  EXPECT_THAT(corrida.erros,
              ::testing::StartsWith("backfill: the database of \"EMP\" did not open: "
                                    "\"The database refused the connection: ["));
}

// A log or report that cannot be written (a full disk) stops the run, which
// tells why and what it had written to the database; a run again finishes
// it. A standard error that cannot be written fails the run too.
TEST_P(BackfillTest, OutputThatCannotBeWrittenStopsTheRunAndTellsWhatWasWritten) {
  struct Caso {
    bool aplicar;
    const char* resto;
  } casos[] = {
      {false, "1 of 4 headers were done, and, as a dry run, nothing was written to the database."},
      {true,
       "1 of 4 headers were done, 1 of them written to the database, the last NC 100 1 2023 (a run "
       "again over the same range writes only what is still missing)."},
  };
  for (const Caso& caso : casos) {
    // On Linux /dev/full opens normally and fails each write with "No space left on device", so
    // the error appears when output is written or flushed, not when the stream is opened.
    std::ofstream cheio("/dev/full");
    std::ostringstream erros;
    const int codigo =
        empresa.Correr(caso.aplicar ? Com(kAno2023, {"--apply"}) : kAno2023, cheio, erros);
    EXPECT_EQ(codigo, 1);
    // The leading line break checks that the message starts on a line of its own, and EndsWith
    // that nothing follows it.
    EXPECT_THAT(erros.str(),
                ::testing::EndsWith("\nbackfill: Standard output cannot be written: \"No space "
                                    "left on device\". " +
                                    std::string(caso.resto) + "\n"));
  }
  // The database is written before the log line that reports it: NC 100 is stored although its
  // line was lost, and the run stops before touching NC 101.
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 100, 2023),
            (Colunas{u"FT-2-15-2022;FA-1-3-2022;", u"Devolução"}));
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 101, 2023), (Colunas{u"", u""}));

  std::ostringstream saida;
  std::ofstream cheio("/dev/full");
  // Here only standard error is full. The run does all its work, writing NC 101 and NCA 1 and
  // finding NC 100 unchanged from the loop above, yet it still returns 1.
  EXPECT_EQ(empresa.Correr(Com(kAno2023, {"--apply"}), saida, cheio), 1);
  EXPECT_THAT(saida.str(), HasSubstr("written 2, unchanged 1, "));
  EXPECT_EQ(empresa.Ler(u"NC", u"1", 101, 2023), (Colunas{u"FA-1-8-2022;", u"*"}));
}

// The tool and the save hook itself, each on its own copy of one company,
// leave every header the same.
TEST_P(BackfillTest, WritesWhatTheSaveHookWrites) {
  EmpresaDeTeste pelo_plugin(GetParam());
  for (EmpresaDeTeste* e : {&empresa, &pelo_plugin}) {
    // The fixture has already filled its own company, so only the second one needs the same
    // documents; adding them twice would break the comparison.
    if (e == &pelo_plugin) Creditos(*e);
    // Five distinct documents of C1: the reference is cut at 60 characters.
    for (int32_t n = 1; n <= 5; ++n) {
      // Each article is on one invoice only, so every article leads to a different document. The
      // single digit after "2022-07-0" holds for n up to 9.
      e->Documento(u"FA", u"1", 200 + n, 2022, u"C1", u"2022-07-0" + FromUtf8(std::to_string(n)),
                   {u"X" + FromUtf8(std::to_string(n))});
    }
    // An entry such as "FA-1-201-2022;" has 14 characters, so five make 70 and the cut at 60 falls
    // inside the fifth, after 56 characters of whole entries. The series " 1" keeps its leading
    // space, which both ways of writing must handle alike.
    e->Documento(u"NC", u" 1", 7, 2023, u"C1", u"2023-07-01",
                 {u"X1", u"X2", u"X1", u"X3", u"X4", u"X5"});
  }
  Corrida corrida = empresa.Correr(Com(kAno2023, {"--apply"}));
  EXPECT_EQ(corrida.codigo, 0) << corrida.saida;

  // Captures the message boxes of the save hook; it has to exist before the hook runs, and the
  // test expects it to stay empty.
  brevantor::testing::CaixasCapturadas caixas;
  Solucao solucao(runner::RunnerComponentFactory(FromUtf8(pelo_plugin.PastaBase())));
  // An assertion that ends the test, since the saves below need the open connection.
  ASSERT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantTrue);
  struct Chave {
    Text tipo, serie;
    int32_t numero;
    Text terceiro;
  };
  // The hook works on one saved document at a time, so the corrective documents that the tool
  // finds by date are listed by hand. One added to the range above must be added here too, or the
  // two companies will differ.
  for (const Chave& c : {Chave{u"NC", u"1", 100, u"C1"}, Chave{u"NC", u"1", 101, u"C2"},
                         Chave{u"NCA", u"2", 1, u"C1"}, Chave{u"NC", u" 1", 7, u"C1"}}) {
    empresa_teste::Gravar(solucao, empresa_teste::Doc(c.tipo, c.serie, c.numero, 2023, c.terceiro));
  }
  solucao.ConnectionClose();
  EXPECT_TRUE(caixas.caixas.empty());
  // Compares the headers of both companies whole, including those that neither side should touch,
  // such as FT 30 and the credit notes of 2022 and 2024.
  EXPECT_EQ(empresa.Todos(), pelo_plugin.Todos());
  // Equality alone would also hold if neither side cut the text, so the length is pinned
  // separately.
  EXPECT_EQ(empresa.Ler(u"NC", u" 1", 7, 2023).reference->size(), 60u);
}

// One instantiation per engine gives the tests the prefixes Sqlite/ and Postgresql/, so a gtest
// filter can run one engine alone.
INSTANTIATE_TEST_SUITE_P(Sqlite, BackfillTest, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, BackfillTest, ::testing::Values(Motor::kPostgresql));

}  // namespace
}  // namespace brevantor::ferramenta_test
