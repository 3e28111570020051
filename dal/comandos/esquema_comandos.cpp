/*
 * Holds the tables, columns and indexes that the commands' SQL relies on as constant lists, to be
 * compared with a real database. Each list is built on its function's first call and returned by
 * reference, so callers need not copy it.
 */
#include "dal/comandos/esquema_comandos.h"

namespace brevantor::DalComandos {

const std::vector<const char16_t*>& TabelasUsadas() {
  static const std::vector<const char16_t*> kTabelas = {u"DOCGCCAB", u"DOCGCLIN"};
  return kTabelas;
}

const std::vector<ColunaUsada>& ColunasUsadas() {
  using enum TipoColuna;
  // A text without a fourth value keeps caracteres at 0, so no least size is stated for it. The
  // document type is TPDOC in the headers but TPDOCUM in the lines.
  static const std::vector<ColunaUsada> kColunas = {
      {u"DOCGCCAB", u"TPDOC", kTexto},       {u"DOCGCCAB", u"SERIE", kTexto},
      {u"DOCGCCAB", u"NNUMDOC", kInteiro32}, {u"DOCGCCAB", u"ANO", kInteiro16},
      {u"DOCGCCAB", u"TERCEIRO", kTexto},    {u"DOCGCCAB", u"NVIAS", kInteiro16},
      {u"DOCGCCAB", u"DATA", kData},         {u"DOCGCCAB", u"REFERENCE", kTexto, 60},
      {u"DOCGCCAB", u"REASON", kTexto, 1},   {u"DOCGCLIN", u"TPDOCUM", kTexto},
      {u"DOCGCLIN", u"SERIE", kTexto},       {u"DOCGCLIN", u"NNUMDOC", kInteiro32},
      {u"DOCGCLIN", u"ANO", kInteiro16},     {u"DOCGCLIN", u"ARTIGO", kTexto},
      {u"DOCGCLIN", u"LINANU", kInteiro16},  {u"DOCGCLIN", u"ORDENACA", kInteiro32},
  };
  return kColunas;
}

const std::vector<IndiceUsado>& IndicesUsados() {
  // Key order matters: with TERCEIRO fixed, entries run by DATA, so a search can read the newest
  // headers first and stop at a match.
  static const std::vector<IndiceUsado> kIndices = {
      {u"DOCGCLIN",
       u"IX_DOCGCLIN_ARTIGO_DOCUMENTO",
       {u"ARTIGO", u"TPDOCUM", u"SERIE", u"NNUMDOC", u"ANO", u"LINANU"},
       "the search: the lines of an article, covering the join and LINANU"},
      {u"DOCGCCAB",
       u"IX_DOCGCCAB_TERCEIRO_DATA",
       {u"TERCEIRO", u"DATA"},
       "the search: the headers of a customer by date"},
      {u"DOCGCLIN",
       u"IX_DOCGCLIN_DOCUMENTO",
       {u"TPDOCUM", u"SERIE", u"NNUMDOC", u"ANO"},
       "the lines of a document (the primary key serves)"},
  };
  return kIndices;
}

}  // namespace brevantor::DalComandos
