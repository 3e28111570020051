// explain on a real company: what the save hook would do for one document,
// and that nothing is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "db/empresa_teste.h"
#include "empresa_de_teste.h"
#include "platform/coercion.h"
#include "plugin/solucao.h"
#include "script/runner_factory.h"
#include "support/message_capture.h"

namespace brevantor::ferramenta_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Adds to the history two credit notes of C1: number 100, which can be completed, and number 101,
// whose save fails.
class ExplainTest : public ::testing::TestWithParam<Motor> {
 protected:
  ExplainTest() : empresa(GetParam()) {
    empresa.Historia();
    // Lines A, B, C, D (D never sold to C1) and a voided line of C.
    empresa.Documento(u"NC", u"1", 100, 2023, u"C1", u"2023-02-01", {u"A", u"B", u"C", u"D"},
                      Variant::String(u""), Variant::String(u"Devolução"));
    // Inserted by hand because Documento writes live lines only. C is also a live line of the same
    // note, so this row tests that voiding is judged line by line.
    db_test::Linha anulada;
    anulada.tipo = u"NC";
    anulada.numero = 100;
    anulada.ano = 2023;
    anulada.ordem = 9;
    anulada.artigo = u"C";
    anulada.anulada = 1;
    db_test::Inserir(empresa.db(), anulada);
    // A header whose reason is NULL, which the save hook cannot read.
    empresa.Documento(u"NC", u"1", 101, 2023, u"C1", u"2023-02-02", {u"A"}, Variant::String(u""),
                      Variant::Null());
  }

  EmpresaDeTeste empresa;
};

// Follows one document through the whole report, from the configuration file found to the two
// values that would be written, first as text and then as JSON.
TEST_P(ExplainTest, EligibleDocumentShowsEveryStepAndWritesNothing) {
  // Taken after the fixture has inserted its documents, and compared at the end, once both runs
  // are over.
  const auto antes = empresa.Todos();
  Corrida texto = empresa.Correr({"explain", "EMP", "NC", "100", "1", "2023"});
  EXPECT_EQ(texto.codigo, 0) << texto.saida;
  EXPECT_THAT(texto.saida, HasSubstr("  file: \"" + empresa.Caminho("dorvane/KAVEN.EMP") + "\"\n"));
  EXPECT_THAT(texto.saida,
              HasSubstr("  why:  the folder \"" + empresa.Caminho("dorvane") + "\" exists\n"));
  // The password appears as asterisks whatever its length, so the report tells that one is set
  // without showing it.
  EXPECT_THAT(texto.saida, HasSubstr("[Api Next] password = ********"));
  EXPECT_THAT(texto.saida, HasSubstr("target: ODBC data source"));
  EXPECT_THAT(texto.saida, HasSubstr("database opened: yes"));
  EXPECT_THAT(texto.saida, HasSubstr("eligible: yes, entry \"NC,1;\""));
  EXPECT_THAT(texto.saida, HasSubstr("customer (TERCEIRO) \"C1\""));
  // The four answers come from Historia: A has a later sale than FT 2/10, the newer sale of B
  // belongs to another customer, C was sold once, and D was never sold.
  EXPECT_THAT(texto.saida, HasSubstr("1. article \"A\": \"FT-2-15-2022;\"\n"
                                     "  2. article \"B\": \"FA-1-3-2022;\"\n"
                                     "  3. article \"C\": \"FT-2-15-2022;\"\n"
                                     "  4. article \"D\": no document found\n"));
  // A and C both lead to FT-2-15-2022, yet it is written once, at the place where it was first
  // found. D adds nothing, not even an empty entry.
  EXPECT_THAT(texto.saida, HasSubstr("REFERENCE written: \"FT-2-15-2022;FA-1-3-2022;\""));
  // The reason stored in the header is carried over unchanged, accents included.
  EXPECT_THAT(texto.saida, HasSubstr("REASON written:    \"Devolução\""));
  EXPECT_THAT(texto.saida, HasSubstr("current REFERENCE: \"\""));
  // This is the value Configurar stores as the [Api Next] password, so masking it in one place is
  // not enough: it may not appear anywhere in the report.
  EXPECT_THAT(texto.saida, Not(HasSubstr("api-secret")));
  EXPECT_THAT(texto.saida, Not(HasSubstr("brevantor-test")));

  Corrida json = empresa.Correr({"explain", "--json", "EMP", "NC", "100", "1", "2023"});
  EXPECT_EQ(json.codigo, 0);
  // Some of these texts include the line break and the indentation between two keys, so a change
  // in the layout of the JSON fails here even if the values are right.
  for (const char* esperado :
       {"\"found_in\": \"dorvane\"", "\"kind\": \"odbc-data-source\"", "\"database_opened\": true",
        "\"eligible\": true", "\"matched_entry\": \"NC,1;\"", "\"header_found\": true",
        "\"customer\": \"C1\"", "\"article\": \"D\",\n      \"document\": null",
        "\"reference\": \"FT-2-15-2022;FA-1-3-2022;\"", "\"reason\": \"Devolução\"",
        "\"changes_header\": true", "\"outcome\": \"would-write\"", "\"error\": null"}) {
    EXPECT_THAT(json.saida, HasSubstr(esperado));
  }
  EXPECT_EQ(empresa.Todos(), antes);
}

