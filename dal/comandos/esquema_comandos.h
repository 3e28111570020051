// What the commands' statements need of the host's tables: the columns they
// read and write, with what each must hold, and the indexes that keep the
// search fast. The one statement of it, for whoever checks a database
// (the support tool's check) against the commands.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/variant.h"

namespace brevantor::DalComandos {

enum class TipoColuna { kTexto, kInteiro16, kInteiro32, kData };

struct ColunaUsada {
  const char16_t* tabela;
  const char16_t* coluna;
  TipoColuna tipo;
  int64_t caracteres = 0;  // the least size of a text
};

struct IndiceUsado {
  const char16_t* tabela;
  const char16_t* nome;       // of the index that the statement creating it names
  std::vector<Text> colunas;  // the key columns it leads with, in order
  const char* para;           // what it serves
};

// The tables the commands use.
const std::vector<const char16_t*>& TabelasUsadas();
// The key, the customer, the search's conditions, a reference of 60
// characters and at least the "*" of an empty reason.
const std::vector<ColunaUsada>& ColunasUsadas();
const std::vector<IndiceUsado>& IndicesUsados();

}  // namespace brevantor::DalComandos
