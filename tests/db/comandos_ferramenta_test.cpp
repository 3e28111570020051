// The support tool's commands on SQLite and PostgreSQL: the search as of a
// past document, the headers of a range of dates bound as dates, and the
// update that changes a header only while it holds what was read, with the
// question whether it does.
#include <gtest/gtest.h>

#include "dal/comandos/dal_comandos.h"
#include "dal/odbc/odbc_result.h"
#include "db_environment.h"
#include "fixture_rows.h"

namespace brevantor::db_test {
namespace {

using namespace brevantor::DalComandos;

// Midnight at the start of the day, as a date Variant; the zeros are the time of day.
Variant Dia(int ano, unsigned mes, unsigned dia) {
  return Variant::Date(odbc::AutomationDate(ano, mes, dia, 0, 0, 0, 0));
}

// Runs each test once per engine. The commands take no connection argument: they use the component
// given to ConnectionSet, so SetUp installs this test's and TearDown takes it away again before
// the next test.
class ComandosFerramentaTest : public ::testing::TestWithParam<Motor> {
 protected:
  void SetUp() override { ConnectionSet(oDal); }
  void TearDown() override { ConnectionSet(nullptr); }

  // The year in the key is 2023 whatever `data` says, so a document dated 0001-01-01 is still
  // found under 2023. The series stays at the fixture's default, which the searches below name as
  // "1".
  void Documento(Text tipo, int32_t numero, Text data, Text artigo) {
    Cabecalho c;
    c.tipo = tipo;
    c.numero = numero;
    c.ano = 2023;
    c.data = data;
    InserirDocumento(base, c, artigo);
  }

