// backfill: the corrective documents of a company dated within a range get
// the reference and reason that the sales save hook would write, one header
// update each. A dry run unless told to apply; references typed by hand are
// kept unless told to overwrite; a document that already holds what would
// be written is left untouched, so that a run can be stopped and repeated.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "datas.h"
#include "gravacao.h"
#include "platform/components.h"

namespace brevantor::ferramenta {

struct OpcoesPreencher {
  Text empresa;
  Data de;
  Data ate;  // inclusive
  bool aplicar = false;
  bool sobrepor = false;
  std::optional<std::string> relatorio;  // the CSV file
  bool terminal = false;                 // progress redrawn in place
  // Stops after this many documents, as an interrupted run would (tests).
  std::optional<size_t> parar_apos;
};

enum class Desfecho {
  kGravaria,     // would-write
  kGravado,      // written
  kInalterado,   // unchanged: already holds what would be written
  kManual,       // skipped-manual: another reference, kept
  kNaoElegivel,  // not-eligible: not listed in Documentos
  kFalhou,       // failed: description
};

const char* NomeDoDesfecho(Desfecho desfecho);

struct ResumoPreencher {
  bool aberta = false;
  std::optional<Text> falha;  // why the run could not start
  size_t total = 0;           // headers in the range
  size_t vistos = 0;
  size_t por_desfecho[6] = {};
  size_t Contagem(Desfecho desfecho) const { return por_desfecho[static_cast<int>(desfecho)]; }
};

// Runs the backfill; each document written (or to be), kept by hand or
// failed is a line of saida, then a summary; progress and the failures that
// stop the run go to erros.
ResumoPreencher Preencher(ComponentFactory& factory, const OpcoesPreencher& opcoes,
                          std::ostream& saida, std::ostream& erros);

// 0 when every document succeeded, 1 otherwise.
int CodigoDeSaida(const ResumoPreencher& resumo);

// The CSV report's header.
std::string CabecalhoDoRelatorio();

}  // namespace brevantor::ferramenta
