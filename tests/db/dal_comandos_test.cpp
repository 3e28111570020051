// The four commands on SQLite and PostgreSQL, and how the module chooses
// the component they run on.
#include "dal/comandos/dal_comandos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <tuple>

#include "conjuntos_indices.h"
#include "dal/comandos/motor_base_dados.h"
#include "dal/comandos/ultima_referencia.h"
#include "db_environment.h"
#include "fixture_rows.h"
#include "platform/error_numbers.h"

namespace brevantor::db_test {
namespace {

using namespace brevantor::DalComandos;
using ::testing::HasSubstr;

// The document's key in the current row as one text, such as "FT-2-15-2022": type, series, number
// and year.
std::string Chave(const Recordset& rs) {
  return ToUtf8(rs.Fields(u"TPDOCUM").text) + "-" + ToUtf8(rs.Fields(u"SERIE").text) + "-" +
         std::to_string(rs.Fields(u"NNUMDOC").integer) + "-" +
         std::to_string(rs.Fields(u"ANO").integer);
}

// A component that records the statements it is given.
class ComponenteGravador : public DalLigacao {
 public:
  void FecharLigacao() override {}
  int64_t ExecutarComando(const Text&, const Text& sComando,
                          const std::vector<Variant>& aParametros) override {
    comandos.push_back(sComando);
    parametros.push_back(aParametros);
    return 1;
  }
  // Leaves the recordset argument as it came, so tests with this component can look at statements
  // and values but not at rows.
  void ExecutarConsulta(const Text&, const Text& sConsulta, const std::vector<Variant>& aParametros,
                        std::shared_ptr<Recordset>&, int32_t, int32_t) override {
    comandos.push_back(sConsulta);
    parametros.push_back(aParametros);
  }
  bool AbrirLigacao(const Text&) override { return true; }
  // Grows together with `parametros`: the values at an index are those of the statement at the
  // same index.
  std::vector<Text> comandos;
  std::vector<std::vector<Variant>> parametros;
};

// Each test gets its own database and a component opened on it, and runs once per engine. The
// component set by ConnectionSet outlasts the test object, so TearDown must clear it.
class ComandosTest : public ::testing::TestWithParam<Motor> {
 protected:
  void SetUp() override { ConnectionSet(oDal); }
  void TearDown() override { ConnectionSet(nullptr); }

