// The rules of the two document lists of the configuration and of the
// reference text, apart from any database.
#pragma once

#include <optional>
#include <vector>

#include "dal/comandos/dal_comandos.h"
#include "platform/variant.h"

namespace brevantor {

// Whether "type,series;" (the series without the blanks at its ends) is one
// of the entries of sDocumentos, compared exactly. The last ";" of the list
// may be left out.
bool DocumentoNaLista(const Text& sDocumentos, const Text& sTipoDoc, const Text& sSerie);
// The entry of the list that the document matched, as "type,series;".
std::optional<Text> EntradaDaLista(const Text& sDocumentos, const Text& sTipoDoc,
                                   const Text& sSerie);

// The search pairs of sDocumentosPesquisa: every element followed by ";"
// (the text after the last ";" is not an element), empty elements skipped,
// type and series split at ","; anything after a second "," is ignored. An
// element without "," is a Failure (subscript out of range).
std::vector<DalComandos::ParPesquisa> ParesDePesquisa(const Text& sDocumentosPesquisa);

// The reference item of a document: type-series-number-year;
Text ItemDeReferencia(const Text& sTipoDoc, const Text& sSerie, const Text& sNumero,
                      const Text& sAno);

// Appends the item unless it is already one of the whole items of the
// reference; the result is cut to its first 60 characters.
void JuntarItem(Text& sReferencia, const Text& sItem);

}  // namespace brevantor
