// A database message that holds the connection's password never shows it.
// Where the password is a word of the message (SQLite's "database is
// locked" and the password "locked"), masking it would leave the rest of
// the message to tell it: the text is withheld, its SQLSTATE kept, and the
// box says why. A password that can be masked safely is masked where it
// stands and the rest of the message is shown.
#include <gtest/gtest.h>

#include "db/empresa_teste.h"
#include "db/fixture_rows.h"
#include "platform/withheld_message.h"
#include "support/message_capture.h"

namespace brevantor::reliability {
namespace {

using brevantor::testing::CaixasCapturadas;
using namespace empresa_teste;

const std::string kRetida = "Erro [HY000] " + ToUtf8(kMessageWithheldForPassword);

class MensagensRetidas : public ::testing::Test {
 protected:
  // The text of the one box that the save shows.
  std::string GravarComCaixa(Solucao& solucao) {
    capturadas.caixas.clear();
    GravarNota(solucao, 100);
    EXPECT_EQ(capturadas.caixas.size(), 1u);
    if (capturadas.caixas.size() != 1) return {};
    EXPECT_EQ(capturadas.caixas[0].titulo, "OnVistaVendasGravar");
    return capturadas.caixas[0].texto;
  }

  test_support::TempFolder pasta;
  CaixasCapturadas capturadas;
};

// Another connection holds the file; the save fails after the driver's busy
// timeout (10 s) with "database is locked".
TEST_F(MensagensRetidas, SqliteLockedWithThePasswordLocked) {
  BaseDados db(Motor::kSqlite);
  Fatura(db);
  NotaDeCredito(db, 100);
  auto solucao = AbrirEmp(pasta, db, {u"ana", u"locked"});
  auto outro = db.Abrir();
  outro->ExecutarComando(u"", u"BEGIN EXCLUSIVE", {});
  EXPECT_EQ(GravarComCaixa(*solucao), kRetida);
  outro->ExecutarComando(u"", u"ROLLBACK", {});
  outro->FecharLigacao();
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
  capturadas.caixas.clear();
  GravarNota(*solucao, 100);
  EXPECT_TRUE(capturadas.caixas.empty());
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, kReferenciaNota);
}

// An update refused by a trigger with the message "Documento bloqueado".
void NotaRecusada(const BaseDados& base) {
  Fatura(base);
  NotaDeCredito(base, 100);
  base.Executar(u"UPDATE DOCGCCAB SET REASON = 'RECUSAR' WHERE TPDOC = 'NC'");
  db_test::CriarGatilhoRecusa(base);
}

struct CasoPassword {
  const char16_t* password;
  bool retida;
};

// A word of the message, a part of a word, a password the message does not
// hold, and none at all (SQLite only: the test server asks for one).
const CasoPassword kCasos[] = {
    {u"bloqueado", true}, {u"loque", true}, {u"Bloqueado", false}, {u"", false}};

// A trigger whose message repeats a password that can be masked.
constexpr char16_t kPasswordMascarada[] = u"Bl0queio#77";

TEST_F(MensagensRetidas, SqliteMessageHoldingThePassword) {
  for (const CasoPassword& caso : kCasos) {
    SCOPED_TRACE(ToUtf8(caso.password));
    BaseDados db(Motor::kSqlite);
    NotaRecusada(db);
    const Login login = *caso.password ? Login{u"ana", caso.password} : Login{};
    auto solucao = AbrirEmp(pasta, db, login);
    EXPECT_EQ(GravarComCaixa(*solucao),
              caso.retida ? kRetida : "Erro [HY000] [SQLite]Documento bloqueado (19)");
    EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
  }
}

TEST_F(MensagensRetidas, SqlitePasswordThatCanBeMaskedIsMaskedInTheMessage) {
  BaseDados db(Motor::kSqlite);
  Fatura(db);
  NotaDeCredito(db, 100);
  db.Executar(u"UPDATE DOCGCCAB SET REASON = 'RECUSAR' WHERE TPDOC = 'NC'");
  db.Executar(Text(u"CREATE TRIGGER TR_RECUSA BEFORE UPDATE ON DOCGCCAB WHEN NEW.REASON = "
                   u"'RECUSAR' BEGIN SELECT RAISE(ABORT, 'Chave ") +
              kPasswordMascarada + u" recusada'); END");
  auto solucao = AbrirEmp(pasta, db, {u"ana", kPasswordMascarada});
  EXPECT_EQ(GravarComCaixa(*solucao), "Erro [HY000] [SQLite]Chave ******** recusada (19)");
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
}

using PostgresqlMensagensRetidas = MensagensRetidas;

TEST_F(PostgresqlMensagensRetidas, MessageHoldingThePassword) {
  for (const CasoPassword& caso : kCasos) {
    if (!*caso.password) continue;
    SCOPED_TRACE(ToUtf8(caso.password));
    BaseDados db(Motor::kPostgresql);
    NotaRecusada(db);
    const Text papel = u"auditado_" + db.Catalogo();
    db.Executar(u"CREATE ROLE " + papel + u" LOGIN PASSWORD '" + caso.password + u"'");
    db.Executar(u"GRANT SELECT, UPDATE ON DOCGCCAB, DOCGCLIN TO " + papel);
    auto solucao = AbrirEmp(pasta, db, {papel, caso.password});
    const std::string texto = GravarComCaixa(*solucao);
    if (caso.retida) {
      EXPECT_EQ(texto.substr(0, 6), "Erro [") << texto;
      EXPECT_EQ(texto.substr(11), "] " + ToUtf8(kMessageWithheldForPassword)) << texto;
    } else {
      EXPECT_NE(texto.find("Documento bloqueado"), std::string::npos) << texto;
    }
    EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, u"antiga");
  }
}

}  // namespace
}  // namespace brevantor::reliability