  BaseDados base{GetParam()};
  std::shared_ptr<DalLigacao> oDal = base.Abrir();
};

// The second header has the same type, number and series and differs only in the year, so a
// command that ignored part of the key would return two rows.
TEST_P(ComandosTest, HeaderFoundByItsKeyOnly) {
  Cabecalho c;
  c.reason = Variant::String(u"motivo");
  Inserir(base, c);
  Cabecalho outro = c;
  outro.ano = 2023;
  Inserir(base, outro);
  auto rs = HlpDb_DocGcCab(u"FT", 1, u"1", 2022);
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Fields(u"REASON").text, u"motivo");
  EXPECT_EQ(rs->Fields(u"TERCEIRO").text, u"C001");
  // Key texts are compared exactly: a leading blank in the series or a type in lower case finds
  // nothing.
  EXPECT_EQ(HlpDb_DocGcCab(u"FT", 1, u" 1", 2022)->RecordCount(), 0);
  EXPECT_EQ(HlpDb_DocGcCab(u"ft", 1, u"1", 2022)->RecordCount(), 0);
  EXPECT_EQ(HlpDb_DocGcCab(u"FT", 2, u"1", 2022)->RecordCount(), 0);
}

// Both rows hold the same reason, so only the key keeps the second one from being changed.
TEST_P(ComandosTest, ReferenceSetChangesOnlyThatRowAndStoresTextsVerbatim) {
  const Text motivo = u"Devolução € \"ç\"";
  Cabecalho c;
  c.reason = Variant::String(motivo);
  Inserir(base, c);
  Cabecalho outro = c;
  outro.numero = 2;
  outro.reference = Variant::String(u"antiga");
  Inserir(base, outro);
  // Ends the quoted text and adds a statement of its own if it is ever written into the SQL; bound
  // as a value, it is stored as it stands.
  const Text referencia = u"FT-2-15-2022;'; DROP TABLE DOCGCLIN; --";
  HlpDb_DocGcCabReferenceSet(u"FT", 1, u"1", 2022, referencia, motivo);
  auto rs = HlpDb_DocGcCab(u"FT", 1, u"1", 2022);
  EXPECT_EQ(rs->Fields(u"REFERENCE").text, referencia);
  EXPECT_EQ(rs->Fields(u"REASON").text, motivo);
  auto intacto = HlpDb_DocGcCab(u"FT", 2, u"1", 2022);
  EXPECT_EQ(intacto->Fields(u"REFERENCE").text, u"antiga");
  EXPECT_EQ(intacto->Fields(u"REASON").text, motivo);
}

// The reason written must be the stored one, or "*" over an empty or NULL
// one; otherwise nothing is written and the command fails.
TEST_P(ComandosTest, ReferenceSetWritesOnlyOverTheReasonItWritesBack) {
  // The reason stored, the reason passed to the command and whether it may write.
  struct Caso {
    Variant guardado;
    Text escrito;
    bool grava;
  };
  // Trailing blanks count: over "motivo  " only the same text with its two blanks is accepted. "*"
  // is no wildcard: it replaces an empty or NULL reason, or another "*", but not "motivo". An
  // empty or NULL reason in turn accepts nothing but "*".
  const Caso casos[] = {
      {Variant::String(u"motivo"), u"motivo", true},
      {Variant::String(u"motivo  "), u"motivo  ", true},
      {Variant::String(u""), u"*", true},
      {Variant::Null(), u"*", true},
      {Variant::String(u"*"), u"*", true},
      {Variant::String(u"motivo"), u"outro", false},
      {Variant::String(u"motivo  "), u"motivo", false},
      {Variant::String(u"motivo"), u"*", false},
      {Variant::String(u""), u"motivo", false},
      {Variant::Null(), u"motivo", false},
  };
  int32_t numero = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(ToUtf8(caso.escrito) + " over " +
                 (caso.guardado.type == VarType::Null ? "NULL" : ToUtf8(caso.guardado.text)));
    Cabecalho c;
    // A new key for each case, so the cases do not touch one another's rows.
    c.numero = ++numero;
    c.reference = Variant::String(u"antiga");
    c.reason = caso.guardado;
    Inserir(base, c);
    bool falhou = false;
    try {
      HlpDb_DocGcCabReferenceSet(u"FT", numero, u"1", 2022, u"nova", caso.escrito);
    } catch (const Failure& f) {
      falhou = true;
      EXPECT_EQ(f.Source(), u"Comandos::HlpDb_DocGcCabReferenceSet");
      EXPECT_THAT(ToUtf8(f.Description()), HasSubstr("was not written"));
    }
    // The Failure and the write exclude each other. The row is read back in both cases, so a
    // command that wrote and then failed would be noticed too.
    EXPECT_EQ(falhou, !caso.grava);
    auto rs = HlpDb_DocGcCab(u"FT", numero, u"1", 2022);
    EXPECT_EQ(rs->Fields(u"REFERENCE").text, caso.grava ? u"nova" : u"antiga");
    const Variant reason = rs->Fields(u"REASON");
    if (caso.grava) {
      EXPECT_EQ(reason.text, caso.escrito);
    } else {
      // The type is compared as well, since a refused write must not turn a NULL reason into an
      // empty text.
      EXPECT_EQ(reason.type, caso.guardado.type);
      EXPECT_EQ(reason.text, caso.guardado.text);
    }
  }
  // A key without a row writes nothing, and says so.
  EXPECT_THROW(HlpDb_DocGcCabReferenceSet(u"FT", 99, u"1", 2022, u"x", u"*"), Failure);
}

