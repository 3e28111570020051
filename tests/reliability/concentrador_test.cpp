// Saves through a connection pooler in transaction mode (pgbouncer), whose
// every transaction of a client may run on another server connection, with
// other clients sharing the pool: each save works as a direct one does.
#include <gtest/gtest.h>

#include "medidas.h"
#include "support/message_capture.h"

namespace brevantor::reliability {
namespace {

using brevantor::testing::CaixasCapturadas;
using db_test::AmbienteOdbc;

// A credit note of customer C1 with three lines (articles A, B and C), all
// last bought in the invoice FT-2-15-2022.
void NotaDeTresLinhas(const BaseDados& base, int32_t numero) {
  NotaDeCredito(base, numero);
  Linha(base, u"NC", u"1", numero, 2023, 2, u"B");
  Linha(base, u"NC", u"1", numero, 2023, 3, u"C");
}

TEST(PoolerTest, SavesThroughAPoolerInTransactionModeWorkAsDirectOnes) {
  const db_test::ServidorPg* pg = AmbienteOdbc::Instancia().Postgresql();
  ASSERT_NE(pg, nullptr);
  ASSERT_FALSE(pg->pooler_port.empty()) << "the state file names no pooler";
  BaseDados db(Motor::kPostgresql);
  Fatura(db);
  Linha(db, u"FT", u"2", 15, 2022, 2, u"B");
  Linha(db, u"FT", u"2", 15, 2022, 3, u"C");
  NotaDeTresLinhas(db, 100);
  NotaDeTresLinhas(db, 101);

  // Two plug-in objects, each a client of the pool, saving in turn.
  test_support::TempFolder pasta;
  Ligacao ligacao = LigacaoDe(db, LoginPorOmissao(Motor::kPostgresql));
  ligacao.servidor = ToUtf8(db_test::kDsnPostgresqlPooler);
  EscreverConfiguracao(pasta, "EMP", Configuracao(ligacao));
  auto factory = std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string()));
  Solucao uma(factory);
  Solucao outra(factory);
  ASSERT_EQ(uma.ConnectionOpen(u"EMP", u"ana"), kVariantTrue);
  ASSERT_EQ(outra.ConnectionOpen(u"EMP", u"rui"), kVariantTrue);

  CaixasCapturadas capturadas;
  for (int vez = 1; vez <= 5; ++vez) {
    SCOPED_TRACE("save " + std::to_string(vez));
    db.Executar(u"UPDATE DOCGCCAB SET REFERENCE = 'antiga' WHERE TPDOC = 'NC'");
    GravarNota(uma, 100);
    GravarNota(outra, 101);
    for (const auto& caixa : capturadas.caixas) ADD_FAILURE() << caixa.texto;
    capturadas.caixas.clear();
    EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, kReferenciaNota);
    EXPECT_EQ(Ler(db, u"NC", u"1", 101, 2023).reference.text, kReferenciaNota);
  }
}

}  // namespace
}  // namespace brevantor::reliability