// One document and the result it must have in both output forms. The number comes before the
// series, as on the command line, whereas Documento and Ler take the series first.
struct CasoDesfecho {
  std::vector<std::string> documento;  // TYPE NUMBER SERIES YEAR
  int codigo;
  const char* outcome;
  const char* no_texto;
};

// The exit code lets a caller tell the results apart without reading the text: 3 for a document
// the configuration leaves out, 4 for one with no header row, 1 for a failure.
TEST_P(ExplainTest, OtherOutcomesHaveTheirOwnExitCodes) {
  // FT 2/15 exists but is not in the default list "NC,1;NCA,2;", so it stops at eligibility. NC
  // 999 passes that step and has no row. NC 101 has its row, but its NULL reason makes the save
  // fail.
  for (const CasoDesfecho& caso : {
           CasoDesfecho{{"FT", "15", "2", "2022"},
                        3,
                        "not-eligible",
                        "eligible: no, type \"FT\" and series \"2\""},
           CasoDesfecho{{"NC", "999", "1", "2023"}, 4, "not-found", "header row: not found"},
           CasoDesfecho{{"NC", "101", "1", "2023"},
                        1,
                        "failed",
                        "saving this document shows the box \"OnVistaVendasGravar\": \"Erro "
                        "Invalid use of Null\"\n"},
       }) {
    std::vector<std::string> argumentos = {"explain", "EMP"};
    argumentos.insert(argumentos.end(), caso.documento.begin(), caso.documento.end());
    Corrida texto = empresa.Correr(argumentos);
    EXPECT_EQ(texto.codigo, caso.codigo) << texto.saida;
    EXPECT_THAT(texto.saida, HasSubstr(caso.no_texto));
    // The option goes right after the command, ahead of the document's key. Correr works on its
    // own copy of the list, so the first run has not left its base folder in it.
    argumentos.insert(argumentos.begin() + 1, "--json");
    Corrida json = empresa.Correr(argumentos);
    EXPECT_EQ(json.codigo, caso.codigo);
    EXPECT_THAT(json.saida, HasSubstr(std::string("\"outcome\": \"") + caso.outcome + "\""));
  }
}

