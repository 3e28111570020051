// The company's configuration file as the plug-in reads it, told section by
// section and key by key over the file's lines as the profile functions
// split and compare them: which line each of the plug-in's sections and keys
// is read from, which are missing, which come again (only the first is
// read), and which are written so that the profile functions do not find
// them (in UTF-8, or with other accents).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plugin/configuracao.h"

namespace brevantor {

enum class LeituraSeccao {
  kLida,           // a header of the name, without regard to case
  kEmFalta,        // no header of the name, nor one misspelt as below
  kEmUtf8,         // no header of the name; one is the name written in UTF-8
  kOutrosAcentos,  // no header of the name; one differs from it only in accents
};

// Line numbers count from 1.
struct SeccaoDiagnosticada {
  Text seccao;  // the plug-in's name
  LeituraSeccao leitura = LeituraSeccao::kEmFalta;
  size_t linha = 0;               // of the header read or misspelt; 0 when missing
  Text escrita;                   // that header's name as the plug-in reads it
  std::vector<size_t> repetidas;  // later headers of the name, never read
};

struct ChaveDiagnosticada {
  const ChaveConfiguracao* chave = nullptr;
  size_t linha = 0;               // of the key read; 0: not found, and the value is empty
  Text valor;                     // as the plug-in reads it: unquoted, cut to what a read takes
  std::vector<size_t> repetidas;  // later keys of the name in its section, never read
};

struct DiagnosticoConfiguracao {
  std::vector<SeccaoDiagnosticada> seccoes;  // the plug-in's, in the order of reading
  std::vector<ChaveDiagnosticada> chaves;    // one for each of ChavesConfiguracao()
  bool marca_utf8 = false;                   // the file begins with UTF-8's byte-order mark
  bool marca_antes_de_seccao = false;        // and a section header follows it
  // The first line (after one that begins with the mark) that is UTF-8
  // beyond ASCII, and its text as the plug-in reads it; 0 when none.
  size_t linha_utf8 = 0;
  Text linha_utf8_lida;

  const SeccaoDiagnosticada& Seccao(const Text& sSeccao) const;
  const ChaveDiagnosticada& Chave(const Text& sSeccao, const Text& sChave) const;
};

// The file's bytes as ReadProfileFileBytes gives them.
DiagnosticoConfiguracao DiagnosticarConfiguracao(std::string bytes);

}  // namespace brevantor
