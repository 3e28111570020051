/*
 * Builds CSV text in two steps: CampoCsv first puts the "'" guard on a field that looks like a
 * formula, then decides on quotes from the guarded text; RegistoCsv joins such fields and ends the
 * record.
 */
#include "csv.h"

namespace brevantor::ferramenta {
namespace {

// One leading minus is dropped, so "-5" passes; "-" alone leaves nothing and fails.
bool NumeroInteiro(std::string_view campo) {
  if (!campo.empty() && campo.front() == '-') campo.remove_prefix(1);
  return !campo.empty() && campo.find_first_not_of("0123456789") == std::string_view::npos;
}

// The number test sees the whole field, blanks included: "-5" stays as it is, but " -5" gets the
// guard.
bool PareceFormula(std::string_view campo) {
  const size_t primeiro = campo.find_first_not_of(" \t\r\n");
  if (primeiro == std::string_view::npos) return false;
  const char c = campo[primeiro];
  return (c == '=' || c == '+' || c == '-' || c == '@') && !NumeroInteiro(campo);
}

}  // namespace

std::string CampoCsv(std::string_view campo, char separador) {
  std::string texto = PareceFormula(campo) ? "'" + std::string(campo) : std::string(campo);
  // With "," as separator, "=A1,B" is by now "'=A1,B" and goes out in quotes.
  const bool aspas = texto.find_first_of(std::string("\"\r\n") + separador) != std::string::npos ||
                     (!texto.empty() && (texto.front() == ' ' || texto.back() == ' '));
  if (!aspas) return texto;
  std::string saida = "\"";
  for (char c : texto) {
    if (c == '"') saida += '"';
    saida += c;
  }
  return saida + "\"";
}

std::string RegistoCsv(const std::vector<std::string>& campos, char separador) {
  std::string registo;
  for (size_t i = 0; i < campos.size(); ++i) {
    if (i > 0) registo += separador;
    registo += CampoCsv(campos[i], separador);
  }
  return registo + "\r\n";
}

}  // namespace brevantor::ferramenta
