// What the plug-in will misread in a company's configuration file, told
// from the configuration code's diagnosis of the file as the profile
// functions see it (DiagnosticarConfiguracao): sections misspelt or missing,
// sections and keys that come again, and the two document lists as the save
// hook and the reference builder read them. Each warning names its line (as
// the profile functions split lines: a lone carriage return ends one too)
// and what the plug-in will do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace brevantor::ferramenta {

struct AvisoConfiguracao {
  size_t linha = 0;   // 1 for the first line; 0: of no line, but of a section and a key
  std::string texto;  // UTF-8, its texts escaped
  Text seccao;        // of a warning of no line, or of a section misread
  Text chave;         // of a warning of no line; empty: of the whole section
};

// A file without the section [Ligação] (nor one that differs from it only
// in its encoding or accents) has a warning of no line for it.
std::vector<AvisoConfiguracao> AvisosDaConfiguracao(std::string_view bytes);

}  // namespace brevantor::ferramenta
