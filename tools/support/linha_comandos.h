// The command line of brevantor-tool.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gravacao.h"
#include "preencher.h"

namespace brevantor::ferramenta {

struct PedidoExplicar {
  std::optional<Text> pasta_base;
  bool json = false;
  Text empresa;
  ChaveDocumento chave;
};

struct PedidoPreencher {
  std::optional<Text> pasta_base;
  OpcoesPreencher opcoes;
};

// A command line that cannot be read; the text says why.
struct ErroDeUso {
  std::string motivo;
};

using Pedido = std::variant<PedidoExplicar, PedidoPreencher, ErroDeUso>;

// The arguments after the program's name.
Pedido LerLinhaComandos(const std::vector<std::string>& argumentos);

extern const char kUso[];

}  // namespace brevantor::ferramenta
