#include "plugin/tratamento_erros.h"

namespace brevantor {

Text Mascarar(Text texto, const Text& segredo) {
  if (segredo.empty()) return texto;
  for (auto pos = texto.find(segredo); pos != Text::npos; pos = texto.find(segredo, pos + 3)) {
    texto.replace(pos, segredo.size(), u"***");
  }
  return texto;
}

}  // namespace brevantor
