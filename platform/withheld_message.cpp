#include "platform/withheld_message.h"

namespace brevantor {
namespace {

bool Holds(const Text& message, const Text& secret) {
  return !secret.empty() && message.find(secret) != Text::npos;
}

}  // namespace

Text WithholdSecrets(const Text& message, const Text& password, const Text& connection_string) {
  if (Holds(message, password)) return kMessageWithheldForPassword;
  if (Holds(message, connection_string)) return kMessageWithheldForConnectionString;
  return message;
}

}  // namespace brevantor
