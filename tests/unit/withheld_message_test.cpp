// The password is masked inside a message where the rest of the message
// cannot tell it; otherwise the message's text is withheld and its SQLSTATE
// kept.
#include "platform/withheld_message.h"

#include <gtest/gtest.h>

namespace brevantor {
namespace {

TEST(WithholdSecretsTest, ThePasswordIsMaskedOrTheTextWithheldKeepingTheSqlState) {
  const Text ligacao = u"Provider=MSDataShape;Data Source=srv;User Id=ana;Password=locked; ";
  const Text retida = kMessageWithheldForPassword;
  struct Caso {
    Text mensagem;
    Text password;
    Text ligacao;
    Text mostrada;
  };
  const Caso casos[] = {
      // Too short, or a word of the database's own text: the text goes,
      // the SQLSTATE stays.
      {u"[HY000] database is locked (5)", u"locked", u"", u"[HY000] " + retida},
      {u"[HY000] database is locked (5)", u"ock", u"", u"[HY000] " + retida},
      {u"[42501] Documento bloqueado", u"bloqueado", u"", u"[42501] " + retida},
      {u"[42501] Documento bloqueado", u"Documento bloqueado", u"", u"[42501] " + retida},
      {u"[HY000] error 12345678", u"12345678", u"", u"[HY000] " + retida},
      {u"login failed for " + ligacao, u"locked", ligacao, retida},
      // Long enough and not a word: masked where it stands, every time.
      {u"[28000] password \"Tr0ub4dor&3\" refused; Tr0ub4dor&3 again", u"Tr0ub4dor&3", u"",
       u"[28000] password \"********\" refused; ******** again"},
      {u"[HY000] no such file s3cret-file.db", u"s3cret-file", u"",
       u"[HY000] no such file ********.db"},
      // A SQLSTATE that the password would be part of is not kept.
      {u"[28000] refused 28000", u"28000", u"", retida},
      // No password: the connection string alone is still never shown.
      {u"[08001] cannot parse " + ligacao, u"", ligacao,
       u"[08001] " + Text(kMessageWithheldForConnectionString)},
      // Nothing secret in it, or nothing to look for.
      {u"[HY000] database is locked (5)", u"Locked", ligacao, u"[HY000] database is locked (5)"},
      {u"[HY000] database is locked (5)", u"", u"", u"[HY000] database is locked (5)"},
      {u"", u"locked", ligacao, u""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(ToUtf8(caso.mensagem) + " / " + ToUtf8(caso.password));
    EXPECT_EQ(WithholdSecrets(caso.mensagem, caso.password, caso.ligacao), caso.mostrada);
  }
}

}  // namespace
}  // namespace brevantor