// Only lines with LINANU 0 are live: both 1 and 2 leave a line out. The rest come by ORDENACA, so
// 10, 15 and 30 give A, B, C, though they were inserted as C, A, B.
TEST_P(ComandosTest, LinesAreTheLiveOnesInTheirOrder) {
  Inserir(base, Cabecalho{});
  for (auto [ordem, artigo, anulada] : std::vector<std::tuple<int32_t, Text, int16_t>>{
           {30, u"C", 0}, {10, u"A", 0}, {20, u"ANULADA", 1}, {15, u"B", 0}, {5, u"X", 2}}) {
    Linha l;
    l.ordem = ordem;
    l.artigo = artigo;
    l.anulada = anulada;
    Inserir(base, l);
  }
  Linha outro_documento;
  // A line of document 2, which must not appear among those of document 1.
  outro_documento.numero = 2;
  Inserir(base, outro_documento);
  auto rs = HlpDb_DocGcLin(u"FT", 1, u"1", 2022);
  std::vector<Text> artigos;
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) artigos.push_back(rs->Fields(u"ARTIGO").text);
  EXPECT_EQ(artigos, (std::vector<Text>{u"A", u"B", u"C"}));
  // A document without lines gives an empty recordset, not a Failure.
  EXPECT_EQ(HlpDb_DocGcLin(u"FT", 3, u"1", 2022)->RecordCount(), 0);
}

// Provokes the same refusal twice, once directly on the component and once through the command,
// and compares the two: the command may change only the source.
TEST_P(ComandosTest, DatabaseFailureKeepsNumberAndDescriptionUnderTheCommandsSource) {
  Cabecalho c;
  // The stored reason equals the one the command will write, so the command passes its own check
  // of the reason and the refusal comes from the trigger.
  c.reason = Variant::String(u"RECUSAR");
  Inserir(base, c);
  CriarGatilhoRecusa(base);
  int32_t numero_direto = 0;
  Text descricao_direta;
  Text estado_direto;
  try {
    oDal->ExecutarComando(u"", u"UPDATE DOCGCCAB SET REFERENCE = ?, REASON = ?",
                          {Variant::String(u"x"), Variant::String(u"RECUSAR")});
  } catch (const Failure& f) {
    numero_direto = f.Number();
    descricao_direta = f.Description();
    estado_direto = f.SqlState();
  }
  try {
    HlpDb_DocGcCabReferenceSet(u"FT", 1, u"1", 2022, u"x", u"RECUSAR");
    ADD_FAILURE();
  } catch (const Failure& f) {
    EXPECT_EQ(f.Source(), u"Comandos::HlpDb_DocGcCabReferenceSet");
    EXPECT_EQ(f.Number(), numero_direto);
    EXPECT_EQ(f.Description(), descricao_direta);
    EXPECT_EQ(f.SqlState(), estado_direto);
    // An SQLSTATE has five characters. This also fails if the direct statement went through, as
    // estado_direto would then still be empty.
    EXPECT_EQ(f.SqlState().size(), 5u);
    EXPECT_THAT(ToUtf8(f.Description()), HasSubstr("Documento bloqueado"));
  }
  // Neither refused update left anything behind: REFERENCE is still the NULL it was inserted with.
  EXPECT_EQ(HlpDb_DocGcCab(u"FT", 1, u"1", 2022)->Fields(u"REFERENCE").type, VarType::Null);
}

// The row exists only in the second database, so the count going from 0 to 1 shows which component
// answered.
TEST_P(ComandosTest, ConnectionSetAgainUsesTheNewerComponent) {
  BaseDados outra(GetParam());
  Inserir(outra, Cabecalho{});
  EXPECT_EQ(HlpDb_DocGcCab(u"FT", 1, u"1", 2022)->RecordCount(), 0);
  ConnectionSet(outra.Abrir());
  EXPECT_EQ(HlpDb_DocGcCab(u"FT", 1, u"1", 2022)->RecordCount(), 1);
}

// The failure arises in the component, yet must carry the source of the command that was called.
TEST_P(ComandosTest, ClosedComponentMakesTheCommandsFail) {
  oDal->FecharLigacao();
  try {
    HlpDb_DocGcLin(u"FT", 1, u"1", 2022);
    ADD_FAILURE();
  } catch (const Failure& f) {
    EXPECT_EQ(f.Source(), u"Comandos::HlpDb_DocGcLin");
  }
}

