/*
 * Gives each index set a short name and the statements that build it. IndicesDeNome has no list of
 * names of its own: it compares with what NomeIndices gives for each set, so the two directions
 * agree.
 */
#include "conjuntos_indices.h"

namespace brevantor::db_test {

std::string NomeIndices(Indices indices) {
  switch (indices) {
    case Indices::kChavesPrimarias:
      return "pk";
    case Indices::kProjeto:
      return "projeto";
    case Indices::kCobertura:
      break;
  }
  return "cobertura";
}

// `indices` is left as it was when the name is unknown.
bool IndicesDeNome(const std::string& nome, Indices& indices) {
  for (Indices i : TodosOsIndices()) {
    if (NomeIndices(i) == nome) {
      indices = i;
      return true;
    }
  }
  return false;
}

std::vector<Text> InstrucoesIndices(Indices indices) {
  // The three indexes are dropped first whatever the set, so no CREATE below meets an index of the
  // same name left by another set.
  std::vector<Text> s{u"DROP INDEX IF EXISTS IX_DOCGCCAB_TERCEIRO",
                      u"DROP INDEX IF EXISTS IX_DOCGCLIN_ARTIGO",
                      u"DROP INDEX IF EXISTS IX_DOCGCLIN_DOCUMENTO"};
  if (indices != Indices::kChavesPrimarias) {
    s.push_back(u"CREATE INDEX IX_DOCGCCAB_TERCEIRO ON DOCGCCAB (TERCEIRO, DATA)");
    s.push_back(indices == Indices::kCobertura
                    ? u"CREATE INDEX IX_DOCGCLIN_ARTIGO ON DOCGCLIN "
                      u"(ARTIGO, TPDOCUM, SERIE, NNUMDOC, ANO, LINANU)"
                    : u"CREATE INDEX IX_DOCGCLIN_ARTIGO ON DOCGCLIN (ARTIGO, TPDOCUM, SERIE)");
    s.push_back(
        u"CREATE INDEX IX_DOCGCLIN_DOCUMENTO ON DOCGCLIN (TPDOCUM, SERIE, NNUMDOC, ANO, LINANU)");
  }
  s.push_back(u"ANALYZE");
  return s;
}

}  // namespace brevantor::db_test
