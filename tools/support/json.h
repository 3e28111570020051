// A JSON writer for the tool's reports: objects and arrays written in order,
// members separated and texts escaped as they come.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace brevantor::ferramenta {

// A JSON string literal of a text: UTF-8, with the escapes of JSON for
// quotes, backslashes and control characters, and \uXXXX also for DEL, the
// characters a terminal would act on (as the text reports escape them) and
// a lone surrogate, so that the text decoded is exactly the text read.
std::string JsonTexto(std::u16string_view texto);

class EscritorJson {
 public:
  explicit EscritorJson(std::ostream& saida) : saida_(saida) {}

  // Inside an object each value is preceded by Chave; inside an array not.
  EscritorJson& Chave(std::string_view nome);
  EscritorJson& AbrirObjeto();
  EscritorJson& FecharObjeto();
  EscritorJson& AbrirLista();
  EscritorJson& FecharLista();
  EscritorJson& Texto(std::u16string_view texto);
  EscritorJson& TextoOuNulo(const std::optional<Text>& texto);  // null when absent
  EscritorJson& Numero(int64_t numero);
  EscritorJson& Booleano(bool valor);
  EscritorJson& Nulo();

 private:
  void AntesDoValor();
  void Recuar();

  std::ostream& saida_;
  // One entry per open object or array: whether it has a member yet.
  std::vector<bool> tem_membros_;
  bool depois_da_chave_ = false;
};

}  // namespace brevantor::ferramenta
