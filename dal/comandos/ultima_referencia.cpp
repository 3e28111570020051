// The rule: among the customer's headers with NVIAS 0 or more, those with a
// live line of the article whose (type, series) is a listed pair, the one
// of the latest DATA; among several of that date any one. The database can
// answer it from two sides:
//
// - the walk: the customer's headers newest first (index on TERCEIRO,
//   DATA), each tested for a live line of the article, up to the first
//   that has one; its cost grows with the customer's history up to the
//   match, and is the whole history when there is none;
// - the article: every live line of the article in the listed pairs (index
//   leading with ARTIGO), each joined to its header; its cost is the
//   article's number of lines, however recent the match.
//
// Neither side alone is cheap for every customer and article, and a
// planner that knows no values (SQLite without STAT4) picks one side for
// all of them. The SQLite statement therefore counts the customer's
// headers and the article's lines, each up to kTope entries of its index,
// and walks a short history that is no longer than the article's lines; a
// long history goes to the article's side. PostgreSQL plans every
// execution with the values and the columns' statistics, so it gets the
// join, from which it takes either side, and its latest row. Any other
// engine gets the portable statement: the window over the join, which
// every SQL database runs and whose cost is the article's side or the
// customer's, as its planner judges, without stopping early.
#include "dal/comandos/ultima_referencia.h"

