// The index sets on which the search of HlpDb_DocGcUltReferenceArtigo is
// tested and measured: what a host database may have. The same statements
// run on SQLite and PostgreSQL.
#pragma once

#include <string>
#include <vector>

#include "platform/variant.h"

namespace brevantor::db_test {

enum class Indices {
  kChavesPrimarias,  // the primary keys only
  kProjeto,          // the indexes of the project's schema before the covering one
  kCobertura,        // the fixture schema: the article's index covers the line's key and LINANU
};

std::string NomeIndices(Indices indices);
// kChavesPrimarias for "pk", kProjeto for "projeto", kCobertura for
// "cobertura"; false for any other name.
bool IndicesDeNome(const std::string& nome, Indices& indices);
inline const std::vector<Indices>& TodosOsIndices() {
  static const std::vector<Indices> todos{Indices::kChavesPrimarias, Indices::kProjeto,
                                          Indices::kCobertura};
  return todos;
}

// The statements that leave a database of the schema with exactly that
// set, its statistics brought up to date.
std::vector<Text> InstrucoesIndices(Indices indices);

}  // namespace brevantor::db_test
