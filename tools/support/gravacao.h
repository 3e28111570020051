// What the sales save hook writes into a header row, by the plug-in's own
// steps, for a document of the database: the customer and the key read from
// its header row, and the search that the tool is told to use.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/components.h"
#include "plugin/gravacao_referencia.h"
#include "plugin/ligacao_da_empresa.h"

namespace brevantor::ferramenta {

// Which documents the search lets take part.
enum class Pesquisa {
  // Those dated on or before the document, the document itself excluded:
  // what the save hook found when the document was saved.
  kAteAoDocumento,
  // Every one, whatever its date: the save hook's own search run today.
  kQualquerData,
};

// From the current row of the document's header, its REASON and then its
// TERCEIRO read, the company's ComoGravar with the search told. Every line
// looked up is added to linhas when given, also when a later step fails; a
// failure (a NULL REASON, an invalid search list, a failing command) passes
// to the caller.
Gravacao ComoOGravarGrava(const LigacaoDaEmpresa& empresa, const Recordset& cabecalho,
                          const ChaveDocumento& chave, Pesquisa pesquisa,
                          std::vector<LinhaReferenciada>* linhas = nullptr);

// Why a header is left as it is when the driver does not read its stored
// REASON, or REFERENCE, exactly (a NUL inside, bytes that are not UTF-8, not
// a text): what was read is not what is stored, and no update conditioned on
// it finds the row.
Text MotivoNaoLidoExatamente();
Text ReferenciaNaoLidaExatamente();

// The text of a column, nothing for NULL.
std::optional<Text> TextoOuNulo(const Variant& valor);

}  // namespace brevantor::ferramenta