// The search is worded for the engine that the driver names; a name it
// does not know would silently get the portable statement.
TEST_P(ComandosTest, EngineIsNamedByItsDriver) {
  const Text nome = NomeMotorDe(*oDal);
  EXPECT_EQ(ultima_referencia::DialetoDoMotor(nome), GetParam() == Motor::kSqlite
                                                         ? ultima_referencia::Dialeto::kSqlite
                                                         : ultima_referencia::Dialeto::kPostgresql)
      << ToUtf8(nome);
  // The name is known only while the connection is open. A closed component, or one that is not on
  // ODBC such as the recorder, gives an empty name instead of a Failure.
  oDal->FecharLigacao();
  EXPECT_EQ(NomeMotorDe(*oDal), u"");
  EXPECT_EQ(NomeMotorDe(ComponenteGravador()), u"");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ComandosTest, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, ComandosTest, ::testing::Values(Motor::kPostgresql));

// The search, on every index set a host database may have: the statement
// chosen for the engine must give the rule's answer with any of them.
class UltimaReferenciaTest : public ::testing::TestWithParam<std::tuple<Motor, Indices>> {
 protected:
  // The fixture's indexes are replaced by those of the parameter before the component is handed to
  // the commands, so every search in the test runs on that set.
  void SetUp() override {
    for (const Text& s : InstrucoesIndices(std::get<1>(GetParam()))) base.Executar(s);
    ConnectionSet(oDal);
  }
  void TearDown() override { ConnectionSet(nullptr); }

  // The key of the document found, or "" when none.
  std::string Ultimo(const Text& terceiro, const Text& artigo,
                     const std::vector<ParPesquisa>& pares) {
    // Every search made through here is also checked to give one row at most.
    auto rs = HlpDb_DocGcUltReferenceArtigo(terceiro, artigo, pares);
    EXPECT_LE(rs->RecordCount(), 1);
    return rs->RecordCount() > 0 ? Chave(*rs) : "";
  }

  // Must come before oDal, which is opened from it.
  BaseDados base{std::get<0>(GetParam())};
  std::shared_ptr<DalLigacao> oDal = base.Abrir();
};

TEST_P(UltimaReferenciaTest, LatestDocumentOfTheCustomerAmongThePairs) {
  // Inserts a header with one line of `artigo`. The year is left at the fixture's 2022; `vias`
  // goes to NVIAS.
  auto doc = [&](Text tipo, Text serie, int32_t numero, Text data, Text terceiro, Text artigo,
                 int16_t vias = 1) {
    Cabecalho c;
    c.tipo = tipo;
    c.serie = serie;
    c.numero = numero;
    c.data = data;
    c.terceiro = terceiro;
    c.vias = vias;
    InserirDocumento(base, c, artigo);
  };
  doc(u"FA", u"1", 3, u"2022-01-10", u"C001", u"A1");
  doc(u"FT", u"2", 15, u"2022-02-20", u"C001", u"A1");
  doc(u"FT", u"2", 16, u"2022-06-01", u"C001", u"A1", -1);  // NVIAS below 0
  doc(u"FS", u"1", 7, u"2022-09-09", u"C001", u"A1");       // pair not searched
  doc(u"FT", u"2", 17, u"2022-12-01", u"C002", u"A1");      // other customer
  doc(u"FT", u"2", 18, u"2022-12-02", u"C001", u"A2");      // other article
  // Gives FT 18, the newest document of C001, a line of A1 that must not count, so a search that
  // ignored LINANU would answer FT 18 for A1.
  Linha anulada;  // a voided line of A1 in the newest document of A2
  anulada.tipo = u"FT";
  anulada.serie = u"2";
  anulada.numero = 18;
  anulada.ordem = 2;
  anulada.artigo = u"A1";
  anulada.anulada = 1;
  Inserir(base, anulada);
  // Copied from the voided line, then made live and moved to number 99, for which no header was
  // inserted.
  Linha sem_cabecalho = anulada;  // a line without a header row
  sem_cabecalho.numero = 99;
  sem_cabecalho.anulada = 0;
  Inserir(base, sem_cabecalho);

  const std::vector<ParPesquisa> fa_ft{{u"FA", u"1"}, {u"FT", u"2"}};
  // Each later candidate falls for one reason: FT 16 by NVIAS, FS 7 by its pair, FT 17 by the
  // customer, FT 18 because its A1 line is voided, FT 99 for want of a header. FA 3 of January and
  // FT 15 of February are left, and the later wins.
  EXPECT_EQ(Ultimo(u"C001", u"A1", fa_ft), "FT-2-15-2022");
  EXPECT_EQ(Ultimo(u"C001", u"A1", {{u"FA", u"1"}}), "FA-1-3-2022");
  EXPECT_EQ(Ultimo(u"C001", u"A1", {{u"FA", u"1"}, {u"FT", u"2"}, {u"FS", u"1"}}), "FS-1-7-2022");
  EXPECT_EQ(Ultimo(u"C001", u"A1", {{u"FA", u"2"}, {u"FT", u"1"}}), "");  // pairs, not types
  EXPECT_EQ(Ultimo(u"C002", u"A1", fa_ft), "FT-2-17-2022");
  EXPECT_EQ(Ultimo(u"C001", u"A2", fa_ft), "FT-2-18-2022");
  EXPECT_EQ(Ultimo(u"C003", u"A1", fa_ft), "");
  // The article is compared with its case: a1 is not A1.
  EXPECT_EQ(Ultimo(u"C001", u"a1", fa_ft), "");
}

