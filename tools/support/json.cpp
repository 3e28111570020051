#include "json.h"

#include <cstdio>

namespace brevantor::ferramenta {

std::string JsonTexto(std::u16string_view texto) {
  std::string saida = "\"";
  for (char c : ToUtf8(texto)) {
    switch (c) {
      case '"':
        saida += "\\\"";
        break;
      case '\\':
        saida += "\\\\";
        break;
      case '\n':
        saida += "\\n";
        break;
      case '\r':
        saida += "\\r";
        break;
      case '\t':
        saida += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          saida += escape;
        } else {
          saida += c;
        }
    }
  }
  return saida + "\"";
}

void EscritorJson::Recuar() { saida_ << '\n' << std::string(2 * tem_membros_.size(), ' '); }

void EscritorJson::AntesDoValor() {
  if (depois_da_chave_) {
    depois_da_chave_ = false;
    return;
  }
  if (tem_membros_.empty()) return;
  if (tem_membros_.back()) saida_ << ',';
  tem_membros_.back() = true;
  Recuar();
}

EscritorJson& EscritorJson::Chave(std::string_view nome) {
  AntesDoValor();
  saida_ << JsonTexto(FromUtf8(nome)) << ": ";
  depois_da_chave_ = true;
  return *this;
}

EscritorJson& EscritorJson::AbrirObjeto() {
  AntesDoValor();
  saida_ << '{';
  tem_membros_.push_back(false);
  return *this;
}

EscritorJson& EscritorJson::FecharObjeto() {
  const bool tinha = tem_membros_.back();
  tem_membros_.pop_back();
  if (tinha) Recuar();
  saida_ << '}';
  if (tem_membros_.empty()) saida_ << '\n';
  return *this;
}

EscritorJson& EscritorJson::AbrirLista() {
  AntesDoValor();
  saida_ << '[';
  tem_membros_.push_back(false);
  return *this;
}

EscritorJson& EscritorJson::FecharLista() {
  const bool tinha = tem_membros_.back();
  tem_membros_.pop_back();
  if (tinha) Recuar();
  saida_ << ']';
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

}  // namespace brevantor::ferramenta
