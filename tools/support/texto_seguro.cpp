/*
 * Builds the quoted and escaped form of foreign text on top of script::QuoteText, adding escapes
 * for the characters in CaracterActivo. The other quoting functions and TextoDaChave all go
 * through Aspas.
 */
#include "texto_seguro.h"

#include <cstdio>

#include "script/literal.h"

namespace brevantor::ferramenta {
namespace {

bool PalavraSimples(const Text& texto) {
  // An empty type or series must be quoted, or the key would seem to lack a word.
  if (texto.empty()) return false;
  for (char16_t c : texto) {
    const bool simples = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                         (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u'_';
    if (!simples) return false;
  }
  return true;
}

}  // namespace

bool CaracterActivo(char16_t c) {
  return (c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0x200E || c == 0x200F || c == 0x061C;
}

std::string EscapeUnicode(char16_t c) {
  // Backslash, u, four digits and the terminator take 7 of the 8 bytes.
  char texto[8];
  std::snprintf(texto, sizeof texto, "\\u%04X", static_cast<unsigned>(c));
  return texto;
}

std::string Aspas(const Text& texto) {
  // Escaped in runs between the characters that the transcript lets through
  // but a terminal acts on, each of those as \uXXXX.
  std::string saida = "\"";
  size_t inicio = 0;
  for (size_t i = 0; i <= texto.size(); ++i) {
    if (i < texto.size() && !CaracterActivo(texto[i])) continue;
    const std::string troco = script::QuoteText(texto.substr(inicio, i - inicio));
    // QuoteText puts quotes around each run; they are dropped so that only the outer pair remains.
    saida += troco.substr(1, troco.size() - 2);
    if (i < texto.size()) saida += EscapeUnicode(texto[i]);
    inicio = i + 1;
  }
  return saida + "\"";
}

std::string AspasUtf8(const std::string& texto) { return Aspas(FromUtf8(texto)); }

std::string AspasOuNull(const std::optional<Text>& texto) {
  return texto ? Aspas(*texto) : std::string("NULL");
}

std::string TextoDaChave(const ChaveDocumento& chave) {
  auto palavra = [](const Text& t) { return PalavraSimples(t) ? ToUtf8(t) : Aspas(t); };
  return palavra(chave.tipo) + " " + std::to_string(chave.numero) + " " + palavra(chave.serie) +
         " " + std::to_string(chave.ano);
}

}  // namespace brevantor::ferramenta
