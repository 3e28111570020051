// What the sales save hook writes into a header row: the reference built
// from the document's lines and the reason read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dal/comandos/dal_comandos.h"
#include "platform/components.h"

namespace brevantor {
// The key of a sales document, in the order the commands take it.
struct ChaveDocumento {
  Text tipo;
  int32_t numero = 0;
  Text serie;
  int16_t ano = 0;
};

// What the reference builder found for one live line.
struct LinhaReferenciada {
  Text artigo;
  std::optional<Text> item;  // the key of the document found, if any
};

// The search for the latest document of a customer holding an article.
using PesquisaUltimo =
    std::function<std::shared_ptr<Recordset>(const Text& sTerceiro, const Text& sArtigo,
                                             const std::vector<DalComandos::ParPesquisa>& aPares)>;

// The reference of a document from its live lines, through the command
// module, each line's article looked up by pesquisa (when empty, the save
// hook's HlpDb_DocGcUltReferenceArtigo, every line's on the one statement of
// DalComandos::PesquisasDoDocumento); each line looked up is reported in
// linhas when given.
Text ConstruirReferencia(const Text& sDocumentosPesquisa, const Text& sTerceiro,
                         const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie, int16_t iAno,
                         std::vector<LinhaReferenciada>* linhas = nullptr,
                         const PesquisaUltimo& pesquisa = nullptr);

// What the header receives for a reference or a reason: "*" stands in for
// the empty text.
inline Text OuAsterisco(Text valor) { return valor.empty() ? Text(u"*") : valor; }

// What the sales save hook writes into a header row.
struct Gravacao {
  Text referencia;
  Text motivo;
};

}  // namespace brevantor
