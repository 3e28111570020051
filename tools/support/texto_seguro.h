// Texts of the database and of the configuration as the tool prints them in
// its text reports and logs: one line each, with no character that a
// terminal would act on, so that no value can fake a line of the report or
// move the cursor. The escapes are the host-script transcript's (\" \\ \r
// \n \t \0 and \uXXXX for the other control characters and lone
// surrogates), and also \uXXXX for the C1 controls and the bidirectional
// formatting characters, which would reorder what follows them.
#pragma once

#include <optional>
#include <string>

#include "gravacao.h"

namespace brevantor::ferramenta {

// Whether a terminal or a text view would act on the character although the
// transcript's escaping lets it through: a C1 control or a bidirectional
// formatting character.
bool CaracterActivo(char16_t c);
// The escape \uXXXX of one UTF-16 unit (upper-case digits).
std::string EscapeUnicode(char16_t c);

// The text escaped, without quotes.
std::string Escapado(const Text& texto);
// The text escaped, between double quotes.
std::string Aspas(const Text& texto);
// Aspas, or NULL for nothing.
std::string AspasOuNull(const std::optional<Text>& texto);

// The key as the command line takes it: TYPE NUMBER SERIES YEAR; a type or
// a series that is not one plain word is quoted.
std::string TextoDaChave(const ChaveDocumento& chave);

}  // namespace brevantor::ferramenta
