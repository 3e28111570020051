// Messages that may repeat a secret. The connection's password is masked
// where it stands in a message, as "********", when that is safe: the
// password has at least kLeastMaskedPassword characters, among them a
// letter and a character that is neither a letter nor a blank, so it is
// neither a short part of the message's words nor a word, a phrase or a
// number of its own. Any other would be told by the rest of the message
// (a password "locked" in "database is ********"): the
// message's text is then withheld whole and a notice says why, after the
// SQLSTATE that begins the message ("[HY000] "), which is kept. A message
// that holds the connection string is withheld the same way.
#pragma once

#include <cstddef>

#include "platform/variant.h"

namespace brevantor {

inline constexpr size_t kLeastMaskedPassword = 8;
inline constexpr char16_t kPasswordMask[] = u"********";

inline constexpr char16_t kMessageWithheldForPassword[] =
    u"The database's message is withheld because it contains the connection's password, which "
    u"cannot be masked safely inside it: it is shorter than 8 characters, or not a mix of "
    u"letters and digits or symbols.";
inline constexpr char16_t kMessageWithheldForConnectionString[] =
    u"The database's message is withheld because it contains the connection string.";

// The message with the password masked, or the notice of the secret it
// holds after the message's leading SQLSTATE, or the message itself when it
// holds neither the password nor the connection string. An empty secret is
// not looked for.
Text WithholdSecrets(const Text& message, const Text& password,
                     const Text& connection_string = Text());

}  // namespace brevantor