// Which of the tied documents comes is left open, since it may depend on the engine and its
// indexes. That only one row comes is not: Ultimo checks it.
TEST_P(UltimaReferenciaTest, EqualDatesGiveOneOfTheTiedDocuments) {
  for (int32_t numero : {4, 9, 6}) {
    Cabecalho c;
    c.numero = numero;
    c.data = u"2022-05-05";
    InserirDocumento(base, c, u"A1");
    // A join of headers and lines would give this document twice.
    Linha segunda;  // the article twice in one document
    segunda.numero = numero;
    segunda.ordem = 2;
    Inserir(base, segunda);
  }
  // The highest number but the day before: the date decides, not the number.
  Cabecalho anterior;
  anterior.numero = 10;
  anterior.data = u"2022-05-04";
  InserirDocumento(base, anterior, u"A1");
  EXPECT_THAT(Ultimo(u"C001", u"A1", {{u"FT", u"1"}}),
              ::testing::AnyOf("FT-1-4-2022", "FT-1-9-2022", "FT-1-6-2022"));
}

// A customer with a longer history than the SQLite statement walks: the
// latest match is found wherever it lies in the history, and so is its
// absence.
TEST_P(UltimaReferenciaTest, LongHistoryOfTheCustomer) {
  // PostgreSQL gets a typed date. SQLite gets the plain text, because a CAST to DATE there would
  // turn it into the number 2022.
  const Text data =
      base.motor() == Motor::kPostgresql ? u"CAST('2022-06-01' AS DATE)" : u"'2022-06-01'";
  // The recursion counts from 1 to 300 and gives the headers FA 101 to FA 400, all of C001 and of
  // the same day. Their NVIAS is 0, which the search accepts: only values below 0 are left out.
  base.Executar(
      u"INSERT INTO DOCGCCAB (TPDOC, SERIE, NNUMDOC, ANO, TERCEIRO, NVIAS, DATA) "
      u"WITH RECURSIVE N (I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 300) "
      u"SELECT 'FA', '1', 100 + I, 2022, 'C001', 0, " +
      data + u" FROM N");
  // Gives every header present so far one line of COMUM. It must run before the documents below
  // are inserted, or C002 would get such a line too and the last check would fail.
  base.Executar(
      u"INSERT INTO DOCGCLIN (TPDOCUM, SERIE, NNUMDOC, ANO, ORDENACA, ARTIGO, LINANU) "
      u"SELECT TPDOC, SERIE, NNUMDOC, ANO, 1, 'COMUM', 0 FROM DOCGCCAB");
  auto doc = [&](int32_t numero, Text data_doc, Text terceiro, Text artigo) {
    Cabecalho c;
    c.tipo = u"FA";
    c.numero = numero;
    c.data = data_doc;
    c.terceiro = terceiro;
    InserirDocumento(base, c, artigo);
  };
  // Older than all 300, so the search must go past the whole history to find it.
  doc(1, u"2020-01-01", u"C001", u"ANTIGO");
  // A newer document with the same article but of another customer, which must not win.
  doc(2, u"2023-01-01", u"C002", u"ANTIGO");
  doc(3, u"2023-02-01", u"C001", u"RECENTE");
  // Newer than the 300, with an older match on their far side: the newer must be the answer. Its
  // key still says 2022, as `doc` sets only the date.
  doc(4, u"2021-01-01", u"C001", u"RECENTE");
  const std::vector<ParPesquisa> fa{{u"FA", u"1"}};
  EXPECT_EQ(Ultimo(u"C001", u"ANTIGO", fa), "FA-1-1-2022");
  EXPECT_EQ(Ultimo(u"C001", u"RECENTE", fa), "FA-1-3-2022");
  // All 300 tie on the date, so nothing beyond type and series is certain.
  EXPECT_THAT(Ultimo(u"C001", u"COMUM", fa), ::testing::StartsWith("FA-1-"));
  EXPECT_EQ(Ultimo(u"C001", u"NENHUM", fa), "");
  EXPECT_EQ(Ultimo(u"C002", u"COMUM", fa), "");
}

