// Messages that may repeat a secret. A message that holds the connection's
// password or its connection string is not shown in any form: masking the
// secret inside it would leave the rest of the message to tell what was
// masked (a password "locked" in "database is ********"). It is replaced by
// a notice that it was withheld.
#pragma once

#include "platform/variant.h"

namespace brevantor {

inline constexpr char16_t kMessageWithheldForPassword[] =
    u"The database's message is withheld because it contains the connection's password.";
inline constexpr char16_t kMessageWithheldForConnectionString[] =
    u"The database's message is withheld because it contains the connection string.";

// The message itself when it holds neither the password nor the connection
// string, otherwise the notice of the one it holds. An empty secret is not
// looked for.
Text WithholdSecrets(const Text& message, const Text& password,
                     const Text& connection_string = Text());

}  // namespace brevantor
