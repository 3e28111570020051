/*
 * Writes JSON straight to a stream, keeping only a stack of open objects and arrays and a flag for
 * a key awaiting its value. Values, keys and opening brackets pass through AntesDoValor, which
 * settles the comma and line break from the innermost level. Calls must therefore come in document
 * order, with each opening matched by its closing.
 */
#include "json.h"

#include "texto_seguro.h"

namespace brevantor::ferramenta {

std::string JsonTexto(std::u16string_view texto) {
  std::string saida = "\"";
  for (size_t i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i];
    // A high surrogate counts only with a low one right after it: D83D DE00 is written as one
    // UTF-8 character, while D83D at the end of the text is escaped.
    const bool par = c >= 0xD800 && c <= 0xDBFF && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 &&
                     texto[i + 1] <= 0xDFFF;
    if (c == u'"') {
      saida += "\\\"";
    } else if (c == u'\\') {
      saida += "\\\\";
    } else if (c == u'\n') {
      saida += "\\n";
    } else if (c == u'\r') {
      saida += "\\r";
    } else if (c == u'\t') {
      saida += "\\t";
    } else if (par) {
      saida += ToUtf8(texto.substr(i, 2));
      // Skips the low half, which the next turn would otherwise escape as a lone surrogate.
      ++i;
    } else if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF) || CaracterActivo(c)) {
      // A lone surrogate has no UTF-8 form; its escape keeps the text as read.
      saida += EscapeUnicode(c);
    } else {
      saida += ToUtf8(texto.substr(i, 1));
    }
  }
  return saida + "\"";
}

void EscritorJson::Recuar() { saida_ << '\n' << std::string(2 * niveis_.size(), ' '); }

void EscritorJson::AntesDoValor() {
  // The key has already written the comma and indentation, so its value follows on the same line.
  if (depois_da_chave_) {
    depois_da_chave_ = false;
    return;
  }
  if (niveis_.empty()) return;
  Nivel& nivel = niveis_.back();
  if (nivel.numa_linha) {
    if (nivel.tem_membros) saida_ << ", ";
  } else {
    if (nivel.tem_membros) saida_ << ',';
    Recuar();
  }
  nivel.tem_membros = true;
}

void EscritorJson::Abrir(char c, bool numa_linha) {
  AntesDoValor();
  saida_ << c;
  // Pushed after AntesDoValor, which had to mark the enclosing level as having members. The
  // one-line form is inherited from that level.
  niveis_.push_back({false, numa_linha || (!niveis_.empty() && niveis_.back().numa_linha)});
}

void EscritorJson::Fechar(char c) {
  // Needs an open level, since back() on an empty vector is undefined.
  const Nivel nivel = niveis_.back();
  niveis_.pop_back();
  // With the level already popped, the bracket lines up with the line that opened it; an empty
  // object stays "{}".
  if (nivel.tem_membros && !nivel.numa_linha) Recuar();
  saida_ << c;
  if (niveis_.empty()) saida_ << '\n';
}

EscritorJson& EscritorJson::Chave(std::string_view nome) {
  AntesDoValor();
  saida_ << JsonTexto(FromUtf8(nome)) << ": ";
  depois_da_chave_ = true;
  return *this;
}

EscritorJson& EscritorJson::AbrirObjeto(bool numa_linha) {
  Abrir('{', numa_linha);
  return *this;
}

EscritorJson& EscritorJson::FecharObjeto() {
  Fechar('}');
  return *this;
}

EscritorJson& EscritorJson::AbrirLista() {
  Abrir('[', false);
  return *this;
}

EscritorJson& EscritorJson::FecharLista() {
  Fechar(']');
  return *this;
}

EscritorJson& EscritorJson::Texto(std::u16string_view texto) {
  AntesDoValor();
  saida_ << JsonTexto(texto);
  return *this;
}

EscritorJson& EscritorJson::TextoOuNulo(const std::optional<Text>& texto) {
  return texto ? Texto(*texto) : Nulo();
}

EscritorJson& EscritorJson::Numero(int64_t numero) {
  AntesDoValor();
  saida_ << numero;
  return *this;
}

EscritorJson& EscritorJson::Booleano(bool valor) {
  AntesDoValor();
  saida_ << (valor ? "true" : "false");
  return *this;
}

EscritorJson& EscritorJson::Nulo() {
  AntesDoValor();
  saida_ << "null";
  return *this;
}

void EscreverChaveJson(EscritorJson& json, const ChaveDocumento& chave) {
  json.AbrirObjeto();
  json.Chave("type").Texto(chave.tipo);
  json.Chave("number").Numero(chave.numero);
  json.Chave("series").Texto(chave.serie);
  json.Chave("year").Numero(chave.ano);
  json.FecharObjeto();
}

}  // namespace brevantor::ferramenta
