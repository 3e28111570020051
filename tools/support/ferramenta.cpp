#include "ferramenta.h"

#include "explicar.h"
#include "linha_comandos.h"
#include "script/runner_factory.h"

namespace brevantor::ferramenta {

int CorrerFerramenta(const std::vector<std::string>& argumentos, std::ostream& saida,
                     std::ostream& erros, bool terminal) {
  Pedido pedido = LerLinhaComandos(argumentos);
  if (auto* erro = std::get_if<ErroDeUso>(&pedido)) {
    erros << "brevantor-tool: " << erro->motivo << "\n" << kUso;
    return kErroDeUso;
  }
  if (auto* explicar = std::get_if<PedidoExplicar>(&pedido)) {
    auto factory = runner::RunnerComponentFactory(explicar->pasta_base);
    const Explicacao explicacao = Explicar(*factory, explicar->empresa, explicar->chave);
    if (explicar->json) {
      EscreverExplicacaoJson(explicacao, saida);
    } else {
      EscreverExplicacao(explicacao, saida);
    }
    return CodigoDeSaida(explicacao.resultado);
  }
  auto& preencher = std::get<PedidoPreencher>(pedido);
  preencher.opcoes.terminal = terminal;
  auto factory = runner::RunnerComponentFactory(preencher.pasta_base);
  return CodigoDeSaida(Preencher(*factory, preencher.opcoes, saida, erros));
}

}  // namespace brevantor::ferramenta
