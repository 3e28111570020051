// The statement of HlpDb_DocGcUltReferenceArtigo, worded for the engine it
// runs on: the most recent document of a customer that holds a live line of
// an article, among the listed document types and series.
#pragma once

#include <utility>
#include <vector>

#include "platform/variant.h"

namespace brevantor::ultima_referencia {

// A search pair: document type, series.
using Par = std::pair<Text, Text>;

enum class Dialeto { kPortavel, kSqlite, kPostgresql };

// The dialect for an engine as its driver names it (SQL_DBMS_NAME); an
// unknown or empty name gets the portable statement.
Dialeto DialetoDoMotor(const Text& sNomeMotor);

struct Instrucao {
  Text sConsulta;
  std::vector<Variant> aValores;
};

// The statement and its values, in order. aPares must not be empty. Every
// dialect answers with 0 or 1 row of TPDOCUM, SERIE, NNUMDOC and ANO.
Instrucao Montar(Dialeto dialeto, const Text& sTerceiro, const Text& sArtigo,
                 const std::vector<Par>& aPares);

// The portable statement as of a past document whose key aChave gives (type,
// number, series, year): only documents dated on or before it take part,
// the document itself excluded. The back-fill's search, on every engine.
Instrucao MontarAteDocumento(const Text& sTerceiro, const Text& sArtigo,
                             const std::vector<Par>& aPares, const std::vector<Variant>& aChave);

}  // namespace brevantor::ultima_referencia
