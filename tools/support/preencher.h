// backfill: the corrective documents of a company dated within a range get
// the reference and reason that the sales save hook would have written when
// each was saved (only documents dated on or before it take part, unless
// told otherwise), one header update each. A dry run unless told to apply;
// references typed by hand are kept unless told to overwrite; a document
// that already holds what would be written is left untouched, so that a run
// can be stopped and repeated; a header that someone changed since the run
// read it is left as it is.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "datas.h"
#include "gravacao.h"
#include "platform/components.h"
#include "progresso.h"

namespace brevantor::ferramenta {

struct OpcoesPreencher {
  Text empresa;
  Data de;
  Data ate;  // inclusive
  bool aplicar = false;
  bool sobrepor = false;
  Pesquisa pesquisa = Pesquisa::kAteAoDocumento;
  std::optional<std::string> relatorio;  // the CSV file
  char separador = ',';                  // of the CSV report
  bool marca_utf8 = false;               // the report begins with a byte-order mark
  bool json = false;                     // standard output gets the JSON document
  ModoProgresso progresso = ModoProgresso::kLinhas;
  // Stops after this many documents, as an interrupted run would (tests).
  std::optional<size_t> parar_apos;
};

enum class Desfecho {
  kGravaria,     // would-write
  kGravado,      // written
  kInalterado,   // unchanged: already holds what would be written
  kManual,       // skipped-manual: another reference, kept
  kMudou,        // skipped-changed: the header changed since it was read
  kNaoElegivel,  // not-eligible: not listed in Documentos
  kFalhou,       // failed: description
};

const char* NomeDoDesfecho(Desfecho desfecho);

struct ResumoPreencher {
  bool aberta = false;
  std::optional<Text> falha;  // why the run could not start, or its output was not written
  size_t total = 0;           // headers in the range
  size_t vistos = 0;
  size_t por_desfecho[7] = {};
  size_t Contagem(Desfecho desfecho) const { return por_desfecho[static_cast<int>(desfecho)]; }
};

// Runs the backfill; each document written (or to be), kept by hand or
// failed is a line of saida, then a summary (with json, saida gets the JSON
// document of every header instead); progress and the failures that stop
// the run go to erros. A line of saida or a record of the report that cannot
// be written stops the run, and erros tells why and what had been written to
// the database. falha holds why the run could not start or why its output
// could not be written: the failure of the open as it was given, or the
// run's own sentence, the texts in it quoted as standard error shows them.
ResumoPreencher Preencher(ComponentFactory& factory, const OpcoesPreencher& opcoes,
                          std::ostream& saida, std::ostream& erros);

// 0 when every document succeeded, 1 otherwise.
int CodigoDeSaida(const ResumoPreencher& resumo);

// The CSV report's header.
std::string CabecalhoDoRelatorio(char separador = ',');

}  // namespace brevantor::ferramenta