  // Declared before oDal, which is opened from it: members are initialised in this order and
  // destroyed in the reverse one.
  BaseDados base{GetParam()};
  std::shared_ptr<DalLigacao> oDal = base.Abrir();
};

TEST_P(ComandosFerramentaTest, SearchAsOfADocumentTakesOnlyEarlierOnesAndNeverItself) {
  Documento(u"FT", 1, u"2023-01-10", u"A");
  Documento(u"FT", 2, u"2023-02-01", u"A");  // the credit note's own day
  Documento(u"FT", 3, u"2023-02-02", u"A");  // after it
  Documento(u"NC", 9, u"2023-02-01", u"A");  // the credit note, itself searchable here
  const std::vector<ParPesquisa> pares{{u"FT", u"1"}, {u"NC", u"1"}};
  // NC 9 is of 2023-02-01. FT 3 is a day later and drops out, NC 9 is the document itself, and of
  // FT 1 and FT 2 the later one wins. FT 2 has the same date as NC 9, so the limit includes that
  // day.
  auto ate = HlpDb_DocGcUltReferenceArtigoAte(u"C001", u"A", pares, u"NC", 9, u"1", 2023);
  ASSERT_EQ(ate->RecordCount(), 1);
  EXPECT_EQ(ate->Fields(u"NNUMDOC").integer, 2);
  // The save hook's search takes the later one.
  EXPECT_EQ(HlpDb_DocGcUltReferenceArtigo(u"C001", u"A", pares)->Fields(u"NNUMDOC").integer, 3);
  // As of the first invoice there is nothing earlier.
  EXPECT_EQ(
      HlpDb_DocGcUltReferenceArtigoAte(u"C001", u"A", pares, u"FT", 1, u"1", 2023)->RecordCount(),
      0);
  // An empty list of pairs is a Failure, not a search that finds nothing.
  EXPECT_THROW(HlpDb_DocGcUltReferenceArtigoAte(u"C001", u"A", {}, u"NC", 9, u"1", 2023), Failure);
}

TEST_P(ComandosFerramentaTest, RangeOfDatesReachesBothEndsOfTheCalendar) {
  Documento(u"FT", 1, u"0001-01-01", u"A");
  Documento(u"FT", 2, u"2023-01-31", u"A");
  Documento(u"FT", 3, u"2023-02-01", u"A");
  Documento(u"FT", 4, u"9999-12-31", u"A");
  // Collects the numbers in the order the recordset gives them, so the expectations below check
  // the order of the rows as well as which rows came.
  auto numeros = [](const std::shared_ptr<Recordset>& rs) {
    std::vector<int64_t> n;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) n.push_back(rs->Fields(u"NNUMDOC").integer);
    return n;
  };
  // The start is included and the end is not: from 31 January to 1 February gives document 2 and
  // leaves out document 3.
  EXPECT_EQ(numeros(HlpDb_DocGcCabPeriodo(Dia(2023, 1, 31), Dia(2023, 2, 1))),
            (std::vector<int64_t>{2}));
  // A Variant without a value as the end leaves the range open. That is how 9999-12-31 is reached,
  // since an excluded end would have to be the day after it.
  EXPECT_EQ(numeros(HlpDb_DocGcCabPeriodo(Dia(2023, 2, 1), Variant())),
            (std::vector<int64_t>{3, 4}));
  EXPECT_EQ(numeros(HlpDb_DocGcCabPeriodo(Dia(1, 1, 1), Dia(1, 1, 2))), (std::vector<int64_t>{1}));
  EXPECT_EQ(numeros(HlpDb_DocGcCabPeriodo(Dia(1, 1, 1), Variant())),
            (std::vector<int64_t>{1, 2, 3, 4}));
}

// NULL and an empty text count as different values here, in REFERENCE (fifth case) as in REASON
// (last case), while NULL read and NULL stored count as equal (second case). One column that
// differs is enough to stop the update.
TEST_P(ComandosFerramentaTest, UpdateChangesTheHeaderOnlyWhileItHoldsWhatWasRead) {
  struct Caso {
    Variant reference, reason;            // stored
    Variant reference_lida, reason_lida;  // what the run read
    bool muda;
  } casos[] = {
      {Variant::String(u""), Variant::String(u"m"), Variant::String(u""), Variant::String(u"m"),
       true},
      {Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), true},
      {Variant::String(u"à mão"), Variant::String(u"m"), Variant::String(u""),
       Variant::String(u"m"), false},
      {Variant::String(u"x"), Variant::String(u"m"), Variant::Null(), Variant::String(u"m"), false},
      {Variant::Null(), Variant::String(u"m"), Variant::String(u""), Variant::String(u"m"), false},
      {Variant::String(u""), Variant::String(u"outro"), Variant::String(u""), Variant::String(u"m"),
       false},
      {Variant::String(u""), Variant::Null(), Variant::String(u""), Variant::String(u""), false},
  };
  int32_t numero = 0;
  for (const Caso& caso : casos) {
    // Type, series and year stay at the fixture's defaults; the commands below address them as FT,
    // 1 and 2022.
    Cabecalho c;
    c.numero = ++numero;
    c.reference = caso.reference;
    c.reason = caso.reason;
    Inserir(base, c);
    // The tool's question before it writes gets the update's answer.
    auto igual =
        HlpDb_DocGcCabIgualAoLido(u"FT", numero, u"1", 2022, caso.reference_lida, caso.reason_lida);
    ASSERT_EQ(igual->RecordCount(), 1);
    // The question answers for each column apart, with 1 for equal; the update goes ahead only
    // when both are.
    EXPECT_EQ(igual->Fields(u"REFERENCE_IGUAL").integer == 1 &&
                  igual->Fields(u"REASON_IGUAL").integer == 1,
              caso.muda)
        << "case " << numero;
    // Returns without a Failure even when the header no longer holds what was read; only reading
    // it back tells whether it wrote.
    HlpDb_DocGcCabReferenceSetSeIgual(u"FT", numero, u"1", 2022, u"NOVA;", u"*",
                                      caso.reference_lida, caso.reason_lida);
    auto rs = HlpDb_DocGcCab(u"FT", numero, u"1", 2022);
    const bool mudou = rs->Fields(u"REFERENCE").type == VarType::Bstr &&
                       rs->Fields(u"REFERENCE").text == u"NOVA;" &&
                       rs->Fields(u"REASON").text == u"*";
    EXPECT_EQ(mudou, caso.muda) << "case " << numero;
  }
  // A key without a header gives no row at all, which a caller can tell from a row that says "not
  // equal".
  EXPECT_EQ(HlpDb_DocGcCabIgualAoLido(u"FT", 99, u"1", 2022, Variant::Null(), Variant::Null())
                ->RecordCount(),
            0);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ComandosFerramentaTest, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, ComandosFerramentaTest, ::testing::Values(Motor::kPostgresql));

}  // namespace
}  // namespace brevantor::db_test