TEST_P(ExplainTest, DatabaseThatDoesNotOpenTellsTheDriversReasonAndTheBoxesTheUserSees) {
  // The fixture's database is still there with its documents. What changes is the catalog named in
  // the configuration, so the failure is one of opening and not of missing data.
  empresa.Configurar("NC,1;", "FA,1;",
                     GetParam() == Motor::kSqlite ? "/no/such/folder/x.db" : "no_such_database");
  Corrida texto = empresa.Correr({"explain", "EMP", "NC", "100", "1", "2023"});
  EXPECT_EQ(texto.codigo, 1);
  // The bracket is where the driver's own message begins, with its state code. The rest differs
  // between engines, so no more of it is fixed here.
  EXPECT_THAT(texto.saida, HasSubstr("database opened: no\n  refused: \"["));
  EXPECT_THAT(texto.saida,
              GetParam() == Motor::kSqlite ? HasSubstr("x.db") : HasSubstr("no_such_database"));
  // The user sees nothing when the company is opened and meets the error on the first save, so the
  // report has to tell both moments.
  EXPECT_THAT(texto.saida, HasSubstr("ConnectionOpen shows no message box and answers False\n"
                                     "  saving this document shows the box "
                                     "\"OnVistaVendasGravar\": \"Erro The database connection "
                                     "is not open.\"\n"));
  // With no connection there is no row to describe, so the document section must be left out
  // rather than printed empty.
  EXPECT_THAT(texto.saida, Not(HasSubstr("Document\n")));
  EXPECT_THAT(texto.saida, Not(HasSubstr("brevantor-test")));
  // FT is not in the configured list "NC,1;", so saving it has no need of the database, and the
  // same broken connection goes unnoticed by the user.
  Corrida outro = empresa.Correr({"explain", "EMP", "FT", "15", "2", "2022"});
  EXPECT_THAT(outro.saida, HasSubstr("saving this document shows nothing and writes nothing"));
  Corrida json = empresa.Correr({"explain", "--json", "EMP", "NC", "100", "1", "2023"});
  EXPECT_THAT(json.saida, HasSubstr("\"database_opened\": false"));
  EXPECT_THAT(json.saida, HasSubstr("\"refused\": \"["));
  EXPECT_THAT(json.saida, HasSubstr("\"when\": \"save\",\n      \"title\": "
                                    "\"OnVistaVendasGravar\""));
  // Null and not false: with the database closed, the JSON gives no verdict on eligibility.
  EXPECT_THAT(json.saida, HasSubstr("\"eligible\": null"));
  EXPECT_THAT(json.saida, HasSubstr("\"outcome\": \"failed\""));
}

