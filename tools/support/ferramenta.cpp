/*
 * Takes the tool from its arguments to its exit code. CorrerFerramenta parses them into a Pedido,
 * and the kind of request held there picks the path: a usage error is told on erros, the backfill
 * handles its own output, and the rest write a report. Reports and error messages go through a
 * SaidaVerificada, so that a failed write shows in the exit code.
 */
#include "ferramenta.h"

#include <string_view>

#include "explicar.h"
#include "linha_comandos.h"
#include "saida_verificada.h"
#include "script/runner_factory.h"
#include "texto_seguro.h"
#include "verificar.h"

namespace brevantor::ferramenta {

// A null term does not count as "dumb": on a terminal it still gets the redrawn progress.
ModoProgresso ModoDoTerminal(bool terminal, const char* term) {
  if (!terminal || (term != nullptr && std::string_view(term) == "dumb")) {
    return ModoProgresso::kNenhum;
  }
  return ModoProgresso::kRedesenho;
}

namespace {

// explain, check, --help and --version: the report written whole to saida;
// the exit code.
int CorrerRelatorio(const Pedido& pedido, std::ostream& saida) {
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
  // The last kind is taken without a test, and std::get throws on any other. CorrerPedido must
  // keep usage errors and backfills away from here, and a new kind needs its own branch above.
  const auto& verificar = std::get<PedidoVerificar>(pedido);
  auto factory = runner::RunnerComponentFactory(verificar.pasta_base);
  const Verificacao verificacao = Verificar(*factory, verificar.empresa);
  if (verificar.json) {
    EscreverVerificacaoJson(verificacao, saida);
  } else {
    EscreverVerificacao(verificacao, saida);
  }
  return verificacao.TudoBem() ? 0 : 1;
}

const char* NomeDoPedido(const Pedido& pedido) {
  if (std::holds_alternative<PedidoExplicar>(pedido)) return "explain";
  if (std::holds_alternative<PedidoVerificar>(pedido)) return "check";
  return "brevantor-tool";
}

// The request is not const because the backfill's options receive the progress mode in place; a
// silent request overrides the terminal's mode.
int CorrerPedido(Pedido& pedido, std::ostream& saida, std::ostream& erros,
                 ModoProgresso progresso) {
  if (auto* erro = std::get_if<ErroDeUso>(&pedido)) {
    erros << "brevantor-tool: " << erro->motivo << "\n" << kUso;
    return kErroDeUso;
  }
  if (auto* preencher = std::get_if<PedidoPreencher>(&pedido)) {
    // The backfill tells its own output's failures, with what it wrote.
    preencher->opcoes.progresso = preencher->silencioso ? ModoProgresso::kNenhum : progresso;
    auto factory = runner::RunnerComponentFactory(preencher->pasta_base);
    return CodigoDeSaida(Preencher(*factory, preencher->opcoes, saida, erros));
  }
  // Shares the buffer of saida. If a write fails, the report's own code, be it 0, 3 or 4, gives
  // way to 1, as the reader did not get the whole report.
  SaidaVerificada verificada(saida.rdbuf());
  const int codigo = CorrerRelatorio(pedido, verificada);
  if (auto falha = verificada.Falha()) {
    erros << NomeDoPedido(pedido) << ": standard output cannot be written: " << AspasUtf8(*falha)
          << "\n";
    return 1;
  }
  return codigo;
}

}  // namespace

int CorrerFerramenta(const std::vector<std::string>& argumentos, std::ostream& saida,
                     std::ostream& erros, ModoProgresso progresso) {
  Pedido pedido = LerLinhaComandos(argumentos);
  // Only a code of 0 turns into 1 when this stream fails; a usage error, for one, keeps
  // kErroDeUso.
  SaidaVerificada erros_verificados(erros.rdbuf());
  const int codigo = CorrerPedido(pedido, saida, erros_verificados, progresso);
  // Where the failures are told cannot tell its own: the exit code does.
  return erros_verificados.Falha() && codigo == 0 ? 1 : codigo;
}

}  // namespace brevantor::ferramenta
