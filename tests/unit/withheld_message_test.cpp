// Messages that hold a secret are withheld whole, never masked in place.
#include "platform/withheld_message.h"

#include <gtest/gtest.h>

namespace brevantor {
namespace {

TEST(WithholdSecretsTest, AMessageHoldingASecretIsReplacedWhole) {
  const Text ligacao = u"Provider=MSDataShape;Data Source=srv;User Id=ana;Password=locked; ";
  struct Caso {
    Text mensagem;
    Text password;
    Text ligacao;
    const char16_t* mostrada;  // nothing: the message itself
  };
  const Caso casos[] = {
      // The password a word of the database's own text.
      {u"[HY000] database is locked (5)", u"locked", u"", kMessageWithheldForPassword},
      // A part of a word, or of another secret.
      {u"[HY000] database is locked (5)", u"ock", u"", kMessageWithheldForPassword},
      {u"login failed for " + ligacao, u"locked", ligacao, kMessageWithheldForPassword},
      // No password: the connection string alone is still never shown.
      {u"cannot parse " + ligacao, u"", ligacao, kMessageWithheldForConnectionString},
      // Nothing secret in it, or nothing to look for.
      {u"[HY000] database is locked (5)", u"Locked", ligacao, nullptr},
      {u"[HY000] database is locked (5)", u"", u"", nullptr},
      {u"", u"locked", ligacao, nullptr},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(ToUtf8(caso.mensagem) + " / " + ToUtf8(caso.password));
    const Text mostrada = WithholdSecrets(caso.mensagem, caso.password, caso.ligacao);
    EXPECT_EQ(mostrada, caso.mostrada ? Text(caso.mostrada) : caso.mensagem);
  }
}

}  // namespace
}  // namespace brevantor