namespace brevantor::ultima_referencia {
namespace {

// The number of headers up to which the SQLite statement walks a
// customer's history: a few hundred index searches at most, about what the
// lines of a best-selling article cost on the article's side.
constexpr char16_t kTope[] = u"200";

// The pairs as one condition. `sem_indice` words it so that SQLite does
// not look for an index to answer it (a unary "+" before each column):
// the search is driven by the customer or the article, and weighing one
// index search per pair costs more to plan than the pairs save.
Text OuPares(const Text& sTipo, const Text& sSerie, size_t nPares, bool sem_indice = false) {
  const Text sMais = sem_indice ? u"+" : u"";
  Text s = u"(";
  for (size_t i = 0; i < nPares; ++i) {
    if (i > 0) s += u" OR ";
    s += u"(" + sMais + sTipo + u" = ? AND " + sMais + sSerie + u" = ?)";
  }
  return s + u")";
}

void JuntarPares(std::vector<Variant>& aValores, const std::vector<Par>& aPares) {
  for (const Par& par : aPares) {
    aValores.push_back(Variant::String(par.first));
    aValores.push_back(Variant::String(par.second));
  }
}

constexpr char16_t kJuncao[] =
    u"L.TPDOCUM = C.TPDOC AND L.SERIE = C.SERIE AND L.NNUMDOC = C.NNUMDOC AND L.ANO = C.ANO";

// The customer's qualifying lines of the article joined to their headers:
// the FROM and WHERE of the portable and the PostgreSQL statements, and
// their values.
Instrucao Qualificadas(const Text& sSelect, const Text& sFim, const Text& sTerceiro,
                       const Text& sArtigo, const std::vector<Par>& aPares) {
  Instrucao i;
  i.sConsulta = sSelect + u" FROM DOCGCCAB C INNER JOIN DOCGCLIN L ON " + kJuncao +
                u" WHERE C.TERCEIRO = ? AND C.NVIAS >= 0 AND L.ARTIGO = ? AND L.LINANU = 0 AND " +
                OuPares(u"L.TPDOCUM", u"L.SERIE", aPares.size()) + sFim;
  i.aValores = {Variant::String(sTerceiro), Variant::String(sArtigo)};
  JuntarPares(i.aValores, aPares);
  return i;
}

constexpr char16_t kChaveDaLinha[] =
    u"L.TPDOCUM AS TPDOCUM, L.SERIE AS SERIE, L.NNUMDOC AS NNUMDOC, L.ANO AS ANO";

// The window over the join, `sCondicao` added to the join's conditions;
// among documents of one date the one of the highest year, then number,
// then the lowest type and series comes first.
Instrucao Portavel(const Text& sTerceiro, const Text& sArtigo, const std::vector<Par>& aPares,
                   const Text& sCondicao = Text()) {
  return Qualificadas(
      Text(u"SELECT R.TPDOCUM AS TPDOCUM, R.SERIE AS SERIE, R.NNUMDOC AS NNUMDOC, R.ANO AS ANO ") +
          u"FROM (SELECT " + kChaveDaLinha +
          u", ROW_NUMBER() OVER (ORDER BY C.DATA DESC, L.ANO DESC, L.NNUMDOC DESC, L.TPDOCUM, "
          u"L.SERIE) AS ORDEM",
      sCondicao + u") R WHERE R.ORDEM = 1", sTerceiro, sArtigo, aPares);
}

// Headers dated after the document, and the document itself, take no part.
// Its date is the one stored in its header row, compared in the column's
// own type.
constexpr char16_t kAteDocumento[] =
    u" AND C.DATA <= (SELECT N.DATA FROM DOCGCCAB N WHERE N.TPDOC = ? AND N.NNUMDOC = ? "
    u"AND N.SERIE = ? AND N.ANO = ?) "
    u"AND NOT (C.TPDOC = ? AND C.NNUMDOC = ? AND C.SERIE = ? AND C.ANO = ?)";

// 1 when DOCGCCAB has an index leading with TERCEIRO, plus 2 when
// DOCGCLIN has one leading with ARTIGO.
constexpr char16_t kIndicesSqlite[] =
    u"(SELECT COALESCE(MAX(CASE WHEN S.tbl_name = 'DOCGCCAB' COLLATE NOCASE THEN 1 ELSE 0 END), 0)"
    u" + 2 * COALESCE(MAX(CASE WHEN S.tbl_name = 'DOCGCLIN' COLLATE NOCASE THEN 1 ELSE 0 END), 0)"
    u" FROM sqlite_schema S, pragma_index_info(S.name) Y WHERE S.type = 'index' AND Y.seqno = 0 "
    u"AND ((S.tbl_name = 'DOCGCCAB' COLLATE NOCASE AND Y.name = 'TERCEIRO' COLLATE NOCASE) OR "
    u"(S.tbl_name = 'DOCGCLIN' COLLATE NOCASE AND Y.name = 'ARTIGO' COLLATE NOCASE)))";

// The walk and the article's side each give the header's rowid, and a CASE
// runs only the side it chooses (SQLite evaluates a scalar subquery only
// when its branch is reached). With both indexes, the walk is taken for a
// customer of fewer than kTope headers that has no more headers than the
// article has lines (both counted in their index, up to kTope); otherwise
// the article's side. With the article's index alone the article's side,
// with the customer's alone or neither the walk (which then reads the
// headers once, as the join would).
Instrucao Sqlite(const Text& sTerceiro, const Text& sArtigo, const std::vector<Par>& aPares) {
  const Text sContagens =
      Text(u"(SELECT N.C < ") + kTope + u" AND N.C <= N.A FROM (SELECT (SELECT COUNT(*) FROM " +
      u"(SELECT 1 FROM DOCGCCAB WHERE TERCEIRO = ? LIMIT " + kTope + u")) AS C, (SELECT " +
      u"COUNT(*) FROM (SELECT 1 FROM DOCGCLIN WHERE ARTIGO = ? LIMIT " + kTope + u")) AS A) N)";
  const Text sCaminhar = Text(u"(CASE ") + kIndicesSqlite + u" WHEN 3 THEN " + sContagens +
                         u" WHEN 2 THEN 0 ELSE 1 END)";
  const Text sCaminhada =
      u"(SELECT C.rowid FROM DOCGCCAB C WHERE C.TERCEIRO = ? AND C.NVIAS >= 0 AND " +
      OuPares(u"C.TPDOC", u"C.SERIE", aPares.size(), true) +
      u" AND EXISTS (SELECT 1 FROM DOCGCLIN L WHERE " + kJuncao +
      u" AND L.ARTIGO = ? AND L.LINANU = 0) ORDER BY C.DATA DESC LIMIT 1)";
  const Text sPeloArtigo = Text(u"(SELECT C.rowid FROM DOCGCLIN L CROSS JOIN DOCGCCAB C ON ") +
                           kJuncao + u" WHERE L.ARTIGO = ? AND L.LINANU = 0 AND " +
                           OuPares(u"L.TPDOCUM", u"L.SERIE", aPares.size(), true) +
                           u" AND +C.TERCEIRO = ? AND C.NVIAS >= 0 ORDER BY C.DATA DESC LIMIT 1)";
  Instrucao i;
  i.sConsulta = u"SELECT TPDOC AS TPDOCUM, SERIE, NNUMDOC, ANO FROM DOCGCCAB WHERE rowid = " +
                (u"(CASE WHEN " + sCaminhar) + u" = 1 THEN " + sCaminhada + u" ELSE " +
                sPeloArtigo + u" END)";
  i.aValores = {Variant::String(sTerceiro), Variant::String(sArtigo), Variant::String(sTerceiro)};
  JuntarPares(i.aValores, aPares);
  i.aValores.push_back(Variant::String(sArtigo));
  i.aValores.push_back(Variant::String(sArtigo));
  JuntarPares(i.aValores, aPares);
  i.aValores.push_back(Variant::String(sTerceiro));
  return i;
}

// The join, then its latest row. The planner chooses how to read the join
// with the values it is given; OFFSET 0 keeps the first-row-only out of the
// join, so that it is never planned as a walk that hopes for an early match
// (which reads both tables when the match is old or absent), and the top-1
// sort on one key plans faster than the window.
Instrucao Postgresql(const Text& sTerceiro, const Text& sArtigo, const std::vector<Par>& aPares) {
  return Qualificadas(
      Text(u"SELECT Q.TPDOCUM AS TPDOCUM, Q.SERIE AS SERIE, Q.NNUMDOC AS NNUMDOC, Q.ANO AS ANO ") +
          u"FROM (SELECT " + kChaveDaLinha + u", C.DATA AS DATA",
      u" OFFSET 0) Q ORDER BY Q.DATA DESC LIMIT 1", sTerceiro, sArtigo, aPares);
}

}  // namespace

Dialeto DialetoDoMotor(const Text& sNomeMotor) {
  if (sNomeMotor == u"SQLite") return Dialeto::kSqlite;
  if (sNomeMotor == u"PostgreSQL") return Dialeto::kPostgresql;
  return Dialeto::kPortavel;
}

Instrucao Montar(Dialeto dialeto, const Text& sTerceiro, const Text& sArtigo,
                 const std::vector<Par>& aPares) {
  switch (dialeto) {
    case Dialeto::kSqlite:
      return Sqlite(sTerceiro, sArtigo, aPares);
    case Dialeto::kPostgresql:
      return Postgresql(sTerceiro, sArtigo, aPares);
    case Dialeto::kPortavel:
      break;
  }
  return Portavel(sTerceiro, sArtigo, aPares);
}

Instrucao MontarAteDocumento(const Text& sTerceiro, const Text& sArtigo,
                             const std::vector<Par>& aPares, const std::vector<Variant>& aChave) {
  Instrucao i = Portavel(sTerceiro, sArtigo, aPares, kAteDocumento);
  for (int vez = 0; vez < 2; ++vez)
    i.aValores.insert(i.aValores.end(), aChave.begin(), aChave.end());
  return i;
}

}  // namespace brevantor::ultima_referencia