// The warning says what the plug-in does: with a byte-order mark the first
// section, [Api Next], is not read.
TEST_P(ExplainTest, ConfigurationWarningsTellWhatThePluginReads) {
  const std::string caminho = empresa.Caminho("dorvane/KAVEN.EMP");
  std::string bytes;
  {
    // Read in binary, so the CRLF line ends and the Windows-1252 bytes come back exactly. The
    // inner block closes the file before it is truncated and written again.
    std::ifstream in(caminho, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The mark stands before the "[" of the first line, so that line no longer begins like a section
  // and the keys below it belong to none.
  std::ofstream(caminho, std::ios::binary | std::ios::trunc) << "\xEF\xBB\xBF" << bytes;
  Corrida texto = empresa.Correr({"explain", "EMP", "NC", "100", "1", "2023"});
  EXPECT_THAT(texto.saida, HasSubstr("  warning: line 1: the file begins with a UTF-8 byte-order "
                                     "mark"));
  // The same key shows asterisks in a file without the mark. Empty quotes here tell that the
  // plug-in gets no password at all.
  EXPECT_THAT(texto.saida, HasSubstr("[Api Next] password = \"\"\n"));
  Corrida json = empresa.Correr({"explain", "--json", "EMP", "NC", "100", "1", "2023"});
  EXPECT_THAT(json.saida, HasSubstr("\"warnings\": [\n      {\n        \"line\": 1,"));
}

// A stored REASON that the driver does not read exactly: the save hook's
// update, which writes only over the very reason it read, finds no row and
// the save shows its box. explain tells that box, the one the plug-in itself
// shows on a save of the same row, and writes nothing.
TEST(SqliteExplainTest, ReasonThatCannotBeReadExactlyShowsTheSavesBox) {
  // SQLite alone is used, because PostgreSQL refuses both values in a text column. The first is A,
  // a zero byte and B. The second is A, the byte FF and B, and FF never occurs in valid UTF-8.
  struct Caso {
    const char* nome;
    const char16_t* valor;  // the SQL expression stored in REASON
  } casos[] = {
      {"NUL inside", u"'A' || char(0) || 'B'"},
      {"invalid byte", u"CAST(X'41FF42' AS TEXT)"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EmpresaDeTeste empresa(Motor::kSqlite);
    empresa.Historia();
    empresa.Documento(u"NC", u"1", 100, 2023, u"C1", u"2023-02-01", {u"A"});
    // The value is given as an SQL expression, so the database builds the bytes itself and no
    // conversion of a parameter can alter them.
    empresa.db().Executar(u"UPDATE DOCGCCAB SET REASON = " + Text(caso.valor) +
                          u" WHERE NNUMDOC = 100");
    // The comparison is made inside the database, because reading the value through the driver is
    // the very thing that fails. The count is 1 only while REFERENCE is still empty and REASON
    // still holds the same bytes.
    const Text guardado =
        u"SELECT COUNT(*) AS N FROM DOCGCCAB WHERE NNUMDOC = 100 AND REFERENCE = '' AND REASON = " +
        Text(caso.valor);
    // Opens a new connection for each count, so it sees what was really stored by then.
    auto contar = [&] {
      auto oDal = empresa.db().Abrir();
      std::shared_ptr<Recordset> rs;
      oDal->ExecutarConsulta(u"", guardado, {}, rs, -1, 0);
      const int32_t n = CoerceToInt32(rs->Fields(u"N"));
      oDal->FecharLigacao();
      return n;
    };

    Corrida texto = empresa.Correr({"explain", "EMP", "NC", "100", "1", "2023"});
    EXPECT_EQ(texto.codigo, 1) << texto.saida;
    // The search itself succeeds and its result is still shown. The failure belongs to the reason,
    // and the report must not go on to announce a write.
    EXPECT_THAT(texto.saida, HasSubstr("  REFERENCE built:   \"FT-2-15-2022;\"\n"));
    EXPECT_THAT(texto.saida, HasSubstr("  failed: \"The stored REASON cannot be read exactly"));
    EXPECT_THAT(texto.saida, Not(HasSubstr("would write")));
    Corrida json = empresa.Correr({"explain", "--json", "EMP", "NC", "100", "1", "2023"});
    EXPECT_EQ(json.codigo, 1);
    EXPECT_THAT(json.saida, HasSubstr("\"outcome\": \"failed\""));
    EXPECT_THAT(json.saida, HasSubstr("\"error\": \"The stored REASON cannot be read exactly"));
    EXPECT_EQ(contar(), 1);

    // The plug-in's own save of that row.
    brevantor::testing::CaixasCapturadas caixas;
    {
      // The plug-in object lives in this inner block, so it is closed and destroyed before the
      // captured boxes are looked at.
      Solucao solucao(runner::RunnerComponentFactory(FromUtf8(empresa.PastaBase())));
      // Stops the test if the company does not open, since a save without a connection would show
      // a different box.
      ASSERT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantTrue);
      empresa_teste::Gravar(solucao, empresa_teste::Doc(u"NC", u"1", 100, 2023, u"C1"));
      solucao.ConnectionClose();
    }
    // Exactly one box is required, which also makes reading the first element below valid.
    ASSERT_EQ(caixas.caixas.size(), 1u);
    // The expected title and text are taken from the box just shown, not written out here, so
    // explain cannot drift from the plug-in's wording unnoticed.
    EXPECT_THAT(texto.saida,
                HasSubstr("  saving this document shows the box \"" + caixas.caixas[0].titulo +
                          "\": \"" + caixas.caixas[0].texto + "\"\n"));
    // The text is compared unescaped, which works as long as the box holds no quote, backslash or
    // line break.
    EXPECT_THAT(json.saida, HasSubstr("\"text\": \"" + caixas.caixas[0].texto + "\""));
    // The plug-in's failed save has left the row as it was, just as explain did.
    EXPECT_EQ(contar(), 1);
  }
}

// These cover the tests that take an engine as parameter. SqliteExplainTest stands apart and runs
// once.
INSTANTIATE_TEST_SUITE_P(Sqlite, ExplainTest, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, ExplainTest, ::testing::Values(Motor::kPostgresql));

}  // namespace
}  // namespace brevantor::ferramenta_test
