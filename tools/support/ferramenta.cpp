#include "ferramenta.h"

#include <string_view>

#include "explicar.h"
#include "linha_comandos.h"
#include "script/runner_factory.h"
#include "verificar.h"

namespace brevantor::ferramenta {

ModoProgresso ModoDoTerminal(bool terminal, const char* term) {
  if (!terminal || (term != nullptr && std::string_view(term) == "dumb")) {
    return ModoProgresso::kNenhum;
  }
  return ModoProgresso::kRedesenho;
}

int CorrerFerramenta(const std::vector<std::string>& argumentos, std::ostream& saida,
                     std::ostream& erros, ModoProgresso progresso) {
  Pedido pedido = LerLinhaComandos(argumentos);
  if (auto* erro = std::get_if<ErroDeUso>(&pedido)) {
    erros << "brevantor-tool: " << erro->motivo << "\n" << kUso;
    return kErroDeUso;
  }
  if (auto* ajuda = std::get_if<PedidoAjuda>(&pedido)) {
    saida << ajuda->texto;
    return 0;
  }
  if (std::holds_alternative<PedidoVersao>(pedido)) {
    saida << "brevantor-tool " << BREVANTOR_VERSION << "\n";
    return 0;
  }
  if (auto* explicar = std::get_if<PedidoExplicar>(&pedido)) {
    auto factory = runner::RunnerComponentFactory(explicar->pasta_base);
    const Explicacao explicacao =
        Explicar(*factory, explicar->empresa, explicar->chave, explicar->pesquisa);
    if (explicar->json) {
      EscreverExplicacaoJson(explicacao, saida);
    } else {
      EscreverExplicacao(explicacao, saida);
    }
    return CodigoDeSaida(explicacao.resultado);
  }
  if (auto* verificar = std::get_if<PedidoVerificar>(&pedido)) {
    auto factory = runner::RunnerComponentFactory(verificar->pasta_base);
    const Verificacao verificacao = Verificar(*factory, verificar->empresa);
    if (verificar->json) {
      EscreverVerificacaoJson(verificacao, saida);
    } else {
      EscreverVerificacao(verificacao, saida);
    }
    return verificacao.TudoBem() ? 0 : 1;
  }
  auto& preencher = std::get<PedidoPreencher>(pedido);
  preencher.opcoes.progresso = preencher.silencioso ? ModoProgresso::kNenhum : progresso;
  auto factory = runner::RunnerComponentFactory(preencher.pasta_base);
  return CodigoDeSaida(Preencher(*factory, preencher.opcoes, saida, erros));
}

}  // namespace brevantor::ferramenta
