// The command line of brevantor-tool, read by getopt_long: long options as
// "--name value" or "--name=value", anywhere among the arguments, and "--"
// before arguments that begin with "-" (a negative NUMBER).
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
  Pesquisa pesquisa = Pesquisa::kAteAoDocumento;
  Text empresa;
  ChaveDocumento chave;
};

struct PedidoVerificar {
  std::optional<Text> pasta_base;
  bool json = false;
  Text empresa;
};

struct PedidoPreencher {
  std::optional<Text> pasta_base;
  bool silencioso = false;  // --quiet: no progress
  OpcoesPreencher opcoes;
};

// --help: the text to print; --version.
struct PedidoAjuda {
  std::string texto;
};
struct PedidoVersao {};

// A command line that cannot be read; the text says why.
struct ErroDeUso {
  std::string motivo;
};

using Pedido = std::variant<PedidoExplicar, PedidoPreencher, PedidoVerificar, PedidoAjuda,
                            PedidoVersao, ErroDeUso>;

// The arguments after the program's name.
Pedido LerLinhaComandos(const std::vector<std::string>& argumentos);

extern const char kUso[];

}  // namespace brevantor::ferramenta