// The texts hold quotes, comment marks and an OR that is always true. Written into the statement
// they would break it or widen the search; bound, they match only themselves.
TEST_P(UltimaReferenciaTest, TextsWithQuotesAndKeywordsMatchVerbatim) {
  const Text terceiro = u"C'1\"; --";
  const Text artigo = u"ARTIGO' OR '1'='1 ç€";
  Cabecalho c;
  c.terceiro = terceiro;
  c.tipo = u"F'T";
  c.serie = u"; /*";
  InserirDocumento(base, c, artigo);
  EXPECT_EQ(Ultimo(terceiro, artigo, {{u"F'T", u"; /*"}}), "F'T-; /*-1-2022");
  // The beginning of the stored article is not a match.
  EXPECT_EQ(Ultimo(terceiro, u"ARTIGO", {{u"F'T", u"; /*"}}), "");
  EXPECT_EQ(HlpDb_DocGcLin(u"F'T", 1, u"; /*", 2022)->Fields(u"ARTIGO").text, artigo);
}

// Ends the test's name with the index set, while the engine stands in the prefix. GoogleTest takes
// only letters, digits and underscores here, so a name given by NomeIndices must keep to them.
std::string NomeDoCaso(const ::testing::TestParamInfo<std::tuple<Motor, Indices>>& info) {
  return NomeIndices(std::get<1>(info.param));
}

// One engine with each of the three index sets.
INSTANTIATE_TEST_SUITE_P(Sqlite, UltimaReferenciaTest,
                         ::testing::Combine(::testing::Values(Motor::kSqlite),
                                            ::testing::ValuesIn(TodosOsIndices())),
                         NomeDoCaso);
INSTANTIATE_TEST_SUITE_P(Postgresql, UltimaReferenciaTest,
                         ::testing::Combine(::testing::Values(Motor::kPostgresql),
                                            ::testing::ValuesIn(TodosOsIndices())),
                         NomeDoCaso);

// Tests of the module itself, without a database. They start with no component set, whatever an
// earlier test left in this thread.
class ModuloTest : public ::testing::Test {
 protected:
  void SetUp() override { ConnectionSet(nullptr); }
  void TearDown() override { ConnectionSet(nullptr); }
};

