#include "csv.h"

namespace brevantor::ferramenta {

std::string CampoCsv(std::string_view campo) {
  const bool aspas = campo.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!campo.empty() && (campo.front() == ' ' || campo.back() == ' '));
  if (!aspas) return std::string(campo);
  std::string saida = "\"";
  for (char c : campo) {
    if (c == '"') saida += '"';
    saida += c;
  }
  return saida + "\"";
}

std::string RegistoCsv(const std::vector<std::string>& campos) {
  std::string registo;
  for (size_t i = 0; i < campos.size(); ++i) {
    if (i > 0) registo += ',';
    registo += CampoCsv(campos[i]);
  }
  return registo + "\r\n";
}

}  // namespace brevantor::ferramenta
