// The header's stored reason through the save: each value the database can
// store is either written back as it is (an empty one as "*"), or the save
// shows one box and leaves the row exactly as it was. The stored value is
// compared in the database's own terms (type and bytes), not as the driver
// reads it.
#include <gtest/gtest.h>

#include "db/empresa_teste.h"
#include "support/message_capture.h"

namespace brevantor::db_test {
namespace {

using brevantor::testing::CaixasCapturadas;
using namespace empresa_teste;

enum class Desfecho { kIgual, kAsterisco, kCaixa };

struct Caso {
  const char* nome;
  const char16_t* valor;  // SQL expression stored in REASON; ? is texto
  Desfecho desfecho;
  const char16_t* texto = u"";
  const char16_t* coluna = nullptr;  // another type for REASON, if any
};

// REASON as the database holds it: its type and its bytes.
Text Guardado(const BaseDados& base) {
  const Text sql =
      base.motor() == Motor::kSqlite
          ? u"SELECT typeof(REASON) || ':' || hex(REASON) AS R FROM DOCGCCAB WHERE TPDOC = 'NC'"
          : u"SELECT pg_typeof(REASON)::text || ':' || "
            u"COALESCE(encode(convert_to(REASON::text, 'UTF8'), 'hex'), 'null') AS R "
            u"FROM DOCGCCAB WHERE TPDOC = 'NC'";
  auto oDal = base.Abrir();
  std::shared_ptr<Recordset> rs;
  oDal->ExecutarConsulta(u"", sql, {}, rs, -1, 0);
  Text guardado = rs->Fields(u"R").text;
  oDal->FecharLigacao();
  return guardado;
}

class MotivoGuardadoTest : public ::testing::TestWithParam<Motor> {
 protected:
  void Verificar(const Caso& caso) {
    SCOPED_TRACE(caso.nome);
    BaseDados db(GetParam());
    if (caso.coluna) {
      db.Executar(u"ALTER TABLE DOCGCCAB ALTER COLUMN REASON TYPE " + Text(caso.coluna));
    }
    Fatura(db);
    NotaDeCredito(db, 100);
    const Text valor = caso.valor;
    db.Executar(u"UPDATE DOCGCCAB SET REASON = " + valor + u" WHERE TPDOC = 'NC'",
                valor.find(u'?') != Text::npos ? std::vector<Variant>{Variant::String(caso.texto)}
                                               : std::vector<Variant>{});
    const Text antes = Guardado(db);

    test_support::TempFolder pasta;
    auto solucao = AbrirEmp(pasta, db, LoginPorOmissao(db.motor()));
    CaixasCapturadas capturadas;
    GravarNota(*solucao, 100);

    const Cabecalho depois = Ler(db, u"NC", u"1", 100, 2023);
    if (caso.desfecho == Desfecho::kCaixa) {
      ASSERT_EQ(capturadas.caixas.size(), 1u);
      EXPECT_EQ(capturadas.caixas[0].titulo, "OnVistaVendasGravar");
      EXPECT_EQ(capturadas.caixas[0].texto.rfind("Erro ", 0), 0u);
      EXPECT_EQ(depois.reference.text, u"antiga");
      EXPECT_EQ(Guardado(db), antes);
      return;
    }
    EXPECT_TRUE(capturadas.caixas.empty()) << capturadas.caixas[0].texto;
    EXPECT_EQ(depois.reference.text, kReferenciaNota);
    if (caso.desfecho == Desfecho::kIgual) {
      EXPECT_EQ(Guardado(db), antes);
    } else {
      EXPECT_EQ(depois.reason.text, u"*");
    }
  }
};

using MotivoSqliteTest = MotivoGuardadoTest;
using MotivoPostgresqlTest = MotivoGuardadoTest;

TEST_P(MotivoSqliteTest, StoredReasonIsKeptOrTheSaveFails) {
  const Caso casos[] = {
      {"ordinary", u"?", Desfecho::kIgual, u"Devolução 😀"},
      {"trailing blanks", u"?", Desfecho::kIgual, u"Devolução  "},
      {"empty", u"''", Desfecho::kAsterisco},
      {"NULL", u"NULL", Desfecho::kCaixa},
      {"integer", u"CAST(5 AS INTEGER)", Desfecho::kIgual},
      // The driver ends the text at the NUL: "A".
      {"NUL inside", u"'A' || char(0) || 'B'", Desfecho::kCaixa},
      // Not UTF-8: the driver drops the byte FF, or reads C3 alone as "Ã".
      {"invalid byte", u"CAST(X'FF41' AS TEXT)", Desfecho::kCaixa},
      {"cut sequence", u"CAST(X'41C3' AS TEXT)", Desfecho::kCaixa},
      // The driver reads a BLOB as the text X'4142'.
      {"BLOB", u"X'4142'", Desfecho::kCaixa},
  };
  for (const Caso& caso : casos) Verificar(caso);
}

TEST_P(MotivoPostgresqlTest, StoredReasonIsKeptOrTheSaveFails) {
  const Caso casos[] = {
      {"ordinary", u"?", Desfecho::kIgual, u"Devolução 😀"},
      {"trailing blanks", u"?", Desfecho::kIgual, u"Devolução  "},
      {"line ends", u"?", Desfecho::kIgual, u"Devolu\r\nção\t"},
      {"empty", u"''", Desfecho::kAsterisco},
      {"NULL", u"NULL", Desfecho::kCaixa},
      // CHAR pads with blanks, as it reads and compares.
      {"CHAR", u"?", Desfecho::kIgual, u"Devolução", u"CHAR(20)"},
      {"CHAR empty", u"''", Desfecho::kIgual, u"", u"CHAR(20)"},
      {"TEXT", u"?", Desfecho::kIgual, u"Devolução  ", u"TEXT"},
      // Bytes are never read as a text.
      {"BYTEA", u"'\\x4142'::bytea", Desfecho::kCaixa, u"", u"BYTEA USING NULL"},
  };
  for (const Caso& caso : casos) Verificar(caso);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, MotivoSqliteTest, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, MotivoPostgresqlTest, ::testing::Values(Motor::kPostgresql));

}  // namespace
}  // namespace brevantor::db_test
