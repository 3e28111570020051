// How the tool prints, in its text reports, logs and standard error, every
// text that is not its own (of the database, of the configuration file, of
// the command line, of the registry; a path of a file or a folder; the
// driver's, the database's and the system's messages; a failure's
// description; a message box's title and text): between double quotes,
// escaped, one line each with no character that a terminal would act on, so
// that no such text can fake a line of the report or move the cursor. The
// escapes are the host-script transcript's (\" \\ \r \n \t \0 and \uXXXX for
// the other control characters and lone surrogates), and also \uXXXX for
// the C1 controls and the bidirectional formatting characters, which would
// reorder what follows them. The tool's own marks are printed bare: NULL for
// a NULL column, and a document key as the command line takes it.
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

// The text escaped, between double quotes.
std::string Aspas(const Text& texto);
// The same of a UTF-8 text (the command line's, the system's).
std::string AspasUtf8(const std::string& texto);
// Aspas, or NULL for nothing.
std::string AspasOuNull(const std::optional<Text>& texto);

// The key as the command line takes it: TYPE NUMBER SERIES YEAR; a type or
// a series that is not one plain word is quoted.
std::string TextoDaChave(const ChaveDocumento& chave);

}  // namespace brevantor::ferramenta
