// What backfill tells of its run: the log on standard output (one line per
// document written, to be written, kept, changed meanwhile or failed, and a
// summary) or, with --json, one JSON document written as the run goes; the
// CSV report's records; and, when the log or the report could not be
// written, what had been done.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "json.h"
#include "preencher.h"

namespace brevantor::ferramenta {

// One header of the range, as the run left it.
struct DocumentoPreenchido {
  ChaveDocumento chave;
  Variant referencia_lida;  // as read, NULL included, for the update's condition
  Variant motivo_lido;
  std::optional<Text> referencia_antiga;
  std::optional<Text> motivo_antigo;
  std::optional<Gravacao> nova;
  Desfecho desfecho = Desfecho::kFalhou;
  Text falha;
};

// The log's line, for the documents that have one (not the unchanged and
// not-eligible ones); the line's end not included.
std::optional<std::string> LinhaDoRegisto(const DocumentoPreenchido& d);
void EscreverResumo(const ResumoPreencher& r, const OpcoesPreencher& o, std::ostream& saida);

std::string RegistoDoRelatorio(const DocumentoPreenchido& d, char separador);

// The JSON document: its members up to the list of headers are written at
// once, each header as it is done, the summary at the end.
class PreenchimentoJson {
 public:
  PreenchimentoJson(std::ostream& saida, const OpcoesPreencher& opcoes);
  void Documento(const DocumentoPreenchido& d);
  void Terminar(const ResumoPreencher& r);

 private:
  EscritorJson json_;
};

// The run's own sentences of why it stops, as standard error tells them and
// the JSON document's error holds them (a database that did not open
// excepted: the error is the failure as the open gave it), every text in
// them quoted.
Text RelatorioNaoEscrito(const std::string& relatorio, const std::string& motivo);
Text CabecalhosNaoListados(const Text& descricao);
Text SaidaNaoEscrita(const std::string& motivo);
std::string BaseNaoAbriu(const Text& empresa, const Text& falha);

// For the message of a run whose log or report could not be written: how
// far it got and, above all, what it wrote to the database.
std::string OQueFoiFeito(const ResumoPreencher& r, const OpcoesPreencher& o,
                         const std::optional<ChaveDocumento>& ultimo_gravado);

}  // namespace brevantor::ferramenta
