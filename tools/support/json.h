// A JSON writer for the tool's reports: objects and arrays written in order,
// members separated and texts escaped as they come.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "gravacao.h"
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
  // numa_linha: the object, and all it holds, on one line.
  EscritorJson& AbrirObjeto(bool numa_linha = false);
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

  struct Nivel {
    bool tem_membros = false;
    bool numa_linha = false;  // it, or an object around it, is written on one line
  };

  void Abrir(char c, bool numa_linha);
  void Fechar(char c);

  std::ostream& saida_;
  // One entry per open object or array.
  std::vector<Nivel> niveis_;
  bool depois_da_chave_ = false;
};

// A document key as the reports give it: an object of type, number, series
// and year.
void EscreverChaveJson(EscritorJson& json, const ChaveDocumento& chave);

}  // namespace brevantor::ferramenta