// Each command with its source, run once.
const std::vector<std::pair<Text, std::function<void()>>>& TodosOsComandos() {
  // Built on the first call and kept. The text is the source expected in the Failure, so it must
  // match the command's own spelling; a pair added here is checked by the test below as well.
  static const std::vector<std::pair<Text, std::function<void()>>> comandos{
      {u"Comandos::HlpDb_DocGcCab", [] { HlpDb_DocGcCab(u"FT", 1, u"1", 2022); }},
      {u"Comandos::HlpDb_DocGcCabReferenceSet",
       [] { HlpDb_DocGcCabReferenceSet(u"FT", 1, u"1", 2022, u"r", u"m"); }},
      {u"Comandos::HlpDb_DocGcLin", [] { HlpDb_DocGcLin(u"FT", 1, u"1", 2022); }},
      {u"Comandos::HlpDb_DocGcUltReferenceArtigo", [] {
         HlpDb_DocGcUltReferenceArtigo(u"C", u"A", {{u"FT", u"1"}});
       }}};
  return comandos;
}

// With no component each command must still fail as itself, with its own source and the same
// number.
TEST_F(ModuloTest, NoComponentMakesEveryCommandFailUnderItsSource) {
  for (const auto& [fonte, comando] : TodosOsComandos()) {
    try {
      comando();
      ADD_FAILURE() << ToUtf8(fonte);
    } catch (const Failure& f) {
      EXPECT_EQ(f.Source(), fonte);
      EXPECT_EQ(f.Number(), error_number::kObjectVariableNotSet);
    }
  }
}

// The recorder shows that the list is checked before the component is used: a statement sent first
// would be in `comandos`.
TEST_F(ModuloTest, EmptyPairsFailBeforeAnyStatement) {
  auto gravador = std::make_shared<ComponenteGravador>();
  ConnectionSet(gravador);
  try {
    HlpDb_DocGcUltReferenceArtigo(u"C", u"A", {});
    ADD_FAILURE();
  } catch (const Failure& f) {
    EXPECT_EQ(f.Source(), u"Comandos::HlpDb_DocGcUltReferenceArtigo");
  }
  EXPECT_TRUE(gravador->comandos.empty());
}

TEST_F(ModuloTest, PairsAreBoundNeverWrittenIntoTheStatement) {
  auto gravador = std::make_shared<ComponenteGravador>();
  ConnectionSet(gravador);
  HlpDb_DocGcUltReferenceArtigo(u"CLI'X", u"ART", {{u"FA", u"1"}, {u"F'T", u"2"}, {u"NC", u"3"}});
  // Stops the test here if nothing was recorded, as the next line reads the first entry.
  ASSERT_EQ(gravador->comandos.size(), 1u);
  const Text& sql = gravador->comandos[0];
  // One marker each for customer and article and two for each pair: 2 + 2 × 3 = 8.
  EXPECT_EQ(std::count(sql.begin(), sql.end(), u'?'), 8);
  EXPECT_EQ(sql.find(u"F'T"), Text::npos);
  EXPECT_EQ(sql.find(u"CLI'X"), Text::npos);
  std::vector<Text> valores;
  // Markers are filled by position, so the order matters as much as the values: customer, article,
  // then type and series of each pair in the order given.
  for (const Variant& v : gravador->parametros[0]) valores.push_back(v.text);
  EXPECT_EQ(valores, (std::vector<Text>{u"CLI'X", u"ART", u"FA", u"1", u"F'T", u"2", u"NC", u"3"}));
}

TEST_F(ModuloTest, EachThreadHasItsOwnComponent) {
  auto aqui = std::make_shared<ComponenteGravador>();
  ConnectionSet(aqui);
  // Starts out non-null, so the null found afterwards can only have come from the other thread.
  // The join comes before it is read.
  std::shared_ptr<DalLigacao> vista_noutra = aqui;
  std::thread([&] { vista_noutra = ComponenteDaThread(); }).join();
  EXPECT_EQ(vista_noutra, nullptr);
  // What the other thread saw did not disturb the component of this one.
  EXPECT_EQ(ComponenteDaThread(), aqui);
}

}  // namespace
}  // namespace brevantor::db_test
