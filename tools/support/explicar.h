// explain: what the sales save hook does for one document of a company, step
// by step, without writing anything.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "empresa.h"
#include "gravacao.h"

namespace brevantor::ferramenta {

enum class ResultadoExplicacao {
  kGravaria,       // the hook writes the reference and the reason
  kNaoElegivel,    // the type and series are not listed in Documentos
  kNaoEncontrado,  // there is no header row
  kFalhou,         // the hook would show a message box
};

// 0 would write, 1 failed, 3 not eligible, 4 not found.
int CodigoDeSaida(ResultadoExplicacao resultado);

// A message box that the plug-in shows the user.
struct Caixa {
  const char* quando;  // "open" (ConnectionOpen) or "save" (OnVistaVendasGravar)
  Text titulo;
  Text texto;
};

struct Explicacao {
  ChaveDocumento chave;
  Pesquisa pesquisa = Pesquisa::kAteAoDocumento;
  EmpresaAberta empresa;
  std::optional<Text> entrada;  // the entry of Documentos matched
  bool cabecalho_encontrado = false;
  std::optional<Text> terceiro;
  std::optional<Text> referencia_atual;  // NULL when absent
  std::optional<Text> motivo_atual;
  std::vector<LinhaReferenciada> linhas;
  std::optional<Gravacao> gravacao;
  ResultadoExplicacao resultado = ResultadoExplicacao::kFalhou;
  std::optional<Text> falha;
  // Exactly the boxes the user sees, in order: of the open, and of a save of
  // this document.
  std::vector<Caixa> caixas;
};

Explicacao Explicar(ComponentFactory& factory, const Text& sEmpresa, const ChaveDocumento& chave,
                    Pesquisa pesquisa = Pesquisa::kAteAoDocumento);

// For people: one section per step.
void EscreverExplicacao(const Explicacao& explicacao, std::ostream& saida);
// For scripts: every key present in every outcome, null where a step was
// not reached.
void EscreverExplicacaoJson(const Explicacao& explicacao, std::ostream& saida);

}  // namespace brevantor::ferramenta
