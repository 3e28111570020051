#include "linha_comandos.h"

#include <charconv>
#include <limits>

namespace brevantor::ferramenta {
namespace {

template <typename Inteiro>
std::optional<Inteiro> LerInteiro(const std::string& texto) {
  Inteiro valor{};
  const char* fim = texto.data() + texto.size();
  auto [ponteiro, erro] = std::from_chars(texto.data(), fim, valor);
  if (texto.empty() || erro != std::errc() || ponteiro != fim) return std::nullopt;
  return valor;
}

Pedido LerExplicar(const std::vector<std::string>& a) {
  PedidoExplicar pedido;
  std::vector<std::string> posicionais;
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "--pasta-base") {
      if (++i == a.size()) return ErroDeUso{"--pasta-base needs a folder"};
      pedido.pasta_base = FromUtf8(a[i]);
    } else if (a[i] == "--json") {
      pedido.json = true;
    } else if (a[i].size() > 1 && a[i].rfind("--", 0) == 0) {
      return ErroDeUso{"unknown option " + a[i]};
    } else {
      posicionais.push_back(a[i]);
    }
  }
  if (posicionais.size() != 5) {
    return ErroDeUso{"explain needs COMPANY TYPE NUMBER SERIES YEAR"};
  }
  const auto numero = LerInteiro<int32_t>(posicionais[2]);
  if (!numero) return ErroDeUso{"NUMBER must be a 32-bit integer: " + posicionais[2]};
  const auto ano = LerInteiro<int16_t>(posicionais[4]);
  if (!ano) return ErroDeUso{"YEAR must be a 16-bit integer: " + posicionais[4]};
  pedido.empresa = FromUtf8(posicionais[0]);
  pedido.chave = {FromUtf8(posicionais[1]), *numero, FromUtf8(posicionais[3]), *ano};
  return pedido;
}

Pedido LerPreencher(const std::vector<std::string>& a) {
  PedidoPreencher pedido;
  std::optional<Data> de, ate;
  std::optional<std::string> empresa;
  for (size_t i = 1; i < a.size(); ++i) {
    const std::string& opcao = a[i];
    auto valor = [&]() -> std::optional<std::string> {
      if (i + 1 == a.size()) return std::nullopt;
      return a[++i];
    };
    if (opcao == "--pasta-base") {
      auto v = valor();
      if (!v) return ErroDeUso{"--pasta-base needs a folder"};
      pedido.pasta_base = FromUtf8(*v);
    } else if (opcao == "--from" || opcao == "--to") {
      auto v = valor();
      std::optional<Data> data = v ? LerData(*v) : std::nullopt;
      if (!data) return ErroDeUso{opcao + " needs a date YYYY-MM-DD"};
      (opcao == "--from" ? de : ate) = data;
    } else if (opcao == "--apply") {
      pedido.opcoes.aplicar = true;
    } else if (opcao == "--overwrite") {
      pedido.opcoes.sobrepor = true;
    } else if (opcao == "--report") {
      auto v = valor();
      if (!v) return ErroDeUso{"--report needs a file"};
      pedido.opcoes.relatorio = *v;
    } else if (opcao.size() > 1 && opcao.rfind("--", 0) == 0) {
      return ErroDeUso{"unknown option " + opcao};
    } else if (!empresa) {
      empresa = opcao;
    } else {
      return ErroDeUso{"backfill takes one COMPANY"};
    }
  }
  if (!empresa) return ErroDeUso{"backfill needs a COMPANY"};
  if (!de || !ate) return ErroDeUso{"backfill needs --from and --to"};
  if (*ate < *de) return ErroDeUso{"--to is before --from"};
  pedido.opcoes.empresa = FromUtf8(*empresa);
  pedido.opcoes.de = *de;
  pedido.opcoes.ate = *ate;
  return pedido;
}

}  // namespace

const char kUso[] =
    "usage: brevantor-tool explain [--pasta-base DIR] [--json] COMPANY TYPE NUMBER SERIES YEAR\n"
    "       brevantor-tool backfill [--pasta-base DIR] COMPANY --from YYYY-MM-DD --to YYYY-MM-DD\n"
    "                               [--apply] [--overwrite] [--report FILE.csv]\n";

Pedido LerLinhaComandos(const std::vector<std::string>& argumentos) {
  if (argumentos.empty()) return ErroDeUso{"a command is needed"};
  if (argumentos[0] == "explain") return LerExplicar(argumentos);
  if (argumentos[0] == "backfill") return LerPreencher(argumentos);
  return ErroDeUso{"unknown command " + argumentos[0]};
}

}  // namespace brevantor::ferramenta
