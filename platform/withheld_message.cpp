#include "platform/withheld_message.h"

namespace brevantor {
namespace {

bool Holds(const Text& message, const Text& secret) {
  return !secret.empty() && message.find(secret) != Text::npos;
}

bool IsLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x24F);
}

// Long enough, and both letters and something else than letters and
// blanks: no word, phrase or number that a message is made of.
bool MaskedSafely(const Text& password) {
  if (password.size() < kLeastMaskedPassword) return false;
  bool letter = false;
  bool other = false;
  for (char16_t c : password) {
    letter = letter || IsLetter(c);
    other = other || (!IsLetter(c) && c != u' ' && c != u'\t');
  }
  return letter && other;
}

// "[XXXXX] ", the SQLSTATE of the diagnostics' first record, when the
// message begins with one.
Text LeadingState(const Text& message) {
  if (message.size() < 8 || message[0] != u'[' || message[6] != u']' || message[7] != u' ') {
    return Text();
  }
  for (size_t i = 1; i < 6; ++i) {
    const char16_t c = message[i];
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))) return Text();
  }
  return message.substr(0, 8);
}

Text Withheld(const Text& message, const Text& password, const char16_t* notice) {
  const Text state = LeadingState(message);
  // A password that the SQLSTATE itself would show leaves nothing of it.
  return (Holds(state, password) ? Text() : state) + notice;
}

Text Masked(Text message, const Text& password) {
  for (size_t at = message.find(password); at != Text::npos;
       at = message.find(password, at + sizeof kPasswordMask / sizeof(char16_t) - 1)) {
    message.replace(at, password.size(), kPasswordMask);
  }
  return message;
}

}  // namespace

Text WithholdSecrets(const Text& message, const Text& password, const Text& connection_string) {
  const bool holds_password = Holds(message, password);
  if (holds_password && !MaskedSafely(password)) {
    return Withheld(message, password, kMessageWithheldForPassword);
  }
  if (Holds(message, connection_string)) {
    return Withheld(message, password, kMessageWithheldForConnectionString);
  }
  return holds_password ? Masked(message, password) : message;
}

}  // namespace brevantor
